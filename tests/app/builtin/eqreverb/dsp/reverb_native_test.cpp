// The reverb engine: its room and late-length tables, the decay that
// follows the decay time, the gliding pre-delay, the master enable, the
// wet/dry lock, the mono path and the rates it refuses.
#include "Response.h"

#include "eqreverb_dsp/ReverbNative.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using TorvelReverb::CTorvelReverbNative;
using namespace eqreverb_test;

namespace {

std::unique_ptr<CTorvelReverbNative> Engine(double fs = 48000.0)
{
    auto e = std::make_unique<CTorvelReverbNative>();
    EXPECT_TRUE(e->SetSampleRateReverb(fs));
    e->ResetReverb();
    return e;
}

// RT60 in seconds from the backward-integrated energy of the impulse
// response, fitted between -5 and -25 dB.
double Rt60(CTorvelReverbNative& e, double seconds)
{
    const int n = static_cast<int>(seconds * e.SampleRate());
    std::vector<double> energy(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float l = i == 0 ? 1.0f : 0.0f, r = l;
        e.ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
        energy[static_cast<size_t>(i)] = double(l) * l + double(r) * r;
    }
    for (int i = n - 2; i >= 0; --i)
        energy[static_cast<size_t>(i)] += energy[static_cast<size_t>(i) + 1];
    int at5 = -1, at25 = -1;
    for (int i = 0; i < n; ++i) {
        const double db = 10.0 * std::log10(energy[static_cast<size_t>(i)] / energy[0]);
        if (at5 < 0 && db <= -5.0)
            at5 = i;
        if (at25 < 0 && db <= -25.0) {
            at25 = i;
            break;
        }
    }
    if (at5 < 0 || at25 < 0)
        return -1.0;
    return 3.0 * (at25 - at5) / e.SampleRate();
}

} // namespace

TEST(ReverbNative, EarlyLinesFollowTheRoomTable)
{
    const double rooms[4][5] = {{1.99989744, 3.805953688, 6.77068838, 6.817287932, 8.82964428},
                                {2.0, 2.82, 4.46, 6.321, 7.21},
                                {1.99614, 2.350254, 3.177756, 4.215378, 6.489},
                                {2.0, 2.23575, 2.8285, 3.605, 6.325}};
    for (double fs : {48000.0, 96000.0}) {
        auto e = Engine(fs);
        e->SetShape(0.8);
        e->SetDirectFollowsSize(true);
        e->SetDirectScale(1.5);
        for (int room = 0; room < 4; ++room) {
            e->SetRoomType(room);
            e->SetSize(12.0);
            const double x = 12.0 * 0.0028873361436738466 * static_cast<float>(fs);
            const double* p = rooms[room];
            const int e1 = static_cast<int>(x * p[1]), g = static_cast<int>(x * p[2]);
            const int l = static_cast<int>(x * p[3]), r = static_cast<int>(x * p[4]);
            const int expected[11] = {static_cast<int>(x * 0.8 * p[0]), e1, static_cast<int>(e1 * 0.5), g / 2, g,
                                      l, l / 2, r / 2, r, static_cast<int>(x * 1.5), static_cast<int>(x * 1.5)};
            for (int i = 0; i < 11; ++i) {
                EXPECT_EQ(e->EarlyLength(i), expected[i]) << "room " << room << " line " << i << " at " << fs;
                EXPECT_EQ(e->EarlyCursor(i), e->EarlyStart(i)) << "a recompute restarts the lines";
            }
            EXPECT_EQ(e->ErFade(), 0.0) << "and fades them in again";
        }
    }
}

TEST(ReverbNative, LateLengthsAndLoopGainsFollowTheTableAndTheDecay)
{
    const double shortLengths[8] = {496.057061, 612.295891, 663.817967, 720.366587,
                                    727.906403, 775.030253, 831.578873, 977.976967};
    const int longLengths[8] = {1579, 1949, 2113, 2293, 2317, 2467, 2647, 3113};
    for (double fs : {44100.0, 96000.0, 192000.0}) {
        auto e = Engine(fs);
        const int m = RateMultiple(fs);
        e->SetDecayTime(2.5);
        e->SetLateSize(0.7);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(e->LateLength(k, false), static_cast<int>(shortLengths[k] * m * 0.7)) << k;
            const int longLength = static_cast<int>(longLengths[k] * m * 0.7);
            EXPECT_EQ(e->LateLength(k, true), longLength) << k;
            EXPECT_DOUBLE_EQ(e->LoopGain(k), std::pow(10.0, -3.0 * longLength / (static_cast<float>(fs) * 2.5)));
        }
        EXPECT_DOUBLE_EQ(e->LateInputGain(), 1.0 - std::pow(10.0, -3.0 * 2647.0 * 0.7 / (4800.0 * 2.5)));
    }
}

