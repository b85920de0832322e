#include "cdprepare/CdTrackJoint.h"

#include "cdmodel/CdNames.h"
#include "cdmodel/CdWaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::int64_t kBlock = 4096;

bool IsCdFormat(const CdWaveReader& reader)
{
    return reader.Rate() == 44100 && reader.Channels() == 2 && reader.Bits() == 16;
}

std::int32_t Faded(std::int32_t value, double factor)
{
    const double scaled = std::trunc(static_cast<double>(value) * factor / 100.0);
    return static_cast<std::int32_t>(std::clamp(scaled, -32768.0, 32767.0));
}

} // namespace

double FadeFactor(const CdFadeCurve& fade, bool fadeIn, long long i, long long n)
{
    if (n <= 0)
        return 100.0;
    const double x = fadeIn ? static_cast<double>(i) / static_cast<double>(n)
                            : static_cast<double>(n - i) / static_cast<double>(n);
    const double f = 100.0 * std::pow(x, 1.0 / (fade.rate > 0.0 ? fade.rate : 1.0));
    const double low = fadeIn ? fade.startLevel : fade.targetLevel;
    const double span = std::fabs(static_cast<double>(fade.startLevel) - static_cast<double>(fade.targetLevel));
    return low + span * f / 100.0;
}

CdJointResult CrossfadeCdTrackPair(const std::string& first, const CdFadeCurve& fadeOut, int overlapMs,
                                   const std::string& second, const CdFadeCurve& fadeIn, int trimMs,
                                   const std::function<std::string()>& makePath, const CdWorkProgress& progress)
{
    CdJointResult result;
    CdWaveReader a, b;
    if (!a.Open(first) || !b.Open(second) || !IsCdFormat(a) || !IsCdFormat(b))
        return result;
    const std::int64_t m = a.Frames(), u = b.Frames();
    const std::int64_t trim = std::min<std::int64_t>(MsToCdFrames(std::max(trimMs, 0)), u);
    std::vector<std::int32_t> samples(kBlock * 2);
    std::vector<std::string> made;
    const auto fail = [&made, &result]() {
        for (const std::string& path : made)
            std::remove(path.c_str());
        result = CdJointResult{};
        return result;
    };
    const std::int64_t total = (overlapMs != 0 ? m : 0) + u;
    std::int64_t done = 0;
    const auto report = [&](std::int64_t frames) {
        done += frames;
        return !progress || progress(done, total) != 0;
    };

    std::vector<std::int32_t> tail;
    if (overlapMs != 0) {
        const std::int64_t fo = std::min<std::int64_t>(m, MsToCdFrames(fadeOut.timeMs));
        const std::int64_t t = m - fo;
        const std::int64_t v = std::min<std::int64_t>({m, MsToCdFrames(overlapMs), u});
        const std::int64_t w = std::min<std::int64_t>(RoundToCdFrame(static_cast<std::uint32_t>(m - v)), m);
        CdWaveWriter writer;
        const std::string path = makePath();
        if (path.empty() || !writer.Create(path, 44100, 2, 16))
            return fail();
        made.push_back(path);
        tail.reserve(static_cast<std::size_t>((m - w) * 2));
        for (std::int64_t at = 0, got; (got = a.Read(samples.data(), kBlock)) > 0; at += got) {
            // Only the fade and the overlap touch samples; the rest passes as it is.
            for (std::int64_t i = fo > 0 ? std::clamp<std::int64_t>(t - at, 0, got) : got; i < got; ++i) {
                const double factor = FadeFactor(fadeOut, false, at + i - t, fo);
                samples[i * 2] = Faded(samples[i * 2], factor);
                samples[i * 2 + 1] = Faded(samples[i * 2 + 1], factor);
            }
            const std::int64_t keep = std::clamp<std::int64_t>(w - at, 0, got);
            tail.insert(tail.end(), samples.begin() + keep * 2, samples.begin() + got * 2);
            if (keep > 0 && !writer.Write(samples.data(), keep))
                return fail();
            if (!report(got))
                return fail();
        }
        if (!writer.Finish())
            return fail();
        result.firstPart = path;
    } else if (trim == 0) {
        result.ok = true;
        return result;
    }

    const std::int64_t fi = overlapMs != 0 ? std::min<std::int64_t>(u, MsToCdFrames(fadeIn.timeMs)) : 0;
    const std::int64_t keep = u - trim;
    CdWaveWriter writer;
    const std::string path = makePath();
    if (path.empty() || !writer.Create(path, 44100, 2, 16))
        return fail();
    made.push_back(path);
    const std::int64_t tailFrames = static_cast<std::int64_t>(tail.size() / 2);
    for (std::int64_t at = 0, got; at < keep && (got = b.Read(samples.data(), std::min(kBlock, keep - at))) > 0;
         at += got) {
        const std::int64_t mixed = std::clamp<std::int64_t>(std::max(fi, tailFrames) - at, 0, got);
        for (std::int64_t i = 0; i < mixed; ++i) {
            const std::int64_t frame = at + i;
            for (int c = 0; c < 2; ++c) {
                std::int32_t value = samples[i * 2 + c];
                if (frame < fi)
                    value = Faded(value, FadeFactor(fadeIn, true, frame, fi));
                if (frame < tailFrames)
                    value = std::clamp(value + tail[static_cast<std::size_t>(frame * 2 + c)], -32768, 32767);
                samples[i * 2 + c] = value;
            }
        }
        if (!writer.Write(samples.data(), got) || !report(got))
            return fail();
    }
    if (!writer.Finish())
        return fail();
    result.secondPart = path;
    result.ok = true;
    return result;
}
