// The limiter engine: unity below the threshold behind the look-ahead, a
// ceiling that no output sample passes, the look-ahead as latency, release
// times as set, Warmth's curve and the meters.
#include "Response.h"

#include "eqreverb_dsp/DynNative.h"
#include "eqreverb_dsp/LaneRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace eqreverb_test;

namespace {

void Configure(CDynNative& d, double thresholdDb, double releaseMs, double holdS = 0.05)
{
    d.attackStep = d.InvRate() / (0.005 * 0.01926591972) * 19.26591972;
    d.releaseStep = -d.InvRate() / (releaseMs * 0.01926591972) * 19.26591972;
    d.holdStep = 0.5 / d.SampleRate() / holdS;
    d.thresholdLog = (thresholdDb - d.thresholdReference) * -CDynNative::kDbToLog;
    d.SetEffectIn(true);
}

std::vector<float> RunBlock(CDynNative& d, std::vector<float> x, bool bypass = false)
{
    std::vector<float> r = x;
    d.ProcessBlockStereoFloat(x.data(), r.data(), x.data(), r.data(), static_cast<int>(x.size()), true, bypass);
    return x;
}

std::vector<float> Sine(double amplitude, double f, double fs, int n, int start = 0)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * f * (i + start) / fs));
    return v;
}

} // namespace

TEST(DynNative, BelowThresholdPassesAtUnityBehindTheLookAhead)
{
    CDynNative d;
    Configure(d, 0.0, 50.0);
    const std::vector<float> in = Sine(0.5, 997.0, 48000.0, 4800);
    const std::vector<float> out = RunBlock(d, in);
    for (int i = 20; i < 4800; ++i)
        // The DC remover takes up to 1e-4 of a starting 1 kHz sine.
        ASSERT_NEAR(out[i], in[i - 20], 2e-4) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_LE(std::fabs(out[i]), 1e-6);
}

TEST(DynNative, OutputNeverPassesTheCeiling)
{
    for (double fs : {48000.0, 96000.0}) {
        for (double threshold : {-6.0, 0.0, 6.0}) {
            CDynNative d;
            d.SetSampleRate(static_cast<float>(fs));
            d.Reset();
            Configure(d, threshold, 50.0);
            // Let the limiting stage fade in, then hit it with bursts 12 dB over.
            RunBlock(d, std::vector<float>(static_cast<size_t>(fs / 10), 0.0f));
            const double ceiling = std::pow(10.0, (threshold + 0.09) / 20.0);
            double loudest = 0.0;
            for (int burst = 0; burst < 4; ++burst) {
                std::vector<float> x = Sine(4.0 * std::pow(10.0, threshold / 20.0), 440.0 + 300 * burst, fs,
                                            static_cast<int>(fs / 20));
                x[100] = static_cast<float>(8.0 * std::pow(10.0, threshold / 20.0)); // a lone spike
                for (float v : RunBlock(d, x))
                    loudest = std::max(loudest, static_cast<double>(std::fabs(v)));
                for (float v : RunBlock(d, Sine(0.05, 1000.0, fs, static_cast<int>(fs / 20))))
                    loudest = std::max(loudest, static_cast<double>(std::fabs(v)));
            }
            EXPECT_LE(loudest, ceiling) << fs << " Hz, threshold " << threshold;
            EXPECT_GT(loudest, ceiling * std::pow(10.0, -0.5 / 20.0)) << fs << " Hz, threshold " << threshold;
        }
    }
}

TEST(DynNative, LimitsFromTheFirstSampleAfterAReset)
{
    // Reset, then the settings, as the DSP object's prepare step does.
    CDynNative d;
    d.Reset();
    Configure(d, 0.0, 50.0);
    const std::vector<float> out = RunBlock(d, Sine(4.0, 440.0, 48000.0, 2400));
    for (float v : out)
        ASSERT_LE(std::fabs(v), std::pow(10.0, 0.09 / 20.0));
}

