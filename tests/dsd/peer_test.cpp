// Our DSF and DSDIFF files read by an independent decoder (FFmpeg), against our own decoder.
#include "PcmToDsdFixtures.h"
#include "SineFit.h"
#include "TempDir.h"

#include "win32/files.h"
#include "win32/mmreg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool RunQuiet(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<double> ReadFloats(const std::string& path, int channels, int channel)
{
    const auto bytes = ReadAllBytes(path);
    std::vector<double> out(bytes.size() / 4 / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float f;
        std::memcpy(&f, bytes.data() + 4 * (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)),
                    4);
        out[i] = f;
    }
    return out;
}

// A 20 kHz windowed-sinc low-pass at 352.8 kHz, so that both decodes are
// compared in the audio band only.
std::vector<double> LowPass(const std::vector<double>& x)
{
    const int half = 400;
    const double fc = 20000.0 / 352800;
    std::vector<double> h(2 * half + 1);
    double sum = 0;
    for (int i = -half; i <= half; ++i) {
        const double sinc = i == 0 ? 2 * fc : std::sin(2 * M_PI * fc * i) / (M_PI * i);
        const double window = 0.42 + 0.5 * std::cos(M_PI * i / half) + 0.08 * std::cos(2 * M_PI * i / half);
        h[static_cast<std::size_t>(i + half)] = sinc * window;
        sum += sinc * window;
    }
    // Only the middle of the second is analysed.
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t n = 60000; n < 290000 && n + static_cast<std::size_t>(half) < x.size(); ++n) {
        double acc = 0;
        for (int k = -half; k <= half; ++k)
            acc += h[static_cast<std::size_t>(k + half)] * x[n + static_cast<std::size_t>(k)];
        y[n] = acc / sum;
    }
    return y;
}

struct Measure {
    double amplitude, phase, thdN;
};

Measure Analyse(const std::vector<double>& y, double rate)
{
    const std::size_t from = 70000, to = 280000;
    const auto fit = FitSines(y, {1000.0 / rate}, from, to);
    // Phase of the fitted sine at sample 0.
    double s = 0, c = 0;
    for (std::size_t n = from; n < to; ++n) {
        s += y[n] * std::sin(2 * M_PI * 1000.0 * static_cast<double>(n) / rate);
        c += y[n] * std::cos(2 * M_PI * 1000.0 * static_cast<double>(n) / rate);
    }
    return {fit.amplitudes[0], std::atan2(c, s), 20 * std::log10(fit.residualRms * std::sqrt(2.0) / fit.amplitudes[0])};
}

TEST(DsdPeer, FfmpegDecodesOurFilesAsWeDo)
{
    TempDir dir;
    const int rate = 44100;
    const auto sine = MakeSine(rate, 1000.0 / rate, 0.5);
    const auto pcm = EncodeSamples({sine, sine}, 2, false);
    const std::string src = dir.file("src.pcm");
    WriteAllBytes(src, pcm);
    WAVEFORMATEX f{1, 2, 44100, 44100 * 4, 4, 16, 0};
    for (const auto& [kind, name] : {std::pair{DSD_FILE_DSF, "out.dsf"}, {DSD_FILE_DSDIFF, "out.dff"}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        HANDLE in = CreateFileA(src.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_EQ(PCMtoDSD(kind, in, path.c_str(), 2822400, nullptr, nullptr, nullptr, &f,
                           static_cast<std::int64_t>(pcm.size()), 0),
                  0);
        CloseHandle(in);

        const std::string theirs = dir.file("ffmpeg.f32");
        ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -i '" + path + "' -f f32le -acodec pcm_f32le -ar 352800 '" +
                             theirs + "'"))
            << "ffmpeg could not read " << name;
        const std::string ours = dir.file("ours.s32");
        HANDLE out = CreateFileA(ours.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_EQ(DSDtoPCM(path.c_str(), out, nullptr, nullptr, 352800, 32, 0), 0);
        CloseHandle(out);

        const auto a = LowPass(ReadFloats(theirs, 2, 0));
        const auto b = LowPass(DecodeSamples(ReadAllBytes(ours), 2, 4, false)[0]);
        ASSERT_GT(a.size(), 300000u);
        ASSERT_GT(b.size(), 300000u);
        const Measure ma = Analyse(a, 352800), mb = Analyse(b, 352800);
        // 6 dB above what is measured (-95 dB for both).
        EXPECT_LT(ma.thdN, -89);
        EXPECT_LT(mb.thdN, -89);
        // Full scale is half modulation: a decoder that reads the bits' mean
        // (FFmpeg) finds half the input, ours the input itself.
        EXPECT_NEAR(20 * std::log10(ma.amplitude / 0.25), 0.0, 0.1);
        EXPECT_NEAR(20 * std::log10(mb.amplitude / 0.5), 0.0, 0.1);
        // The same audio: after matching gain and the decoders' delays, the difference is far below the signal.
        const double lag = std::remainder(mb.phase - ma.phase, 2 * M_PI) / (2 * M_PI * 1000.0) * 352800;
        const double g = mb.amplitude / ma.amplitude;
        double diff = 0, power = 0;
        const double whole = std::floor(lag), part = lag - whole;
        for (std::size_t n = 100000; n < 250000; ++n) {
            const auto at = static_cast<std::size_t>(static_cast<double>(n) + whole);
            const double d = b[n] - g * (a[at] * (1 - part) + a[at + 1] * part);
            diff += d * d;
            power += b[n] * b[n];
        }
        const double differenceDb = 10 * std::log10(diff / power);
        EXPECT_LT(differenceDb, -80) << "lag " << lag; // -86 dB measured
        std::printf("%s: ffmpeg level %.3f dB (against half the input) THD+N %.1f dB; ours level %.3f dB THD+N %.1f dB; "
                    "gain ratio %.3f dB, lag %.2f samples, difference %.1f dB\n",
                    name, 20 * std::log10(ma.amplitude / 0.25), ma.thdN, 20 * std::log10(mb.amplitude / 0.5),
                    mb.thdN, 20 * std::log10(g), lag, differenceDb);
    }
}

} // namespace
