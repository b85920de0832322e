#include "EditorModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Frames from .. to - 1 of one channel of a plain copy of source file.
std::vector<std::int32_t> Frames(int file, int channel, std::int64_t from, std::int64_t to)
{
    std::vector<std::int32_t> out;
    for (std::int64_t n = from; n < to; ++n)
        out.push_back(SourceValue(file, channel, n));
    return out;
}

std::vector<std::int32_t> Join(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RefitListener : public WaveEditorModelListener {
public:
    void OnDocumentChanged(bool refit) override { refits.push_back(refit); }
    std::vector<bool> refits;
};

class EditCommandsTest : public EditorModelFixture {};

TEST_F(EditCommandsTest, CutOfBothChannelsTakesMarkersAlong)
{
    Open(model, 1, 1000);
    for (std::int64_t p : {100, 300, 400, 700})
        model.AddMarker(p, MARK_GENERIC, false);
    model.SetSelection(300, 400, SELECT_BOTH);
    ASSERT_TRUE(CutSelection(model));
    EXPECT_EQ(TopText(model), "Cut");
    EXPECT_TRUE(model.modified);
    EXPECT_FALSE(model.HasSelection());
    // The marker at the selection end survives and moves to the start.
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{100, 300, 600}));
    EXPECT_EQ(Render(model.Document())[0], Join(Frames(1, 0, 0, 300), Frames(1, 0, 400, 1000)));
    EXPECT_EQ(GetEditorClipboard().GetLength(), 100);
    EXPECT_EQ(GetEditorClipboard().GetMarkers().GetCount(), 1); // the one at 300

    EXPECT_EQ(UndoEdits(model, 0), 1);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{100, 300, 400, 700}));
    EXPECT_EQ(Render(model.Document()), SourceSamples(1, 1000));
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    EXPECT_EQ(s, 300);
    EXPECT_EQ(e, 400);
    RedoEdits(model, 0);
    EXPECT_TRUE(model.modified);
    EXPECT_EQ(model.GetLength(), 900);
}

TEST_F(EditCommandsTest, CutOfOneChannelLeavesMarkers)
{
    Open(model, 2, 500);
    model.AddMarker(250, MARK_GENERIC, false);
    model.SetSelection(100, 200, SELECT_LEFT);
    ASSERT_TRUE(CutSelection(model));
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{250}));
    const Channels after = Render(model.Document(), 0, 400);
    EXPECT_EQ(after[0], Join(Frames(2, 0, 0, 100), Frames(2, 0, 200, 500)));
    EXPECT_EQ(after[1], Frames(2, 1, 0, 400));
}

TEST_F(EditCommandsTest, TrimKeepsTheSelectionAndItsMarkers)
{
    Open(model, 3, 1000);
    for (std::int64_t p : {50, 250, 600, 999})
        model.AddMarker(p, MARK_GENERIC, false);
    model.SetSelection(200, 600, SELECT_BOTH);
    ASSERT_TRUE(TrimSelection(model));
    EXPECT_EQ(TopText(model), "Trim");
    EXPECT_EQ(model.GetLength(), 400);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{50}));
    EXPECT_EQ(Render(model.Document())[1], Frames(3, 1, 200, 600));
}

TEST_F(EditCommandsTest, EraseSilencesInPlace)
{
    Open(model, 4, 300);
    model.AddMarker(150, MARK_GENERIC, false);
    model.SetSelection(100, 200, SELECT_RIGHT);
    ASSERT_TRUE(EraseSelection(model));
    EXPECT_EQ(TopText(model), "Erase");
    const Channels after = Render(model.Document());
    EXPECT_EQ(after[0], Frames(4, 0, 0, 300));
    EXPECT_EQ(after[1], Join(Join(Frames(4, 1, 0, 100), std::vector<std::int32_t>(100, 0)), Frames(4, 1, 200, 300)));
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{150}));
}

TEST_F(EditCommandsTest, CopyChangesNothingButTheClipboard)
{
    Open(model, 5, 300);
    model.SetSelection(10, 20, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(model));
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    EXPECT_FALSE(model.modified);
    EXPECT_FALSE(model.HasSelection());
    EXPECT_EQ(GetEditorClipboard().GetLength(), 10);
}

