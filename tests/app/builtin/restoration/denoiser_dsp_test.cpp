// The de-noiser's DSP object as its processor drives it: latency, bypass,
// noise reduction on a tone in white noise, the HF limit, Effect In, the
// profile modes and the display records.
#include "restoration/DeNoiserDSP.h"
#include "restoration/DeNoiserDefs.h"
#include "vecprim/RealFft.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

using namespace denoiser;

namespace {

constexpr double kRate = 44100.0;

struct Stereo {
    std::vector<float> left, right;
};

// A 1 kHz tone with two harmonics plus white noise at the given RMS level.
Stereo ToneInNoise(int n, double noiseRms, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, noiseRms);
    Stereo s{std::vector<float>(static_cast<size_t>(n)), std::vector<float>(static_cast<size_t>(n))};
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double tone = 0.25 * std::sin(2 * std::numbers::pi * 1000 * t) +
                            0.1 * std::sin(2 * std::numbers::pi * 2000 * t) +
                            0.05 * std::sin(2 * std::numbers::pi * 3000 * t);
        s.left[i] = static_cast<float>(tone + noise(gen));
        s.right[i] = static_cast<float>(tone + noise(gen));
    }
    return s;
}

void Feed(DeNoiser_DSP& dsp, Stereo& s, int block)
{
    const int n = static_cast<int>(s.left.size());
    for (int start = 0; start < n; start += block) {
        float* ch[2] = {s.left.data() + start, s.right.data() + start};
        dsp.Process(ch, std::min(block, n - start));
    }
}

// Mean power spectrum (8192-point Hann, hop 4096) of x[from, from + length).
std::vector<double> PowerSpectrum(const std::vector<float>& x, int from, int length)
{
    constexpr int kSize = 8192;
    vecprim::RealFft fft;
    EXPECT_TRUE(fft.Init(13));
    std::vector<double> frame(kSize), spectrum(kSize + 2), sum(kSize / 2 + 1, 0.0);
    int count = 0;
    for (int start = from; start + kSize <= from + length; start += kSize / 2, ++count) {
        for (int i = 0; i < kSize; ++i)
            frame[i] = x[static_cast<size_t>(start + i)] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kSize));
        fft.Forward(frame.data(), spectrum.data());
        for (int k = 0; k <= kSize / 2; ++k)
            sum[k] += spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
    }
    for (double& v : sum)
        v /= count;
    return sum;
}

double BandPowerDb(const std::vector<double>& p, double lowHz, double highHz, bool skipHarmonics)
{
    double sum = 0.0;
    for (size_t k = 0; k < p.size(); ++k) {
        const double f = k * kRate / 8192.0;
        if (f < lowHz || f > highHz)
            continue;
        const double nearest = std::round(f / 1000.0) * 1000.0;
        if (skipHarmonics && nearest <= 3000.0 && std::fabs(f - nearest) < 80.0)
            continue;
        sum += p[k];
    }
    return 10.0 * std::log10(sum);
}

DeNoiser_DSP& Prepared(DeNoiser_DSP& dsp, double rate, int channels, int block)
{
    dsp.Prepare(rate, channels, block);
    // The processor sends every parameter at its default after preparing.
    const float defaults[kDeNoiserParameterCount] = {0.0f, 0.0f, 1.0f, 0.0f, -6.0f, 22.05f, 0.0f};
    for (int i = 0; i < kDeNoiserParameterCount; ++i)
        dsp.SetParameter(i, defaults[i]);
    return dsp;
}

TEST(DeNoiserDSP, LatencyIsTwelveFrames)
{
    struct Case {
        double rate;
        int latency;
    };
    for (const Case c : {Case{44100, 12288}, Case{48000, 12288}, Case{88200, 24576}, Case{96000, 24576},
                         Case{192000, 24576}}) {
        DeNoiser_DSP dsp;
        Prepared(dsp, c.rate, 2, 512);
        EXPECT_EQ(dsp.GetLatency(), c.latency) << c.rate;
    }
}

// With no attenuation and the HF limit at the top every gain is 1: the
// effect is a pure delay, and an impulse leaves exactly 12 frames later,
// processed or bypassed.
TEST(DeNoiserDSP, AnImpulseLeavesAfterExactlyTheLatency)
{
    for (bool bypass : {false, true}) {
        DeNoiser_DSP dsp;
        Prepared(dsp, kRate, 2, 300);
        dsp.SetParameter(kDeNoiserAttenuation, 0.0f);
        dsp.SetHostBypass(bypass);
        Stereo s{std::vector<float>(20000, 0.0f), std::vector<float>(20000, 0.0f)};
        s.left[1000] = 0.5f;
        s.right[1001] = -0.25f;
        Feed(dsp, s, 300);
        for (int i = 0; i < 20000; ++i) {
            const float l = i == 1000 + 12288 ? 0.5f : 0.0f;
            const float r = i == 1001 + 12288 ? -0.25f : 0.0f;
            ASSERT_NEAR(s.left[i], l, 1e-6) << "bypass " << bypass << " sample " << i;
            ASSERT_NEAR(s.right[i], r, 1e-6) << "bypass " << bypass << " sample " << i;
        }
    }
}

