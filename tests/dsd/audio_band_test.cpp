// DSD from a textbook second-order modulator (not the library's) decoded to
// 44.1 and 48 kHz, and to 176.4 and 352.8 kHz: the band's flatness, what folds into it and the tone's
// purity, against fixed bounds and, where FFmpeg is installed, against its
// decode of the same file.
#include "Bytes.h"
#include "PcmSamples.h"
#include "SineFit.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

#include "win32/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The mean of the bits; our decode brings it to twice that, FFmpeg's to itself.
constexpr double kAmplitude = 0.4;

// One second of a tone (0 Hz: silence) as stereo DSDIFF bytes, both channels alike.
std::vector<unsigned char> ModulatedTone(int dsdRate, double hz)
{
    std::vector<unsigned char> out(static_cast<std::size_t>(dsdRate) / 8 * 2, 0);
    double i1 = 0, i2 = 0, y = 0;
    for (int n = 0; n < dsdRate; ++n) {
        const double x = kAmplitude * std::sin(2 * M_PI * hz * n / dsdRate);
        i1 += x - y;
        i2 += i1 - y;
        y = i2 >= 0 ? 1.0 : -1.0;
        if (y > 0) {
            const auto bit = static_cast<unsigned char>(0x80 >> (n % 8));
            out[static_cast<std::size_t>(n / 8) * 2] |= bit;
            out[static_cast<std::size_t>(n / 8) * 2 + 1] |= bit;
        }
    }
    return out;
}

double Db(double ratio)
{
    return 20 * std::log10(ratio);
}

// Where a tone lands after sampling at rate.
double Folded(double hz, double rate)
{
    return std::fabs(hz - rate * std::round(hz / rate));
}

// For an in-band tone its level and THD+N; for one above the band the level
// of its image in the band; for silence the noise, all in dB against the tone
// that went in.
struct Reading {
    double level = 0, thdN = 0;
};

Reading Analyse(const std::vector<double>& y, int rate, double hz, double reference)
{
    const std::size_t from = y.size() / 8, to = y.size() - y.size() / 8;
    if (hz == 0) {
        double sum = 0;
        for (std::size_t n = from; n < to; ++n)
            sum += y[n] * y[n];
        return {Db(std::sqrt(2 * sum / static_cast<double>(to - from)) / reference), 0};
    }
    const auto fit = FitSines(y, {Folded(hz, rate) / rate}, from, to);
    return {Db(fit.amplitudes[0] / reference), Db(fit.residualRms * std::sqrt(2.0) / fit.amplitudes[0])};
}