TEST(DynNative, BypassDelaysByTheLookAheadAndNothingElse)
{
    for (float fs : {44100.0f, 48000.0f, 96000.0f, 192000.0f, 22050.0f}) {
        CDynNative d;
        d.SetSampleRate(fs);
        d.Reset();
        EXPECT_EQ(d.LookAheadLength(), 20 * RateMultiple(fs));
        std::vector<float> in(400);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = 0.3f + 0.001f * static_cast<float>(i); // DC that the remover would take away
        const std::vector<float> out = RunBlock(d, in, true);
        const int n = d.LookAheadLength();
        for (int i = n; i < 400; ++i)
            ASSERT_EQ(out[i], in[i - n]) << fs;
    }
}

TEST(DynNative, ReleaseTimeSetsTheRecovery)
{
    auto recoverySamples = [](double releaseMs) {
        CDynNative d;
        Configure(d, -6.0, releaseMs);
        RunBlock(d, std::vector<float>(4800, 0.0f));
        RunBlock(d, Sine(1.0, 500.0, 48000.0, 4800));
        d.ReadGainReduction();
        // Count blocks of 48 samples until the reduction is under 1 dB.
        for (int block = 0; block < 2000; ++block) {
            RunBlock(d, Sine(0.05, 500.0, 48000.0, 48, block * 48));
            if (-d.ReadGainReduction() / CDynNative::kDbToLog < 1.0)
                return block * 48;
        }
        return -1;
    };
    const int fast = recoverySamples(20.0), slow = recoverySamples(200.0);
    ASSERT_GT(fast, 0);
    ASSERT_GT(slow, 0);
    EXPECT_GT(slow, 4 * fast);
}

TEST(DynNative, WarmthCurve)
{
    CDynNative d;
    d.warmthEnabled = true;
    d.warmthMix = 1.0;
    d.warmthDry = 0.0;
    // Small signals gain about 3.5 dB, full scale leaves at the trim.
    std::vector<float> small = RunBlock(d, Sine(0.01, 1000.0, 48000.0, 9600));
    double peak = 0.0;
    for (int i = 4800; i < 9600; ++i)
        peak = std::max(peak, static_cast<double>(std::fabs(small[i])));
    EXPECT_NEAR(Db(peak / 0.01), Db(1.5 * 0.994276547), 0.05);
    std::vector<float> full = RunBlock(d, std::vector<float>(100, 1.0f));
    EXPECT_NEAR(full[60], 0.994276547, 1e-3);
    std::vector<float> over = RunBlock(d, std::vector<float>(100, 2.0f));
    EXPECT_NEAR(over[60], 0.0, 1e-2); // folded back to 0 at +6 dBFS (less what the DC remover took)
}

TEST(DynNative, MetersReadAndClear)
{
    CDynNative d;
    Configure(d, -6.0, 50.0);
    RunBlock(d, Sine(0.9, 1000.0, 48000.0, 4800));
    EXPECT_NEAR(d.ReadMeter(0), 0.9, 0.01);
    EXPECT_EQ(d.ReadMeter(0), 0.0);
    EXPECT_GT(d.ReadMeter(6), 0.4);
    EXPECT_LT(d.ReadGainReduction(), -2.0 * CDynNative::kDbToLog);
    EXPECT_EQ(d.ReadGainReduction(), 0.0);
    EXPECT_GT(d.ReadMeter(12), 0.0);
    EXPECT_GT(d.ReadMeter(12), 0.0); // followers are not cleared
    EXPECT_EQ(d.ReadMeter(14), 0.0);
}

