// While the envelope edit flag is set, the editing commands act on the shown
// automation lane through its (real) envelope editor and leave the audio
// alone; with no lane shown they do nothing at all.
#include "EditorModelFixture.h"
#include "editor/DocumentCommands.h"
#include "editor/EnvelopeTarget.h"
#include "editorviews/EnvelopeEditor.h"

namespace {

// What the frame gives the envelope editor, over the model.
class ModelEnvelopeHost : public EnvelopeHost {
public:
    explicit ModelEnvelopeHost(WaveEditorModel& model) : model_(model) {}
    void PushEnvelopeUndo(unsigned textId, const char* laneName) override { ::PushEnvelopeUndo(model_, textId, laneName); }
    void SetEnvelopeModified() override { model_.modified = true; }
    std::int64_t GetCursorFrame() const override { return model_.GetCursorFrame(); }
    void SetCursorFrame(std::int64_t frame) override { model_.SetCursorFrame(frame); }
    void GetMasterFaderAndPan(float* fader, float* pan) const override
    {
        *fader = 1.0f;
        *pan = 0.5f;
    }
    int GetSampleRate() const override { return static_cast<int>(model_.GetSampleRate()); }
    BeatInfo GetBeatInfo() const override { return model_.Beat(); }

private:
    WaveEditorModel& model_;
};

class LaneTarget : public EnvelopeCommandTarget {
public:
    explicit LaneTarget(EnvelopeEditor& editor) : editor_(editor) {}
    void Cut() override { editor_.Cut(); }
    void Trim() override { editor_.Trim(); }
    void CopySelection() override { editor_.CopySelection(); }
    void Paste(std::int64_t frame) override { editor_.Paste(frame); }
    void Erase() override { editor_.Erase(); }

private:
    EnvelopeEditor& editor_;
};

class EnvelopeCommandsTest : public EditorModelFixture {
protected:
    void SetUp() override
    {
        EditorModelFixture::SetUp();
        ClearAutomationClipboard();
        Open(model, 1, 1000);
        const RECT area{0, 0, 500, 100}, label{0, 0, 40, 100};
        editor.Setup(nullptr, &host, &model.Automation(), area, label, 8, 12, 0, 1000, 2.0, AUTOMATION_VOLUME);
        for (std::int64_t at : {0, 200, 400, 600, 800})
            model.Automation().InsertPoint(AUTOMATION_VOLUME, model.Automation().GetPointCount(AUTOMATION_VOLUME),
                                           AutomationData{0.5f, at, 0});
        model.SetSelection(100, 300, SELECT_BOTH);
        model.envelopeEditing = true;
        model.SetEnvelopeTarget(&target);
    }
    void TearDown() override
    {
        ClearAutomationClipboard();
        EditorModelFixture::TearDown();
    }

    std::vector<std::int64_t> Points() const
    {
        std::vector<std::int64_t> out;
        AutomationData p;
        for (int i = 0; i < model.Automation().GetPointCount(AUTOMATION_VOLUME); ++i)
            if (model.Automation().GetPoint(AUTOMATION_VOLUME, i, &p))
                out.push_back(p.position);
        return out;
    }

    ModelEnvelopeHost host{model};
    EnvelopeEditor editor;
    LaneTarget target{editor};
};

TEST_F(EnvelopeCommandsTest, CutAndPasteMoveLanePointsAndLeaveTheAudio)
{
    editor.SelectFrameRange(350, 650);
    ASSERT_TRUE(CutSelection(model));
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 200, 800}));
    EXPECT_EQ(TopText(model), "Cut Volume");
    EXPECT_EQ(model.GetLength(), 1000) << "the audio stays";
    EXPECT_TRUE(model.HasSelection()) << "and so does its selection";

    model.SetCursorFrame(900);
    ASSERT_TRUE(PasteClipboard(model, false));
    EXPECT_EQ(TopText(model), "Paste Volume");
    EXPECT_EQ(model.GetLength(), 1000);
    const std::vector<std::int64_t> pasted = Points();
    EXPECT_EQ(pasted.size(), 5u);
    EXPECT_GE(pasted.back(), 900) << "the points land from the cursor on";

    UndoEdits(model, 1);
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 200, 400, 600, 800})) << "the records carry the track";
}

TEST_F(EnvelopeCommandsTest, TrimEraseAndCopyGoToTheLane)
{
    editor.SelectFrameRange(150, 450);
    const int records = model.Undo().GetUndoCount();
    ASSERT_TRUE(CopySelection(model));
    EXPECT_EQ(model.Undo().GetUndoCount(), records) << "copy has no undo record";
    EXPECT_TRUE(AutomationClipboardHasPoints());
    EXPECT_TRUE(model.HasSelection()) << "the audio selection stays";

    editor.SelectFrameRange(150, 450); // the copy let go of the points
    ASSERT_TRUE(EraseSelection(model));
    EXPECT_EQ(TopText(model), "Erase Volume");
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 600, 800}));

    editor.SelectFrameRange(550, 850);
    ASSERT_TRUE(TrimSelection(model));
    EXPECT_EQ(TopText(model), "Trim Volume");
    for (std::int64_t p : Points())
        EXPECT_TRUE(p == 0 || (p >= 550 && p <= 850)) << p;
    EXPECT_EQ(model.GetLength(), 1000);
}

TEST_F(EnvelopeCommandsTest, WithoutAShownLaneTheCommandsDoNothing)
{
    model.SetEnvelopeTarget(nullptr);
    const int records = model.Undo().GetUndoCount();
    EXPECT_FALSE(CutSelection(model));
    EXPECT_FALSE(EraseSelection(model));
    EXPECT_FALSE(TrimSelection(model));
    EXPECT_EQ(model.GetLength(), 1000);
    EXPECT_EQ(model.Undo().GetUndoCount(), records);
    EXPECT_EQ(Points().size(), 5u);

    model.envelopeEditing = false;
    model.SetEnvelopeTarget(&target);
    ASSERT_TRUE(CutSelection(model)) << "the flag off: the audio again";
    EXPECT_EQ(model.GetLength(), 800);
    EXPECT_EQ(Points().size(), 5u);
}

} // namespace