std::vector<double> DecodeOurs(const std::string& in, const std::string& out, int rate)
{
    HANDLE h = CreateFileA(out.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(DSDtoPCM(in.c_str(), h, nullptr, nullptr, rate, 32, 0), 0);
    CloseHandle(h);
    return DecodeSamples(ReadAllBytes(out), 2, 4, false)[0];
}

bool HaveFfmpeg()
{
    static const bool have = std::system("ffmpeg -version >/dev/null 2>&1") == 0;
    return have;
}

std::vector<double> DecodeFfmpeg(const std::string& in, const std::string& out, int rate)
{
    const std::string command = "ffmpeg -nostdin -y -v error -i '" + in + "' -f f32le -acodec pcm_f32le -ar " +
                                std::to_string(rate) + " '" + out + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    const auto bytes = ReadAllBytes(out);
    std::vector<double> y(bytes.size() / 8);
    for (std::size_t i = 0; i < y.size(); ++i) {
        float f;
        std::memcpy(&f, bytes.data() + 8 * i, 4);
        y[i] = f;
    }
    return y;
}

class AudioBand : public testing::TestWithParam<int> {};

TEST_P(AudioBand, FlatBandNothingFoldedAndAsCleanAsFfmpeg)
{
    const int dsdRate = GetParam();
    TempDir dir;
    const std::string file = dir.file("tone.dff");
    for (const double hz : {1000.0, 10000.0, 18000.0, 20000.0, 30000.0, 40000.0, 0.0}) {
        const auto body = ModulatedTone(dsdRate, hz);
        WriteAllBytes(file, DsdiffFixture(2, static_cast<std::uint32_t>(dsdRate), body.size()).append(body).b);
        for (const int rate : {44100, 48000}) {
            SCOPED_TRACE(std::to_string(dsdRate) + " Hz DSD, " + std::to_string(hz) + " Hz tone, to " +
                         std::to_string(rate));
            const auto ours = DecodeOurs(file, dir.file("ours.pcm"), rate);
            ASSERT_EQ(ours.size(), static_cast<std::size_t>(rate));
            const Reading r = Analyse(ours, rate, hz, 2 * kAmplitude);
            // The band's edges scale with the rate: 18 and 20 kHz at 44.1 kHz.
            const double scale = rate / 44100.0;
            if (hz > 0 && hz <= 18000 * scale)
                EXPECT_NEAR(r.level, 0, 0.1);
            else if (hz > 0 && hz <= 20000 * scale)
                EXPECT_GT(r.level, -1);
            else if (hz > 0)
                EXPECT_LT(r.level, -100) << "folded to " << Folded(hz, rate) << " Hz";
            else
                EXPECT_LT(r.level, -120); // the modulator's idle tone lies far above the band
            if (!HaveFfmpeg())
                continue;
            const auto theirs = DecodeFfmpeg(file, dir.file("theirs.f32"), rate);
            ASSERT_GT(theirs.size(), static_cast<std::size_t>(rate) * 9 / 10) << "ffmpeg could not read the file";
            const Reading f = Analyse(theirs, rate, hz, kAmplitude);
            if (hz > 0 && hz <= 20000 * scale) {
                std::printf("DSD %d to %d, %5.0f Hz: level ours %5.2f dB, ffmpeg %5.2f dB; THD+N ours %6.1f dB, "
                            "ffmpeg %6.1f dB\n",
                            dsdRate, rate, hz, r.level, f.level, r.thdN, f.thdN);
                EXPECT_NEAR(r.level, f.level, 3);
                EXPECT_LT(r.thdN, f.thdN + 3);
            } else {
                std::printf("DSD %d to %d, %5.0f Hz: %s ours %7.2f dB, ffmpeg %7.2f dB\n", dsdRate, rate, hz,
                            hz > 0 ? "image" : "noise", r.level, f.level);
                // What folds in or stays as noise: no more than FFmpeg lets through, down to float rounding.
                EXPECT_LT(r.level, std::max(f.level, -120.0) + 3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dsd64To256, AudioBand, testing::Values(2822400, 5644800, 11289600));

// Above 96 kHz the band ends at 40 kHz from DSD64 (times the DSD rate's
// multiple, at most 20 kHz scaled with the rate): tones up to its edge keep
// their level, what folds into it from above stays 100 dB down, and so does
// the modulator's noise from past a transition as wide as at the rate's own
// band up to half the rate.
class HighRateBand : public testing::TestWithParam<int> {};

TEST_P(HighRateBand, FlatBandNothingFoldedNoiseCutAndAsCleanAsFfmpeg)
{
    const int dsdRate = GetParam();
    TempDir dir;
    const std::string file = dir.file("tone.dff");
    for (const int rate : {176400, 352800}) {
        const double band = std::min(40000.0 * dsdRate / 2822400, 20000.0 * rate / 44100);
        struct Tone {
            double hz;
            enum { Flat, Edge, Rejected, Silence } kind;
        };
        const double stop = band + rate * (1 - 2 * 20000.0 / 44100);
        std::vector<Tone> tones = {{1000, Tone::Flat},           {0.9 * band, Tone::Flat},
                                   {band, Tone::Edge},           {rate - 0.3 * band, Tone::Rejected},
                                   {rate + 0.6 * band, Tone::Rejected}, {0, Tone::Silence}};
        if (stop < rate / 2.0 - 5000)
            tones.push_back({(stop + rate / 2.0) / 2, Tone::Rejected});
        for (const Tone& tone : tones) {
            SCOPED_TRACE(std::to_string(dsdRate) + " Hz DSD, " + std::to_string(tone.hz) + " Hz tone, to " +
                         std::to_string(rate));
            const auto body = ModulatedTone(dsdRate, tone.hz);
            WriteAllBytes(file, DsdiffFixture(2, static_cast<std::uint32_t>(dsdRate), body.size()).append(body).b);
            const auto ours = DecodeOurs(file, dir.file("ours.pcm"), rate);
            ASSERT_EQ(ours.size(), static_cast<std::size_t>(rate));
            const Reading r = Analyse(ours, rate, tone.hz, 2 * kAmplitude);
            if (tone.kind == Tone::Flat)
                EXPECT_NEAR(r.level, 0, 0.1);
            else if (tone.kind == Tone::Edge)
                EXPECT_GT(r.level, -1);
            else if (tone.kind == Tone::Rejected)
                EXPECT_LT(r.level, -100) << "at " << Folded(tone.hz, rate) << " Hz";
            else
                EXPECT_LT(r.level, -120);
            if (!HaveFfmpeg())
                continue;
            const auto theirs = DecodeFfmpeg(file, dir.file("theirs.f32"), rate);
            ASSERT_GT(theirs.size(), static_cast<std::size_t>(rate) * 9 / 10) << "ffmpeg could not read the file";
            const Reading f = Analyse(theirs, rate, tone.hz, kAmplitude);
            std::printf("DSD %d to %d, %6.0f Hz: level ours %7.2f dB, ffmpeg %7.2f dB; THD+N ours %6.1f dB, "
                        "ffmpeg %6.1f dB\n",
                        dsdRate, rate, tone.hz, r.level, f.level, r.thdN, f.thdN);
            if (tone.kind == Tone::Flat)
                EXPECT_LT(r.thdN, f.thdN + 3);
            else if (tone.kind != Tone::Edge)
                EXPECT_LT(r.level, std::max(f.level, -120.0) + 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dsd64To256, HighRateBand, testing::Values(2822400, 5644800, 11289600));

} // namespace