TEST(ReverbNative, DecayTimeSetsTheMeasuredRt60)
{
    double measured[2];
    const double decays[2] = {0.5, 1.0};
    for (int i = 0; i < 2; ++i) {
        auto e = Engine();
        e->SetDecayTime(decays[i]);
        e->SetWetDry(1.0);
        e->UnlockWetDry();
        measured[i] = Rt60(*e, 2.5 * decays[i]);
        ASSERT_GT(measured[i], 0.0) << decays[i];
        EXPECT_GT(measured[i], 0.3 * decays[i]);
        EXPECT_LT(measured[i], 1.3 * decays[i]);
    }
    EXPECT_NEAR(measured[1] / measured[0], 2.0, 0.3);
}

TEST(ReverbNative, PreDelayGlidesOneSamplePerSample)
{
    auto e = Engine();
    e->SetPreDelayMs(10);
    std::vector<float> l(1000), r(1000);
    for (int i = 0; i < 1000; ++i)
        l[i] = r[i] = static_cast<float>(i + 1);
    int reached = -1;
    for (int i = 0; i < 1000; ++i) {
        e->ProcessBlockStereoFloat(&l[i], &r[i], &l[i], &r[i], 1, true, false);
        if (reached < 0 && e->PreDelayLength() == 480)
            reached = i + 1;
    }
    EXPECT_EQ(reached, 480);
    e->SetPreDelayMs(0);
    for (int i = 0; i < 480; ++i) {
        float a = 0, b = 0;
        e->ProcessBlockStereoFloat(&a, &b, &a, &b, 1, true, false);
    }
    EXPECT_EQ(e->PreDelayLength(), 0);
}

TEST(ReverbNative, MasterEnableFadesToTheDryInput)
{
    auto e = Engine();
    e->SetMasterEnable(false);
    const int n = 3 * 44100;
    float last = 0.0f, in = 0.0f;
    for (int i = 0; i < n; ++i) {
        in = static_cast<float>(0.3 * std::sin(i * 0.05));
        float l = in, r = in;
        e->ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
        last = l;
        if (i == 44100)
            EXPECT_NEAR(e->Enable(), std::exp(-44101.0 / 44100.0), 0.01);
    }
    EXPECT_NEAR(e->Enable(), std::exp(-3.0), 0.01);
    EXPECT_NEAR(last, in, 0.03);
}

TEST(ReverbNative, WetDryLockAndUnlock)
{
    auto e = Engine();
    e->SetWetDry(0.0);
    EXPECT_EQ(e->WetGain(), 1.0) << "locked after the default set-up";
    EXPECT_EQ(e->DryGain(), 0.0);
    e->UnlockWetDry();
    EXPECT_EQ(e->WetGain(), 0.0);
    EXPECT_EQ(e->DryGain(), 1.0);
    // Fully dry, the output is the input.
    for (int i = 0; i < 100; ++i) {
        float l = 0.25f, r = -0.5f;
        e->ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
        ASSERT_FLOAT_EQ(l, 0.25f);
        ASSERT_FLOAT_EQ(r, -0.5f);
    }
}

TEST(ReverbNative, MonoReturnsTheRightChannel)
{
    auto stereo = Engine(), mono = Engine();
    stereo->SetDecayTime(1.0);
    mono->SetDecayTime(1.0);
    for (int i = 0; i < 4000; ++i) {
        const float x = i < 10 ? 0.5f : 0.0f;
        float l = x, r = x, m = x;
        stereo->ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
        mono->ProcessBlockMonoFloat(&m, &m, 1, true, false);
        ASSERT_EQ(m, r) << i;
    }
}