TEST(DynNative, ChunkedBlockPathMatchesThePerSamplePathBitForBit)
{
    struct Case {
        const char* name;
        double thresholdDb;
        bool warmth;
        bool switchOutMidway;
        int ditherBits; // -1: quantiser off
        double inGain, outGain;
        bool outGainStepMidway;
        double warmthMix;
        float rate = 48000.0f;
    };
    static constexpr Case kCases[] = {
        {"limiting", -6.0, false, false, 0, 1.5, 0.8, false, 0.3},
        {"limiting with warmth, 16-bit dither", -12.0, true, false, 16, 1.5, 0.8, false, 0.3},
        {"switched out, settling", -3.0, true, true, -1, 1.5, 0.8, false, 0.3},
        // Gains at their targets from the start, then one that glides again.
        {"settled gains, then a step", -6.0, true, false, 0, 1.0, 1.0, true, 0.3},
        // Warmth in at 0 %, as a new limiter starts; the signal goes past full scale.
        {"warmth in at 0 %", 6.0, true, false, 0, 1.5, 1.0, false, 0.0},
        // Look-ahead lines of 40 and of 80 samples, longer than a chunk.
        {"96 kHz", -6.0, true, false, 0, 1.5, 0.8, false, 0.3, 96000.0f},
        {"192 kHz, switched out", -6.0, true, true, 16, 1.5, 0.8, true, 0.3, 192000.0f},
    };
    // Block lengths around and across the chunk size.
    const int lengths[] = {512, 127, 128, 129, 1, 200, 63, 512};
    // Either build of the lane runs and the block path's loops.
    std::vector<const laneruns::Set*> builds = {&laneruns::Baseline()};
    if (laneruns::Avx2())
        builds.push_back(laneruns::Avx2());
    for (const laneruns::Set* build : builds) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(build == &laneruns::Baseline() ? "baseline build" : "AVX2 build");
            CDynNative chunked;
            chunked.UseLaneRuns(*build);
            chunked.SetSampleRate(c.rate);
            chunked.Reset();
            Configure(chunked, c.thresholdDb, 20.0, 0.01);
            chunked.warmthEnabled = c.warmth;
            chunked.warmthMix = c.warmthMix;
            chunked.warmthDry = 1.0 - c.warmthMix;
            chunked.inGainTarget = c.inGain;
            chunked.outGainTarget = c.outGain;
            chunked.ditherOff = c.ditherBits < 0;
            chunked.SetDitherWordLength(std::max(c.ditherBits, 0));
            // A copy starts its dither noise at the same place.
            CDynNative bySample = chunked;
            int n0 = 0;
            for (size_t b = 0; b < std::size(lengths); ++b) {
                const int n = lengths[b];
                for (CDynNative* d : {&chunked, &bySample}) {
                    if (c.switchOutMidway && b == 3)
                        d->SetEffectIn(false);
                    if (c.outGainStepMidway && b == 3)
                        d->outGainTarget = 0.9;
                }
                std::vector<float> l(n), r(n);
                for (int i = 0; i < n; ++i) {
                    l[i] = static_cast<float>(1.4 * std::sin((n0 + i) * 0.031) * std::sin((n0 + i) * 0.0007 + 0.3));
                    r[i] = static_cast<float>(1.1 * std::sin((n0 + i) * 0.27 + 1.0));
                }
                n0 += n;
                std::vector<float> sl = l, sr = r;
                chunked.ProcessStereoFloat(l.data(), r.data(), l.data(), r.data(), n, false);
                bySample.ProcessBlockStereoFloat(sl.data(), sr.data(), sl.data(), sr.data(), n, true, false);
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(l[i], sl[i]) << c.name << " block " << b << " sample " << i;
                    ASSERT_EQ(r[i], sr[i]) << c.name << " block " << b << " sample " << i;
                }
                for (int m : {0, 2, 6, 8, 12, 13})
                    ASSERT_EQ(chunked.ReadMeter(m), bySample.ReadMeter(m)) << c.name << " meter " << m;
                ASSERT_EQ(chunked.ReadGainReduction(), bySample.ReadGainReduction()) << c.name;
                ASSERT_EQ(chunked.DenormalOffset(), bySample.DenormalOffset()) << c.name;
            }
            // The look-ahead line, the detector and the dither noise carry on alike.
            for (int i = 0; i < 30; ++i) {
                float a = 0.9f, z = -0.9f, sa = 0.9f, sz = -0.9f;
                chunked.ProcessBlockStereoFloat(&a, &z, &a, &z, 1, true, false);
                bySample.ProcessBlockStereoFloat(&sa, &sz, &sa, &sz, 1, true, false);
                ASSERT_EQ(a, sa) << c.name << " sample " << i;
                ASSERT_EQ(z, sz) << c.name << " sample " << i;
            }
        }
    }
}

