// While the envelope edit flag is set the audio commands leave the document
// alone; the lane's (real) envelope editor edits the track behind undo
// records named by the lane, which undo restores.
#include "EditorModelFixture.h"
#include "editor/DocumentCommands.h"
#include "editor/EnvelopeUndo.h"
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
};

TEST_F(EnvelopeCommandsTest, TheAudioCommandsStandAsideForTheLane)
{
    model.envelopeEditing = true;
    GetEditorClipboard().Copy(model.Document(), nullptr, false, 0, 100, 2);
    const int records = model.Undo().GetUndoCount();
    EXPECT_FALSE(CutSelection(model));
    EXPECT_FALSE(TrimSelection(model));
    EXPECT_FALSE(EraseSelection(model));
    EXPECT_FALSE(PasteClipboard(model, false));
    EXPECT_FALSE(CopySelection(model));
    EXPECT_EQ(model.GetLength(), 1000);
    EXPECT_EQ(model.Undo().GetUndoCount(), records);
    EXPECT_EQ(Render(model.Document()), SourceSamples(1, 1000));
    EXPECT_TRUE(model.HasSelection()) << "not even the selection changes";

    model.envelopeEditing = false;
    ASSERT_TRUE(CutSelection(model)) << "the flag off: the audio again";
    EXPECT_EQ(model.GetLength(), 800);
    EXPECT_EQ(Points().size(), 5u);
}

TEST_F(EnvelopeCommandsTest, LaneEditsAreUndoneWithTheirLaneNames)
{
    editor.SelectFrameRange(350, 650);
    editor.Cut();
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 200, 800}));
    EXPECT_EQ(TopText(model), "Cut Volume");
    model.SetCursorFrame(900);
    editor.Paste(model.GetCursorFrame());
    EXPECT_EQ(TopText(model), "Paste Volume");
    editor.SelectFrameRange(150, 250);
    editor.Erase();
    EXPECT_EQ(TopText(model), "Erase Volume");
    EXPECT_EQ(model.GetLength(), 1000) << "the audio stays";

    UndoEdits(model, 2);
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 200, 400, 600, 800})) << "the records carry the track";
    RedoEdits(model, 0);
    EXPECT_EQ(Points(), (std::vector<std::int64_t>{0, 200, 800}));
}

} // namespace