TEST(ReverbNative, RatesBeyondItsLinesAreRefused)
{
    auto e = Engine();
    EXPECT_TRUE(e->SetSampleRateReverb(384000.0));
    EXPECT_EQ(e->RateMultipleInUse(), 8);
    EXPECT_FALSE(e->SetSampleRateReverb(400000.0));
    EXPECT_FALSE(e->SetSampleRateReverb(0.0));
    EXPECT_EQ(e->RateMultipleInUse(), 8);
    // The largest early spans fit the buffers sized for each rate, down and up.
    for (double fs : {384000.0, 44100.0, 60000.0, 96000.0, 144000.0, 352800.0}) {
        ASSERT_TRUE(e->SetSampleRateReverb(fs));
        e->SetDirectFollowsSize(true);
        e->SetDirectScale(2.0);
        e->SetShape(1.0);
        e->SetRoomType(0);
        e->SetSize(30.0);
        int spanA = 0;
        for (int line : {0, 2, 4, 6, 7, 8, 9, 10})
            spanA += e->EarlyLength(line);
        EXPECT_LE(spanA, e->EarlyBufferFloats()) << fs;
        EXPECT_LE(e->EarlyBufferFloats(), CTorvelReverbNative::kBufferFloats) << fs;
        std::vector<float> l(512, 0.5f), r(512, 0.5f);
        e->ProcessBlockStereoFloat(l.data(), r.data(), l.data(), r.data(), 512, true, false);
    }
}