TEST(DeNoiserDSP, BypassGivesTheDryInputDelayedByTheLatency)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 2, 512);
    dsp.SetHostBypass(true);
    Stereo s = ToneInNoise(40000, 0.01, 1);
    const Stereo in = s;
    Feed(dsp, s, 512);
    for (int i = 0; i < 40000; ++i) {
        ASSERT_EQ(s.left[i], i < 12288 ? 0.0f : in.left[static_cast<size_t>(i - 12288)]) << i;
        ASSERT_EQ(s.right[i], i < 12288 ? 0.0f : in.right[static_cast<size_t>(i - 12288)]) << i;
    }
}

TEST(DeNoiserDSP, SilenceInGivesSilenceOut)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 2, 512);
    Stereo s{std::vector<float>(60000, 0.0f), std::vector<float>(60000, 0.0f)};
    Feed(dsp, s, 512);
    for (int i = 0; i < 60000; ++i) {
        ASSERT_EQ(s.left[i], 0.0f) << i;
        ASSERT_EQ(s.right[i], 0.0f) << i;
    }
}

// After learning the noise, the floor between the tone's harmonics drops by
// the attenuation (within 1 dB) while the tone keeps its level (0.5 dB).
TEST(DeNoiserDSP, ReducesWhiteNoiseBelowAToneByTheAttenuation)
{
    for (float attenuation : {-3.0f, -6.0f, -9.0f}) {
        DeNoiser_DSP dsp;
        Prepared(dsp, kRate, 2, 512);
        dsp.SetParameter(kDeNoiserAttenuation, attenuation);
        const int n = static_cast<int>(8 * kRate);
        Stereo s = ToneInNoise(n, 0.01, 2);
        const Stereo in = s;
        Feed(dsp, s, 512);
        const int from = static_cast<int>(3 * kRate);
        const int length = static_cast<int>(4.5 * kRate);
        for (int c = 0; c < 2; ++c) {
            const auto& x = c == 0 ? in.left : in.right;
            const auto& y = c == 0 ? s.left : s.right;
            const auto before = PowerSpectrum(x, from - 12288, length);
            const auto after = PowerSpectrum(y, from, length);
            const double drop = BandPowerDb(before, 1500, 9000, true) - BandPowerDb(after, 1500, 9000, true);
            EXPECT_GE(drop, -attenuation - 1.0) << "attenuation " << attenuation << " channel " << c;
            EXPECT_LE(drop, -attenuation + 1.0) << "attenuation " << attenuation << " channel " << c;
            // The tone's level: its three harmonics together.
            double toneBefore = 0.0, toneAfter = 0.0;
            for (double harmonic : {1000.0, 2000.0, 3000.0}) {
                toneBefore += std::pow(10.0, BandPowerDb(before, harmonic - 20, harmonic + 20, false) / 10.0);
                toneAfter += std::pow(10.0, BandPowerDb(after, harmonic - 20, harmonic + 20, false) / 10.0);
            }
            const double change = 10.0 * std::log10(toneAfter / toneBefore);
            EXPECT_LT(std::fabs(change), 0.5) << "attenuation " << attenuation << " channel " << c;
        }
    }
}

TEST(DeNoiserDSP, TheHfLimitTakesEighteenDecibelsAboveIt)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 2, 512);
    dsp.SetParameter(kDeNoiserAttenuation, 0.0f);
    dsp.SetParameter(kDeNoiserHFLimit, 5.0f);
    const int n = static_cast<int>(4 * kRate);
    Stereo s = ToneInNoise(n, 0.05, 3);
    const Stereo in = s;
    Feed(dsp, s, 512);
    const auto before = PowerSpectrum(in.left, 20000, 100000);
    const auto after = PowerSpectrum(s.left, 20000 + 12288, 100000);
    EXPECT_NEAR(BandPowerDb(before, 6000, 20000, false) - BandPowerDb(after, 6000, 20000, false), 18.0, 0.3);
    EXPECT_NEAR(BandPowerDb(before, 500, 4000, false) - BandPowerDb(after, 500, 4000, false), 0.0, 0.2);
}

