#include "editor/CrossfadeCommands.h"

#include "RenderedSamples.h"

#include "document/SampleFileBuffer.h"
#include "document/WaveDocument.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/MultiFormatWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Limits {
    std::int64_t low, high;
};

bool LimitsOf(int bits, Limits* limits)
{
    switch (bits) {
    case 8:
        *limits = {-128, 127};
        return true;
    case 16:
        *limits = {-32768, 32767};
        return true;
    case 24:
        *limits = {-8388608, 8388607};
        return true;
    case 32:
        *limits = {INT32_MIN, INT32_MAX};
        return true;
    default:
        return false;
    }
}

// One range of a document rendered in its own format, frame by frame.
class RangeFrames {
public:
    RangeFrames(const WaveDocument& doc, std::int64_t from, std::int64_t to) : doc_(doc), at_(from), to_(to)
    {
        slot_ = RenderedSlotBytes(doc.GetBits());
        channels_ = doc.GetChannels() >= 2 ? 2 : 1;
    }
    // The next frame's two values (a mono document repeats its value).
    bool Next(std::int64_t* left, std::int64_t* right)
    {
        if (at_ >= to_)
            return false;
        if (index_ >= count_) {
            count_ = std::min<std::int64_t>(kBlock, to_ - at_);
            buffer_.resize(static_cast<std::size_t>(count_ * slot_ * channels_));
            if (!doc_.ReadFrames(at_, at_ + count_, buffer_.data(), static_cast<std::int64_t>(buffer_.size()), 3))
                failed_ = true;
            index_ = 0;
        }
        const unsigned char* frame = &buffer_[static_cast<std::size_t>(index_ * slot_ * channels_)];
        *left = LoadRenderedSample(frame, doc_.GetBits());
        *right = channels_ == 2 ? LoadRenderedSample(frame + slot_, doc_.GetBits()) : *left;
        ++index_;
        ++at_;
        return true;
    }
    bool Failed() const { return failed_; }

private:
    static constexpr std::int64_t kBlock = 4096;
    const WaveDocument& doc_;
    std::int64_t at_, to_;
    int slot_ = 2;
    int channels_ = 1;
    std::vector<unsigned char> buffer_;
    std::int64_t index_ = 0, count_ = 0;
    bool failed_ = false;
};

std::int64_t Scaled(std::int64_t sample, double gainPercent, const Limits& limits)
{
    const double product = static_cast<double>(sample) * gainPercent / 100.0;
    const auto rounded = static_cast<std::int64_t>(product >= 0 ? product + 0.5 : product - 0.5);
    return std::clamp(rounded, limits.low, limits.high);
}

} // namespace

bool RenderCrossfadeToFile(const std::string& path, const WaveDocument& a, std::int64_t aFrom, std::int64_t aTo,
                           double aCurve, const WaveDocument& b, std::int64_t bFrom, std::int64_t bTo, double bCurve)
{
    const int bits = a.GetBits();
    Limits limits{};
    if (!LimitsOf(bits, &limits))
        return false;
    const int channels = a.GetChannels() >= 2 ? 2 : 1;
    CQVTWAVEFORMATEX format(static_cast<WORD>(channels), a.GetRate(), static_cast<WORD>(bits), 0);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (!CreateOutputWaveFile(path.c_str(), &format, &writer, 0, 1, FALSE, nullptr))
        return false;
    const std::int64_t l = std::max<std::int64_t>(0, aTo - aFrom);
    const std::int64_t g = std::max<std::int64_t>(0, bTo - bFrom);
    const std::int64_t fadeInStart = std::max<std::int64_t>(0, l - g);
    RangeFrames out(a, aFrom, aTo);
    RangeFrames in(b, bFrom, bTo);
    std::vector<unsigned char> block;
    bool ok = true;
    std::int64_t m = 0;
    for (std::int64_t o = 0; ok && (o < l || m < g); ++o) {
        std::int64_t left = 0, right = 0;
        std::int64_t sl = 0, sr = 0;
        if (o < l && out.Next(&sl, &sr)) {
            const double gain = std::pow(static_cast<double>(l - o) / static_cast<double>(l), 1.0 / aCurve) * 100.0;
            left += Scaled(sl, gain, limits);
            right += Scaled(sr, gain, limits);
        }
        if (o >= fadeInStart && m < g && in.Next(&sl, &sr)) {
            const double gain = std::pow(static_cast<double>(m) / static_cast<double>(g), 1.0 / bCurve) * 100.0;
            left += Scaled(sl, gain, limits);
            right += Scaled(sr, gain, limits);
            ++m;
        }
        AppendFileSample(block, bits, std::clamp(left, limits.low, limits.high));
        if (channels == 2)
            AppendFileSample(block, bits, std::clamp(right, limits.low, limits.high));
        if (block.size() >= 65536) {
            ok = wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())) ==
                 static_cast<std::int64_t>(block.size());
            block.clear();
        }
    }
    if (ok && !block.empty())
        ok = wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())) ==
             static_cast<std::int64_t>(block.size());
    ok = CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0 && ok && !out.Failed() && !in.Failed();
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