TEST(ReverbNative, ALoopGainOfZeroIsReportedOnce)
{
    auto e = Engine();
    testing::internal::CaptureStdout();
    e->SetDecayTime(0.0);
    for (int i = 0; i < 100; ++i) {
        float l = 0.1f, r = 0.1f;
        e->ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CTorvelReverbNative::doNewDelayL m_rtCalcL[0] = 0.000000\n"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8) << out;
}


// The engine's exact output for a fixed programme. Its loops may be laid
// out for speed, but the numbers they give must stay the ones the plain
// unit-by-unit network gave.
TEST(ReverbNative, OutputForAFixedProgrammeIsPinnedBitForBit)
{
    struct Case {
        double fs;
        int room;
        double rate;
        bool lowBand;
        bool blockPath;
        int preDelayMs[3]; // at the start and at two later points
        uint64_t hash;
    };
    static constexpr Case kCases[] = {
        {48000.0, 0, 1.2, false, true, {12, 3, 3}, 0x1c0b44c9f521eb3bull},
        {48000.0, 1, -0.5, true, false, {12, 3, 3}, 0x05362a8ac527a47full},
        {96000.0, 2, 1.2, false, true, {12, 3, 3}, 0xc270c6dd36e6a7b9ull},
        // No pre-delay, one that glides in, and none again.
        {48000.0, 3, 0.8, false, true, {0, 4, 0}, 0xdc4454a653bf9a0dull},
    };
    for (const Case& c : kCases) {
        auto e = Engine(c.fs);
        e->SetWetDry(0.4);
        e->UnlockWetDry();
        e->SetDecayTime(2.0);
        e->SetLateSize(0.8);
        e->SetSize(12.0);
        e->SetRoomType(c.room);
        e->SetPreDelayMs(c.preDelayMs[0]);
        e->SetLateDiffusion(0.4);
        e->SetModDepth(0.9);
        e->SetRateParameter(c.rate);
        e->eqSections[0].enabled = c.lowBand;
        e->eqSections[0].gainDb = 4.0;
        e->eqSections[0].Design();
        uint64_t hash = 1469598103934665603ull;
        int t = 0;
        auto run = [&](int blocks, int n) {
            std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
            for (int b = 0; b < blocks; ++b) {
                for (int i = 0; i < n; ++i, ++t) {
                    l[i] = static_cast<float>(0.6 * std::sin(t * 0.031) * std::sin(t * 0.0007)
                                              + (t % 9000 == 0 ? 0.9 : 0.0));
                    r[i] = static_cast<float>(0.5 * std::sin(t * 0.027 + 1.0) * std::sin(t * 0.0005));
                }
                if (c.blockPath)
                    e->ProcessStereoFloat(l.data(), r.data(), l.data(), r.data(), n);
                else
                    e->ProcessBlockStereoFloat(l.data(), r.data(), l.data(), r.data(), n, true, false);
                for (const std::vector<float>* v : {&r, &l})
                    for (float f : *v) {
                        uint32_t bits;
                        std::memcpy(&bits, &f, sizeof bits);
                        hash = (hash ^ bits) * 1099511628211ull;
                    }
            }
        };
        run(200, 512);
        e->SetPreDelayMs(c.preDelayMs[1]);
        e->SetLateSize(0.3);
        e->SetDecayTime(0.7);
        run(100, 100);
        e->SetPreDelayMs(c.preDelayMs[2]);
        run(20, 512);
        EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash << " at " << c.fs << " Hz, room " << c.room;
    }
}

// The block path runs its loops in chunks stage by stage, and falls back to
// sample-by-sample steps where a chunk could read what it wrote itself.
// Whatever the rate, room, late size, modulation, gliding equaliser or
// block length, it must give the sample path's numbers and meters.
TEST(ReverbNative, BlockPathMatchesTheSamplePathBitForBit)
{
    struct Case {
        const char* name;
        double fs;
        double room;     // metres
        double lateSize; // and after the change
        double rate, depth;
        int block;
        int samples = 24576;
    };
    static constexpr Case kCases[] = {
        {"tiny room, shortest late lines, widest swing", 48000.0, 0.3, 0.15, -1.0, 1.0, 512},
        {"single samples", 48000.0, 4.0, 0.6, 0.7, 0.5, 1},
        {"odd blocks at 44.1 kHz", 44100.0, 9.0, 1.0, 1.0, 1.0, 37},
        {"a rate multiple of two", 96000.0, 2.0, 0.4, 0.5, 1.0, 300},
        {"a rate multiple of three, a long line just past 4096", 144000.0, 6.0, 0.439, 1.0, 1.0, 512},
        // Beyond the controls' range: the swing nearly spans the shortest line.
        {"a swing of 65 to 70 samples on a line of 74", 48000.0, 4.0, 0.15, 1.0, 6.2, 512},
        {"the largest lines", 384000.0, 30.0, 1.0, -0.3, 0.2, 129},
        // The LFO's phase climbs to 1, wraps to -1 and climbs past -0.5:
        // every fold of the sine, four at a time and alone.
        {"the modulation's whole turn at 8 kHz", 8000.0, 3.0, 0.5, 1.0, 1.0, 510, 60000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTorvelReverbNative> engines[2] = {Engine(c.fs), Engine(c.fs)};
        for (auto& e : engines) {
            e->SetWetDry(0.5);
            e->UnlockWetDry();
            e->SetSize(c.room);
            e->SetLateSize(c.lateSize);
            e->SetRateParameter(c.rate);
            e->SetModDepth(c.depth);
            e->SetPreDelayMs(5);
            e->eqSections[2].enabled = true;
            e->eqSections[2].gainDb = 6.0;
            e->eqSections[2].Design();
        }
        std::vector<float> l[2], r[2];
        int t = 0;
        for (int b = 0; b < c.samples / c.block + 4; ++b) {
            if (b == 10) // a glide in the equaliser, a new late size, meters read
                for (auto& e : engines) {
                    e->eqSections[2].gainDb = -3.0;
                    e->eqSections[2].Design();
                    e->SetLateSize(0.3);
                    e->SetPreDelayMs(0);
                }
            for (int i = 0; i < 2; ++i) {
                l[i].resize(static_cast<size_t>(c.block));
                r[i].resize(static_cast<size_t>(c.block));
                for (int j = 0; j < c.block; ++j) {
                    const int s = t + j;
                    l[i][j] = static_cast<float>(0.7 * std::sin(s * 0.029) + (s % 5000 == 0 ? 0.9 : 0.0));
                    r[i][j] = static_cast<float>(0.4 * std::sin(s * 0.013 + 2.0));
                }
            }
            engines[0]->ProcessStereoFloat(l[0].data(), r[0].data(), l[0].data(), r[0].data(), c.block);
            engines[1]->ProcessBlockStereoFloat(l[1].data(), r[1].data(), l[1].data(), r[1].data(), c.block, true,
                                                false);
            t += c.block;
            ASSERT_EQ(std::memcmp(l[0].data(), l[1].data(), l[0].size() * sizeof(float)), 0) << "block " << b;
            ASSERT_EQ(std::memcmp(r[0].data(), r[1].data(), r[0].size() * sizeof(float)), 0) << "block " << b;
            if (b % 7 == 3) {
                const auto m0 = engines[0]->ReadMeters(), m1 = engines[1]->ReadMeters();
                ASSERT_EQ(m0.inL, m1.inL);
                ASSERT_EQ(m0.inR, m1.inR);
                ASSERT_EQ(m0.outL, m1.outL);
                ASSERT_EQ(m0.outR, m1.outR);
            }
        }
    }
}