TEST_F(EditCommandsTest, PasteOverSelectionAndAtCursor)
{
    Open(model, 6, 1000);
    model.AddMarker(20, MARK_GENERIC, false);
    model.AddMarker(500, MARK_GENERIC, false);
    model.AddMarker(800, MARK_GENERIC, false);
    model.SetSelection(10, 30, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(model));
    // Over 500 .. 600: the marker at 500 goes, the clip's marker lands at 510.
    model.SetSelection(500, 600, SELECT_BOTH);
    ASSERT_TRUE(PasteClipboard(model, false));
    EXPECT_EQ(TopText(model), "Paste");
    EXPECT_EQ(model.GetLength(), 920);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{20, 510, 720}));
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    EXPECT_EQ(s, 500);
    EXPECT_EQ(e, 520);
    EXPECT_EQ(Render(model.Document())[0],
              Join(Join(Frames(6, 0, 0, 500), Frames(6, 0, 10, 30)), Frames(6, 0, 600, 1000)));

    model.ClearSelection();
    model.SetCursorFrame(0);
    ASSERT_TRUE(PasteClipboard(model, false));
    EXPECT_EQ(model.GetLength(), 940);
    EXPECT_FALSE(model.HasSelection());
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{10, 40, 530, 740}));
}

TEST_F(EditCommandsTest, OverwriteReplacesClipLengthAfterTheCursor)
{
    Open(model, 7, 400);
    model.SetSelection(0, 50, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(model));
    model.SetCursorFrame(100);
    ASSERT_TRUE(PasteClipboard(model, true));
    EXPECT_EQ(model.GetLength(), 400);
    EXPECT_EQ(Render(model.Document())[1],
              Join(Join(Frames(7, 1, 0, 100), Frames(7, 1, 0, 50)), Frames(7, 1, 150, 400)));
}

TEST_F(EditCommandsTest, PasteIntoAnEmptyDocumentRefits)
{
    WaveEditorModel source;
    Open(source, 8, 200);
    source.SetSelection(0, 200, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(source));
    model.Document().Reset("", 44100, 16, 2);
    model.PushUndo(IDS_UNDO_CREATE_NEW);
    RefitListener listener;
    model.SetListener(&listener);
    ASSERT_TRUE(PasteClipboard(model, false));
    ASSERT_FALSE(listener.refits.empty());
    EXPECT_TRUE(listener.refits.back());
    EXPECT_EQ(Render(model.Document()), SourceSamples(8, 200));
    model.SetListener(nullptr);
}

TEST_F(EditCommandsTest, RateQuestionCancelledLeavesEverything)
{
    Open(model, 9, 200);
    WaveEditorModel other;
    const std::string path = MakeSource(10, 100);
    other.Document().Reset(path.c_str(), 22050, 16, 2);
    ASSERT_TRUE(other.Document().AppendFileRange(path.c_str(), 100, 22050, 0, 100, 16, 2, true, nullptr));
    other.SelectAll();
    ASSERT_TRUE(CopySelection(other));
    winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDCANCEL;
    });
    EXPECT_FALSE(PasteClipboard(model, false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("pitch will be altered"), std::string::npos);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    EXPECT_EQ(model.GetLength(), 200);
}

TEST_F(EditCommandsTest, RefusedGrowthRemovesNothing)
{
    Open(model, 11, 1000);
    model.SetSelection(0, 600, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(model));
    const std::int64_t previous = EditableSizeLimit();
    // Room for 1500 frames of 16-bit stereo beyond the 10240-byte margin.
    SetEditableSizeLimit(1500 * 4 + 10240);
    model.SetSelection(100, 700, SELECT_BOTH);
    EXPECT_FALSE(PasteClipboard(model, false));
    SetEditableSizeLimit(previous);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(Render(model.Document()), SourceSamples(11, 1000));
    ASSERT_FALSE(messages.empty());
}

TEST_F(EditCommandsTest, TheOpenRecordIsNeverUndone)
{
    Open(model, 12, 300);
    for (int i = 0; i < 3; ++i) {
        model.SetSelection(0, 10, SELECT_BOTH);
        ASSERT_TRUE(CutSelection(model));
    }
    EXPECT_EQ(UndoEdits(model, 10), 1);
    EXPECT_EQ(model.GetLength(), 300);
    EXPECT_EQ(UndoEdits(model, 0), 1);
    EXPECT_EQ(model.GetLength(), 300);
    RedoEdits(model, 1);
    EXPECT_EQ(model.GetLength(), 280);
}

TEST_F(EditCommandsTest, UndoRestoresTheAutomationTrack)
{
    Open(model, 13, 300);
    model.SetSelection(0, 10, SELECT_BOTH);
    model.Automation().InsertPoint(AUTOMATION_VOLUME, 0, {0.5f, 0, 0});
    ASSERT_TRUE(CutSelection(model));
    model.Automation().Clear();
    UndoEdits(model, 0);
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_VOLUME), 1);
}

} // namespace
