#include "EditorModelFixture.h"
#include "editor/CrossfadeCommands.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::int32_t Faded(std::int32_t sample, double gain)
{
    const double product = sample * gain;
    return static_cast<std::int32_t>(product >= 0 ? product + 0.5 : product - 0.5);
}

class CrossfadeTest : public EditorModelFixture {
protected:
    // A 1000 Hz stereo ramp: left n * 10, right -(n * 10); 30 ms joints are 30 frames.
    void OpenRamp(WaveEditorModel& target, int frames)
    {
        std::vector<std::int32_t> samples;
        for (int n = 0; n < frames; ++n) {
            samples.push_back(n * 10);
            samples.push_back(-n * 10);
        }
        const std::string path = dir.file("ramp" + std::to_string(++files) + ".wav");
        ASSERT_TRUE(WriteEngineWave(path, 2, 1000, 16, samples));
        target.Document().Reset(path.c_str(), 1000, 16, 2);
        ASSERT_TRUE(target.Document().AppendFileRange(path.c_str(), frames, 1000, 0, frames, 16, 2, true, nullptr));
        target.PushUndo(IDS_UNDO_OPEN);
    }
    int files = 0;
};

TEST_F(CrossfadeTest, CutOverlapsTheAudioAroundTheGap)
{
    OpenRamp(model, 200);
    model.AddMarker(80, MARK_GENERIC, false);  // in the fading-out part
    model.AddMarker(190, MARK_GENERIC, false); // after the joint
    model.SetSelection(100, 150, SELECT_BOTH);
    for (int type : {0, 1}) {
        WaveEditorModel& m = model;
        if (type == 1) {
            UndoEdits(m, 0);
            m.SetSelection(100, 150, SELECT_BOTH);
        }
        CrossfadeSettings settings;
        settings.type = type;
        ASSERT_EQ(CutWithCrossfade(m, settings), 1);
        EXPECT_EQ(TopText(m), "Cut");
        ASSERT_EQ(m.GetLength(), 120); // 50 cut, 30 more overlapped
        const Channels out = Render(m.Document());
        const double exponent = type == 1 ? 2.0 : 1.0;
        for (int o = 0; o < 120; ++o) {
            std::int32_t expected = 0;
            if (o < 70)
                expected = o * 10;
            else if (o < 100)
                expected = Faded((o) * 10, std::pow((30.0 - (o - 70)) / 30.0, exponent)) +
                           Faded((150 + o - 70) * 10, std::pow((o - 70) / 30.0, exponent));
            else
                expected = (o + 80) * 10;
            ASSERT_EQ(out[0][o], expected) << "type " << type << " frame " << o;
        }
        EXPECT_EQ(MarkerPositions(m), (std::vector<std::int64_t>{80, 110}));
    }
}

TEST_F(CrossfadeTest, PasteOverlapsBothJoints)
{
    WaveEditorModel source;
    OpenRamp(source, 100);
    source.SetSelection(0, 60, SELECT_BOTH); // clip: 0 .. 590, joints of 30 each side
    ASSERT_TRUE(CopySelection(source));
    OpenRamp(model, 200);
    model.SetSelection(-1, -1, SELECT_BOTH);
    model.SetCursorFrame(100);
    ASSERT_EQ(PasteWithCrossfade(model, CrossfadeSettings{}, false), 1);
    EXPECT_EQ(TopText(model), "Paste");
    // 200 + 60 - 30 (head overlap) - 30 (tail overlap).
    ASSERT_EQ(model.GetLength(), 200);
    const Channels out = Render(model.Document());
    for (int o = 0; o < 200; ++o) {
        std::int32_t expected = 0;
        if (o < 70)
            expected = o * 10;
        else if (o < 100) // the document fades out under the clip's head
            expected = Faded(o * 10, (30.0 - (o - 70)) / 30.0) + Faded((o - 70) * 10, (o - 70) / 30.0);
        else if (o < 130) // the clip's tail fades out under the document after the cursor
            expected = Faded((o - 100 + 30) * 10, (30.0 - (o - 100)) / 30.0) + Faded(o * 10, (o - 100) / 30.0);
        else
            expected = o * 10;
        ASSERT_EQ(out[0][o], expected) << "frame " << o;
    }
}

} // namespace