// Every 64th output sample from 37 on and the gain reduction of each block,
// from the engine when it took its log2 and exp from the C library.
struct LibraryBlock {
    float samples[8][2];
    double gainReduction;
};
static const LibraryBlock kLibraryOutput[] = {
    // 48000 Hz
    {{{0.109355167, -0.351041645}, {0.138850391, -0.401159555}, {-0.251238167, 0.327503413},
      {0.0540518165, 0.381886244}, {0.243497819, -0.312563926}, {-0.268123865, -0.37007457},
      {-0.0457202755, 0.302996457}, {0.336616188, 0.362962306}},
     -0.050974867198130942},
    {{{-0.238267973, -0.296829134}, {-0.176275313, -0.358919203}, {0.401478499, 0.292279571},
      {-0.150871933, 0.356639564}, {-0.314538091, -0.289267272}, {0.416284055, -0.35554406},
      {-0.0139384689, 0.287046134}, {-0.410758615, 0.338008374}},
     -0.055267750177047111},
    {{{0.344721735, -0.263429642}, {0.139823511, -0.324041992}, {-0.445438504, 0.249136776},
      {0.234823719, 0.312627614}, {0.272746027, -0.240725517}, {-0.436178744, -0.295650691},
      {0.0897445679, 0.233921021}, {0.372376055, 0.29042244}},
     -0.062775283012053817},
    {{{-0.383166462, -0.224995449}, {-0.0640586466, -0.286786109}, {0.431118637, 0.222166151},
      {-0.290850699, 0.284755081}, {-0.207691208, -0.220514789}, {0.445878655, -0.283815652},
      {-0.160588473, 0.220015675}, {-0.323940247, 0.284793675}},
     -0.064130469116828293},
    {{{0.411317319, -0.219997823}, {-0.0118358601, -0.286906332}, {-0.397223443, 0.220496833},
      {0.330653608, 0.28973794}, {0.1326942, -0.222167134}, {-0.421655446, -0.293042541},
      {0.213654712, 0.224590018}, {0.250247896, 0.29810378}},
     -0.063974447820561178},
    {{{-0.397697091, -0.227320313}, {0.0776812658, -0.304526359}, {0.326178491, 0.231190711},
      {-0.329548299, 0.311638862}, {-0.054309655, -0.236122355}, {0.352579951, -0.319273323},
      {-0.227213532, 0.240704462}, {-0.158019558, 0.326871246}},
     -0.062033608134997413},
    {{{0.327415198, -0.244858369}, {-0.11021781, -0.334001362}, {-0.215454817, 0.248782843},
      {0.259182692, 0.340553761}, {-0.00609003054, -0.252230763}, {-0.219864577, -0.346538186},
      {0.167031273, 0.255138159}, {0.0611802675, 0.351890981}},
     -0.05808792348128506},
    {{{-0.177231401, -0.257635236}, {0.0770023465, -0.356746793}, {0.0785179287, 0.259684831},
      {-0.104223236, 0.361079484}, {0.0151892705, -0.261414915}, {0.0465151519, -0.365021497},
      {-0.0259617884, 0.262780517}, {-0.000674410781, 0.368537128}},
     -0.055044559100583888},
    // 96000 Hz
    {{{0, 0}, {0.219127625, -0.516531885}, {-0.172778934, -0.102927268},
      {-0.115371943, 0.500305057}, {0.301780105, 0.101176664}, {-0.12724407, -0.487117171},
      {-0.237033814, -0.0999778584}, {0.339952916, 0.47648254}},
     -0.047073810252806998},
    {{{-0.0276902355, 0.0992104635}, {-0.352066725, -0.468045801}, {0.326964855, -0.0988359079},
      {0.112976089, 0.461305827}, {-0.439701587, 0.0987119824}, {0.250905335, -0.455983847},
      {0.269042611, -0.0988204554}, {-0.454034299, 0.431320369}},
     -0.05326623365607009},
    {{{0.110105827, 0.0911311507}, {0.373767942, -0.411168814}, {-0.39989385, -0.0870922357},
      {-0.0461295247, 0.394570917}, {0.43504405, 0.0850549713}, {-0.306310028, -0.370029747},
      {-0.194937453, -0.0835947692}, {0.45221892, 0.361886263}},
     -0.061968437287471152},
    {{{-0.179624215, 0.0811030492}, {-0.316872716, -0.355819434}, {0.425087482, -0.0811012536},
      {-0.0318884291, 0.35178411}, {-0.401654035, 0.08149717}, {0.355000913, -0.348952681},
      {0.120445989, -0.0823380873}, {-0.442329228, 0.349082083}},
     -0.063736840042731613},
    {{{0.243160605, 0.0833179727}, {0.252917856, -0.349516153}, {-0.431070775, -0.0843630657},
      {0.102772549, 0.350135386}, {0.345653772, 0.0855026767}, {-0.370244503, -0.350907087},
      {-0.0423380956, -0.0867514461}, {0.388517529, 0.352232814}},
     -0.06370276025394371},
    {{{-0.269423515, 0.0880358964}, {-0.166337416, -0.354050547}, {0.380491465, -0.0894977078},
      {-0.145752802, 0.356203407}, {-0.250596941, 0.0911063105}, {0.32703346, -0.358763903},
      {-0.0221971702, -0.092827782}, {-0.286179155, 0.361786902}},
     -0.06318391309589301},
    {{{0.240307257, 0.094633773}, {0.0779248923, -0.365159482}, {-0.27363351, -0.0965923667},
      {0.139349476, 0.368796408}, {0.137613848, 0.0986160785}, {-0.221340433, -0.372656196},
      {0.0472228676, -0.100730121}, {0.150174081, 0.376647413}},
     -0.061798346560565799},
    {{{-0.14567855, 0.102886125}, {-0.0150450524, -0.380765587}, {0.119319133, -0.105113037},
      {-0.0686877891, 0.384932071}, {-0.0341504589, 0.107344143}, {0.0582441241, -0.38897714},
      {-0.0134399161, -0.109553359}, {-0.00788376387, 0.392756045}},
     -0.059772602927280941},
};

