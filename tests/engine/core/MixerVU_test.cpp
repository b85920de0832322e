// The level meter's rings and readings, and the averaging detector.
#include <gtest/gtest.h>

#include <cmath>

#include "VxWaveCore/AveDetector.h"
#include "VxWaveCore/MixerVU.h"

namespace {

struct Reading {
    int left, right;
};

Reading Read(CMixerVU& vu, std::int64_t position)
{
    unsigned char left = 77, right = 77;
    vu.GetLevelMeter(&left, &right, position);
    return {left, right};
}

TEST(MixerVU, ReadsNothingBeforeInit)
{
    CMixerVU vu;
    vu.Process(1.0f, 1.0f);
    const Reading r = Read(vu, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
}

TEST(MixerVU, ReadingScale)
{
    struct Case {
        float sample;
        int reading;
    } cases[] = {
        {1.0f, 219},    // 0 dB
        {0.5f, 183},    // -6 dB
        {-0.5f, 183},   // absolute value
        {2.0f, 255},    // +6 dB
        {8.0f, 255},    // limited to +6 dB
        {0.0f, 0},      // silence reads -37 dB
        {1e-6f, 0},     // below -37 dB
        {0.25f, 148},   // -12 dB: (25 x 255 / 43) truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        CMixerVU vu;
        vu.Init(44100, 0);
        vu.Process(c.sample, c.sample);
        const Reading r = Read(vu, 0);
        EXPECT_EQ(r.left, c.reading);
        EXPECT_EQ(r.right, c.reading);
    }
    CMixerVU vu;
    vu.Init(44100, 0);
    vu.Process(1.0f, 0.5f);
    const Reading r = Read(vu, 0);
    EXPECT_EQ(r.left, 219);
    EXPECT_EQ(r.right, 183);
}

TEST(MixerVU, PeakOfTheLastFifthEndingAtThePositionWrapsAround)
{
    CMixerVU vu;
    vu.Init(10, 0);  // a window of 10 / 5 + 1 = 3 entries
    for (int i = 0; i < 9; ++i)
        vu.Process(0.0f, 0.0f);
    vu.Process(1.0f, 0.5f);  // index 9
    vu.Process(0.0f, 0.0f);  // the write index wraps to 0
    EXPECT_EQ(Read(vu, 9).left, 219);
    EXPECT_EQ(Read(vu, 0).left, 219);   // 0, 9, 8: the scan wraps backwards
    EXPECT_EQ(Read(vu, 1).right, 183);  // 1, 0, 9
    EXPECT_EQ(Read(vu, 2).left, 0);     // 2, 1, 0
    EXPECT_EQ(Read(vu, 8).left, 0);     // 8, 7, 6
    EXPECT_EQ(Read(vu, 19).left, 219);  // positions count modulo the ring
    EXPECT_EQ(Read(vu, -5).left, 219);  // negative positions read at 0
    for (int i = 0; i < 9; ++i)
        vu.Process(0.0f, 0.0f);  // overwrites index 9 after wrapping
    EXPECT_EQ(Read(vu, 9).left, 0);
}

TEST(MixerVU, InitAgainClearsAndResizes)
{
    CMixerVU vu;
    vu.Init(100, 0);
    vu.Process(1.0f, 1.0f);
    vu.Init(4, 0);
    EXPECT_EQ(Read(vu, 0).left, 0);
    vu.Process(0.0f, 0.0f);
    vu.Process(1.0f, 1.0f);  // index 1
    EXPECT_EQ(Read(vu, 5).left, 219);  // 5 mod 4 = 1
    vu.Init(0, 0);
    vu.Process(1.0f, 1.0f);
    EXPECT_EQ(Read(vu, 0).left, 0);
}

TEST(MixerVU, DecibelsToLinear)
{
    EXPECT_NEAR(CMixerVU::dB2lin(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(CMixerVU::dB2lin(20.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(CMixerVU::dB2lin(-6.0206f), 0.5f, 1e-5f);
}

TEST(AveDetector, CoefficientFollowsTimeConstantAndRate)
{
    AveDetector detector(10, 44100);
    double state = 1.0;
    detector.run(0.0, state);  // leaves the coefficient itself
    EXPECT_NEAR(state, std::exp(-1000.0 / 635040.0), 1e-12);
    EXPECT_NEAR(state, 0.998427, 1e-6);

    detector.setTc(20);
    detector.setSampleRate(48000);
    EXPECT_EQ(detector.getTc(), 20);
    EXPECT_EQ(detector.getSampleRate(), 48000);
    state = 0.0;
    detector.run(1.0, state);  // 1 - coefficient
    EXPECT_NEAR(state, 1.0 - std::exp(-1000.0 / (20 * 1.44 * 48000)), 1e-12);

    AveDetector standard;
    EXPECT_EQ(standard.getTc(), 1);
    EXPECT_EQ(standard.getSampleRate(), 44100);
}

}  // namespace