// Effect In out: after the glide the output is the input, delayed, exactly.
TEST(DeNoiserDSP, EffectInOutGivesTheAlignedDrySignal)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 1, 512);
    dsp.SetParameter(kDeNoiserEffectIn, 0.0f);
    Stereo s = ToneInNoise(40000, 0.02, 4);
    const std::vector<float> in = s.left;
    for (int start = 0; start < 40000; start += 512) {
        float* ch[1] = {s.left.data() + start};
        dsp.Process(ch, std::min(512, 40000 - start));
    }
    for (int i = 12288 + 1024; i < 40000; ++i)
        ASSERT_EQ(s.left[i], in[static_cast<size_t>(i - 12288)]) << i;
}

// A frozen profile survives a reset (bypass on and off); a tracked one is
// learnt again, and a new rate clears both.
TEST(DeNoiserDSP, AFrozenProfileSurvivesAReset)
{
    auto profileEnergy = [](const DeNoiser_DSP& dsp) {
        const double* left;
        const double* right;
        dsp.Engine().GetDisplayProfiles(&left, &right);
        double sum = 0.0;
        for (int j = 0; j < dsp.Engine().Bins(); ++j)
            sum += left[j];
        return sum;
    };
    for (bool freeze : {true, false}) {
        DeNoiser_DSP dsp;
        Prepared(dsp, kRate, 2, 512);
        Stereo s = ToneInNoise(60000, 0.01, 5);
        Feed(dsp, s, 512);
        ASSERT_GT(profileEnergy(dsp), 0.0);
        dsp.SetParameter(kDeNoiserMode, freeze ? 1.0f : 0.0f);
        dsp.SetHostBypass(true);
        dsp.SetHostBypass(false);
        if (freeze)
            EXPECT_GT(profileEnergy(dsp), 0.0);
        else
            EXPECT_EQ(profileEnergy(dsp), 0.0);
        Prepared(dsp, 96000.0, 2, 512);
        dsp.SetParameter(kDeNoiserMode, 1.0f);
        EXPECT_EQ(profileEnergy(dsp), 0.0);
    }
}

// The meters give the peaks since the last read (input after its trim,
// output after its trim) and start again from zero.
TEST(DeNoiserDSP, MetersFollowTheAudio)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 2, 512);
    dsp.SetParameter(kDeNoiserAttenuation, 0.0f);
    dsp.SetParameter(kDeNoiserInputTrim, -6.0f);
    float meters[4] = {};
    for (int round = 0; round < 2; ++round) {
        Stereo s{std::vector<float>(30000, 0.5f), std::vector<float>(30000, -0.25f)};
        Feed(dsp, s, 512);
        dsp.GetMeterData(meters);
    }
    // The second read holds only what came after the first: the trim has settled.
    const float trim = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
    EXPECT_NEAR(meters[0], 0.5f * trim, 1e-4f);
    EXPECT_NEAR(meters[1], 0.25f * trim, 1e-4f);
    EXPECT_NEAR(meters[2], 0.5f * trim, 1e-3f);
    EXPECT_NEAR(meters[3], 0.25f * trim, 1e-3f);
    dsp.GetMeterData(meters);
    for (float m : meters)
        EXPECT_EQ(m, 0.0f);
    dsp.GetMeterData(nullptr);
}