TEST(DynNative, OutputStaysWithinAMillionthOfTheLibraryMath)
{
    // Limiting 10 dB deep with Warmth and gliding gains, quantiser off.
    const float rates[] = {48000.0f, 96000.0f};
    for (int r = 0; r < 2; ++r) {
        CDynNative d;
        d.SetSampleRate(rates[r]);
        d.Reset();
        Configure(d, -6.0, 20.0, 0.01);
        d.warmthEnabled = true;
        d.warmthMix = 0.3;
        d.warmthDry = 0.7;
        d.inGainTarget = 1.5;
        d.outGainTarget = 0.8;
        d.ditherOff = true;
        for (int b = 0; b < 8; ++b) {
            std::vector<float> l(512), rr(512);
            for (int i = 0; i < 512; ++i) {
                const int k = b * 512 + i;
                l[i] = static_cast<float>(1.4 * std::sin(k * 0.031) * std::sin(k * 0.0007 + 0.3));
                rr[i] = static_cast<float>(1.1 * std::sin(k * 0.27 + 1.0));
            }
            d.ProcessStereoFloat(l.data(), rr.data(), l.data(), rr.data(), 512, false);
            const LibraryBlock& expected = kLibraryOutput[8 * r + b];
            for (int j = 0; j < 8; ++j) {
                const int i = 37 + 64 * j;
                for (int c = 0; c < 2; ++c) {
                    const double want = expected.samples[j][c], got = (c ? rr : l)[i];
                    EXPECT_NEAR(got, want, 1e-6 * std::fabs(want) + 1e-9)
                        << rates[r] << " Hz, block " << b << " sample " << i;
                }
            }
            EXPECT_NEAR(d.ReadGainReduction(), expected.gainReduction, 1e-6 * std::fabs(expected.gainReduction))
                << rates[r] << " Hz, block " << b;
        }
    }
}
