// Fader and balance law, and the process-wide objects.
#include <gtest/gtest.h>

#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/MixerVU.h"

namespace {

struct Pair {
    float left, right;
};

Pair Through(CFaderPan& fader, Pair in)
{
    float input[2] = {in.left, in.right};
    float output[2] = {99.0f, 99.0f};
    fader.process(input, output);
    EXPECT_EQ(input[0], in.left);  // the input is left alone
    EXPECT_EQ(input[1], in.right);
    return {output[0], output[1]};
}

TEST(FaderPan, PanLawAndFader)
{
    struct Case {
        float pan, gain;
        Pair in, out;
    } cases[] = {
        {0.5f, 1.0f, {0.3f, -0.7f}, {0.3f, -0.7f}},   // centre: unchanged
        {1.0f, 1.0f, {0.3f, -0.7f}, {0.0f, -0.4f}},   // full right folds left into right
        {0.0f, 1.0f, {0.3f, -0.7f}, {-0.4f, 0.0f}},
        {0.75f, 1.0f, {1.0f, 0.0f}, {0.5f, 0.5f}},    // left factor 0.5, right factor 1
        {0.75f, 1.0f, {0.0f, 1.0f}, {0.0f, 1.0f}},
        {0.25f, 1.0f, {0.0f, 1.0f}, {0.5f, 0.5f}},
        {0.75f, 0.5f, {1.0f, 0.0f}, {0.25f, 0.25f}},  // the fader halves every cross gain
        {0.75f, 0.5f, {0.0f, 1.0f}, {0.0f, 0.5f}},
        {0.5f, 2.0f, {0.3f, -0.7f}, {0.6f, -1.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " gain " << c.gain);
        CFaderPan fader;
        fader.SetPan(c.pan);
        fader.SetFader(c.gain);
        const Pair out = Through(fader, c.in);
        EXPECT_FLOAT_EQ(out.left, c.out.left);
        EXPECT_FLOAT_EQ(out.right, c.out.right);
    }
}

TEST(FaderPan, FaderKeepsThePanAndPanKeepsTheFader)
{
    CFaderPan fader;
    fader.SetFader(0.5f);
    fader.SetPan(1.0f);
    Pair out = Through(fader, {0.3f, -0.7f});
    EXPECT_FLOAT_EQ(out.left, 0.0f);
    EXPECT_FLOAT_EQ(out.right, -0.2f);
    fader.SetFader(1.0f);
    out = Through(fader, {0.3f, -0.7f});
    EXPECT_FLOAT_EQ(out.right, -0.4f);
}

TEST(FaderPan, ProcessInPlace)
{
    CFaderPan fader;
    fader.SetPan(1.0f);
    float frame[2] = {0.3f, -0.7f};
    fader.process(frame, frame);
    EXPECT_FLOAT_EQ(frame[0], 0.0f);
    EXPECT_FLOAT_EQ(frame[1], -0.4f);
}

TEST(ProcessSignals, FourDistinctLastingObjects)
{
    CFaderPan* master = wpGetFaderPan();
    CFaderPan* trim = wpGetFaderTrim();
    CFaderPan* input = wpGetInputFaderPan();
    ASSERT_NE(master, nullptr);
    EXPECT_NE(master, trim);
    EXPECT_NE(master, input);
    EXPECT_NE(trim, input);
    EXPECT_EQ(wpGetFaderPan(), master);
    EXPECT_EQ(wpGetFaderTrim(), trim);
    EXPECT_EQ(wpGetInputFaderPan(), input);
    ASSERT_NE(wpGetMixerOutVU(), nullptr);
    EXPECT_EQ(wpGetMixerOutVU(), wpGetMixerOutVU());
}

}  // namespace