TEST(DeNoiserDSP, DisplayRecordsFollowTheirDeliveryRules)
{
    DeNoiser_DSP dsp;
    EXPECT_EQ(dsp.GetNumDataKinds(), 3);
    EXPECT_EQ(dsp.GetDataDelivery(kSpectrumData), 1);
    EXPECT_EQ(dsp.GetDataDelivery(kStatusData), 0);
    EXPECT_EQ(dsp.GetDataDelivery(kFingerprintData), 1);
    EXPECT_EQ(dsp.FetchPolledData(kSpectrumData), nullptr);

    // Both requests start set: the first fetches deliver, the next ones wait for a request.
    EXPECT_NE(dsp.FetchRequestedData(kSpectrumData), nullptr);
    EXPECT_EQ(dsp.FetchRequestedData(kSpectrumData), nullptr);
    EXPECT_NE(dsp.FetchRequestedData(kFingerprintData), nullptr);
    EXPECT_EQ(dsp.FetchRequestedData(kFingerprintData), nullptr);
    dsp.RequestData(kSpectrumData);
    EXPECT_NE(dsp.FetchRequestedData(kSpectrumData), nullptr);
    EXPECT_EQ(dsp.FetchRequestedData(kSpectrumData), nullptr);
    EXPECT_NE(dsp.FetchPolledData(kStatusData), nullptr);
    EXPECT_NE(dsp.FetchPolledData(kStatusData), nullptr);

    Prepared(dsp, kRate, 1, 512);
    dsp.SetParameter(kDeNoiserSensitivity, 3.0f);
    dsp.SetParameter(kDeNoiserAttenuation, -12.0f);
    dsp.SetParameter(kDeNoiserMode, 1.0f);
    dsp.SetParameter(kDeNoiserHFLimit, 5.0f);
    Stereo s = ToneInNoise(30000, 0.01, 6);
    float* ch[1] = {s.left.data()};
    dsp.Process(ch, 30000);
    const auto* status = static_cast<const StatusRecord*>(dsp.FetchPolledData(kStatusData));
    EXPECT_EQ(status->valid, 1);
    EXPECT_EQ(status->track, 0);
    EXPECT_EQ(status->frameLength, 1024);
    EXPECT_NEAR(status->sensitivityFactor, 6.0 * std::pow(10.0, 0.3), 1e-9);
    EXPECT_NEAR(status->attenuationGain, std::pow(10.0, -0.6), 1e-9);

    dsp.RequestData(kSpectrumData);
    dsp.RequestData(kFingerprintData);
    dsp.Process(ch, 2048);
    const auto* spectrum = static_cast<const SpectrumRecord*>(dsp.FetchRequestedData(kSpectrumData));
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->frameLength, 1024);
    EXPECT_NEAR(spectrum->hfLimitHz, 5000.0, 1e-3);
    ASSERT_NE(spectrum->spectra[0], nullptr);
    EXPECT_EQ(spectrum->spectra[1], nullptr) << "mono";
    // The spectrum peaks at the tone's bin: 1 kHz of 22.05 kHz over 1024 bins.
    int peak = 0;
    for (int j = 0; j < 1025; ++j)
        if (spectrum->spectra[0][j] > spectrum->spectra[0][peak])
            peak = j;
    EXPECT_NEAR(peak, 46, 1);
    const auto* fingerprint = static_cast<const FingerprintRecord*>(dsp.FetchRequestedData(kFingerprintData));
    ASSERT_NE(fingerprint, nullptr);
    ASSERT_NE(fingerprint->profiles[0], nullptr);
    EXPECT_EQ(fingerprint->profiles[1], nullptr);
    EXPECT_EQ(fingerprint->thresholdWeights[0], 1.0);
    EXPECT_EQ(fingerprint->floorShape[1024], 1.0);
}

// A re-preparation (a new rate with the editor open) must not free what a
// record handed out points to, and the timer thread's fetches may run
// while the audio thread processes.
TEST(DeNoiserDSP, RecordsStayReadableAcrossRePreparationAndThreads)
{
    DeNoiser_DSP dsp;
    Prepared(dsp, kRate, 2, 512);
    // The displayed spectrum is that of the frame being output, nine frames back.
    Stereo s = ToneInNoise(16384, 0.01, 7);
    Feed(dsp, s, 512);
    const auto* spectrum = static_cast<const SpectrumRecord*>(dsp.FetchRequestedData(kSpectrumData));
    ASSERT_NE(spectrum, nullptr);
    Prepared(dsp, 96000.0, 2, 512);
    double sum = 0.0;
    for (int j = 0; j < spectrum->frameLength + 1; ++j)
        sum += spectrum->spectra[0][j] + spectrum->spectra[1][j];
    EXPECT_GT(sum, 0.0);

    std::atomic<bool> stop{false};
    std::thread timer([&] {
        while (!stop) {
            for (int kind = 0; kind < 3; ++kind) {
                const void* record =
                    dsp.GetDataDelivery(kind) == 0 ? dsp.FetchPolledData(kind) : dsp.FetchRequestedData(kind);
                if (kind == kSpectrumData && record) {
                    const auto* r = static_cast<const SpectrumRecord*>(record);
                    volatile double v = r->spectra[0] ? r->spectra[0][r->frameLength] : 0.0;
                    (void)v;
                }
                dsp.RequestData(kind);
            }
        }
    });
    for (int round = 0; round < 6; ++round) {
        Prepared(dsp, round % 2 ? 96000.0 : kRate, 2, 512);
        Stereo t = ToneInNoise(16384, 0.01, 8);
        Feed(dsp, t, 512);
    }
    stop = true;
    timer.join();
    // The audio thread only tries the display lock, so while the timer thread
    // held it the last blocks may have left the status alone: one more block
    // without it must bring the status to the last preparation.
    Stereo last = ToneInNoise(512, 0.01, 9);
    Feed(dsp, last, 512);
    const auto* status = static_cast<const StatusRecord*>(dsp.FetchPolledData(kStatusData));
    EXPECT_EQ(status->frameLength, 2048);
}

} // namespace
