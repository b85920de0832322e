// The undo history: rows from the document core's undo stack, what a click
// on each kind of row undoes or redoes, scrolling and the busy editor.
#include "BarsFixture.h"
#include "DocumentBarEditor.h"

#include "shellui/UndoHistoryBar.h"

#include <gtest/gtest.h>

namespace {

using Kind = CQVTUNDOHistoryWnd::RowKind;

class UndoHistoryBarTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        history_ = new CQVTUNDOHistoryWnd;
        ASSERT_TRUE(history_->CreateHistory(frame_, CRect(0, 0, 240, 200), nullptr));
    }
    void TearDown() override
    {
        history_->DestroyWindow();
        delete history_;
        BarsTest::TearDown();
    }

    void Resize(int height)
    {
        history_->MoveWindow(0, 0, 240, height);
        history_->UpdateWindow();
    }
    void Paint() { history_->UpdateWindow(); }
    LPARAM AtRow(int visibleRow) const { return MAKELPARAM(20, 5 + 18 * visibleRow + 9); }
    void Click(int visibleRow)
    {
        history_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(visibleRow));
        history_->SendMessage(WM_LBUTTONUP, 0, AtRow(visibleRow));
    }
    // What a real editor does after an undo or a redo.
    void EditorRefreshes()
    {
        history_->Refresh();
        Paint();
    }

    CQVTUNDOHistoryWnd* history_ = nullptr;
};

TEST_F(UndoHistoryBarTest, TheBarHoldsTheHistoryWindowFillingIt)
{
    auto* bar = frame_->AddBar<CQVTHistoryListBar>();
    ASSERT_NE(bar, nullptr);
    frame_->ShowControlBar(bar, TRUE, FALSE);
    Pump();
    CQVTUNDOHistoryWnd& inside = bar->GetHistoryWnd();
    EXPECT_EQ(inside.GetDlgCtrlID(), 33079);
    EXPECT_EQ(inside.GetEditor(), nullptr);
    CRect barClient, historyRect;
    bar->GetClientRect(&barClient);
    inside.GetClientRect(&historyRect);
    EXPECT_EQ(historyRect.Size(), barClient.Size());
}

TEST_F(UndoHistoryBarTest, RowsShowTheEditsOldestFirstAndTheNewestAsCurrent)
{
    DocumentBarEditor editor;
    editor.Edit("Cut");
    editor.Edit("Paste");
    editor.Edit("Fade In");
    history_->Bind(&editor);
    Resize(200);
    EXPECT_EQ(history_->TextOf(0), "Cut");
    EXPECT_EQ(history_->TextOf(2), "Fade In");
    EXPECT_EQ(history_->KindOf(0), Kind::Done);
    EXPECT_EQ(history_->KindOf(2), Kind::Current);
    EXPECT_EQ(history_->KindOf(3), Kind::Empty);

    Click(0); // two steps back
    EXPECT_EQ(editor.calls, std::vector<std::string>{"undo 1"});
    EditorRefreshes();
    EXPECT_EQ(history_->KindOf(0), Kind::Current);
    EXPECT_EQ(history_->KindOf(1), Kind::Undone);
    EXPECT_EQ(history_->KindOf(2), Kind::Undone);
    EXPECT_EQ(history_->TextOf(1), "Paste");

    Click(2); // redoes both
    EXPECT_EQ(editor.calls.back(), "redo 1");
    EditorRefreshes();
    EXPECT_EQ(history_->KindOf(2), Kind::Current);

    Click(2); // the current row changes nothing
    Click(5); // nor does an empty one
    EXPECT_EQ(editor.calls.size(), 2u);
}

TEST_F(UndoHistoryBarTest, TheRowsPaintInTheirKindsColours)
{
    DocumentBarEditor editor;
    editor.Edit("Cut");
    editor.Edit("Paste");
    editor.UndoTo(0);
    history_->Bind(&editor);
    Resize(100);
    const juce::Image image = winui::RenderWindow(history_->m_hWnd);
    const auto at = [&](int visibleRow) {
        const CRect box = history_->RowBox(visibleRow);
        return image.getPixelAt(box.right - 3, box.top + 3).withAlpha(1.0f);
    };
    EXPECT_EQ(at(0), juce::Colour(0, 128, 255)); // current
    EXPECT_EQ(at(1), juce::Colour(192, 192, 192)); // undone
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(at(3), juce::Colour(GetRValue(face), GetGValue(face), GetBValue(face))); // empty
    EXPECT_EQ(image.getPixelAt(5, 5).withAlpha(1.0f), juce::Colour(128, 128, 128)); // the box's line
}

TEST_F(UndoHistoryBarTest, ABusyEditorTakesNoClicksAndADragLosesItsHighlight)
{
    DocumentBarEditor editor;
    editor.Edit("Cut");
    editor.Edit("Paste");
    history_->Bind(&editor);
    Resize(200);
    history_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(0));
    EXPECT_EQ(history_->GetPressedRow(), 0);
    editor.playing = TRUE;
    history_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, AtRow(0));
    EXPECT_EQ(history_->GetPressedRow(), -1);
    history_->SendMessage(WM_LBUTTONUP, 0, AtRow(0));
    history_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(0));
    history_->SendMessage(WM_LBUTTONUP, 0, AtRow(0));
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(UndoHistoryBarTest, ANewEditBelowTheViewScrollsItToTheLastVisibleRow)
{
    DocumentBarEditor editor;
    for (int i = 0; i < 4; ++i)
        editor.Edit("Edit");
    history_->Bind(&editor);
    Resize(10 + 18 * 3); // three visible rows
    EXPECT_EQ(history_->GetVisibleRows(), 3);
    EXPECT_EQ(history_->GetFirstVisibleRow(), 1);
    for (int i = 0; i < 3; ++i)
        editor.Edit("Edit");
    history_->Refresh();
    Paint();
    EXPECT_EQ(history_->GetFirstVisibleRow(), 4); // rows 4..6, the current one last

    // Releasing in the margin of the scrolled list changes nothing.
    history_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, AtRow(0));
    history_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 10));
    EXPECT_TRUE(editor.calls.empty());

    history_->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(history_->GetFirstVisibleRow(), 0);
    history_->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(history_->GetFirstVisibleRow(), 3);
    history_->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(history_->GetFirstVisibleRow(), 4);
    history_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(history_->GetFirstVisibleRow(), 4);
}

TEST_F(UndoHistoryBarTest, AWindowShorterThanOneRowShowsNone)
{
    Resize(27);
    EXPECT_EQ(history_->GetVisibleRows(), 0);
    Resize(28);
    EXPECT_EQ(history_->GetVisibleRows(), 1);
}

TEST_F(UndoHistoryBarTest, WithoutAnEditorEveryRowIsEmpty)
{
    history_->Bind(nullptr);
    Resize(100);
    EXPECT_EQ(history_->KindOf(0), Kind::Empty);
    Click(0);
    EXPECT_EQ(history_->GetPressedRow(), -1);
}

} // namespace
