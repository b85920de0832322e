// The marker list: rows from the document core's markers, adding, editing,
// deleting and selecting between them, going to a row, the enable rules, the
// picture pane and the split between list and pane.
#include "BarsFixture.h"
#include "ControlHost.h"
#include "DocumentBarEditor.h"
#include "TestPictures.h"

#include "shell/SettingsStore.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ResourceText.h"
#include "resource_bars.h"
#include "shellui/RulerUnits.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Answers the marker edit dialog as the test tells it; no answer cancels.
class TestMarkerBar : public CQVTMarkerListBar {
public:
    std::deque<std::function<void(MarkerEditRequest&)>> answers;
    std::vector<MarkerEditRequest> asked;

protected:
    BOOL AskMarker(MarkerEditRequest& request, CWnd*) override
    {
        asked.push_back(request);
        if (answers.empty())
            return FALSE;
        answers.front()(request);
        answers.pop_front();
        return TRUE;
    }
};

class MarkerListBarTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        HorizontalRulerUnit = {TRUE, FALSE}; // samples
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return answer;
        });
        bar_ = frame_->AddBar<TestMarkerBar>();
        ASSERT_NE(bar_, nullptr);
        frame_->ShowControlBar(bar_, TRUE, FALSE);
        Pump();
    }
    void TearDown() override
    {
        HorizontalRulerUnit = {};
        BarsTest::TearDown();
    }

    CQVTMarkerListCtrl& List() { return bar_->GetList(); }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < List().GetItemCount(); ++row)
            texts.push_back(List().GetItemText(row, column));
        return texts;
    }
    void Select(std::initializer_list<int> rows)
    {
        List().SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // A click on the command's button (whatever state it shows), or the
    // command itself when it has none.
    void Command(UINT id)
    {
        CWnd* button = bar_->GetDlgItem(static_cast<int>(id));
        bar_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), button ? reinterpret_cast<LPARAM>(button->m_hWnd) : 0);
    }
    void Bind()
    {
        editor.GetMarkers()->Add(48000, "Verse", MARK_DIVISION, 0, "", "", nullptr);
        editor.GetMarkers()->Add(96000, "Chorus", MARK_CHAPTER, 0, "", "", nullptr);
        bar_->AttachEditor(&editor);
    }
    BOOL Enabled(UINT id)
    {
        frame_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        return bar_->GetDlgItem(static_cast<int>(id))->IsWindowEnabled();
    }

    DocumentBarEditor editor{441000, 48000};
    TestMarkerBar* bar_ = nullptr;
    std::vector<std::string> boxes;
    int answer = IDOK;
};

TEST_F(MarkerListBarTest, AnEditorWithoutMarkersShowsOnlyTheStartAndEndRows)
{
    EXPECT_EQ(Column(0), (std::vector<std::string>{"-- START --", "--- END ---"}));
    bar_->AttachEditor(&editor);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"-- START --", "--- END ---"}));
    EXPECT_TRUE(List().IsStartRow(0));
    EXPECT_TRUE(List().IsEndRow(1));
    EXPECT_FALSE(List().IsMarkerRow(0));
}

TEST_F(MarkerListBarTest, EveryColumnTitleFitsItsColumnInTheListsFont)
{
    CQVTMarkerListCtrl& list = List();
    CClientDC dc(&list);
    CFont* old = dc.SelectObject(list.GetFont());
    const UINT titles[] = {IDS_MARKER_COL_POSITION, IDS_MARKER_COL_COMMENT, IDS_MARKER_COL_ATTRIBUTE};
    for (int column = 0; column < 3; ++column) {
        const std::string text = LoadResourceText(titles[column]);
        SCOPED_TRACE(text);
        // The header keeps four pixels clear on either side of a title.
        EXPECT_GE(list.GetColumnWidth(column), dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx + 8);
    }
    dc.SelectObject(old);
}

TEST_F(MarkerListBarTest, RowsShowPositionCommentAndKindInTheRulersUnit)
{
    Bind();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"-- START --", "48000", "96000", "--- END ---"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Verse", "Chorus", ""}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"", "Division", "Chapter", ""}));

    bar_->SetShowSamples(FALSE); // time
    bar_->RefreshRowsKeepingSelection();
    EXPECT_EQ(List().GetItemText(1, 0), "01s000.00ms");
    bar_->SetShowBeats(TRUE); // 120 BPM in 4/4: frame 48000 at 48 kHz is beat 3
    bar_->RefreshRowsKeepingSelection();
    EXPECT_EQ(List().GetItemText(1, 0), "1.03.000");
    EXPECT_EQ(List().GetItemText(2, 0), "2.01.000");
}

TEST_F(MarkerListBarTest, AddPutsAMarkerAtTheCursorAndRefusesATakenPosition)
{
    Bind();
    editor.cursor = 72000;
    bar_->answers.push_back([](MarkerEditRequest& r) { r.marker.name = "Bridge"; r.marker.type = MARK_REGION_START; });
    Command(CQVTMarkerListBar::kAdd);
    ASSERT_EQ(bar_->asked.size(), 1u);
    EXPECT_EQ(bar_->asked[0].marker.position, 72000);
    EXPECT_EQ(bar_->asked[0].documentLength, 441000);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Verse", "Bridge", "Chorus", ""}));
    EXPECT_EQ(List().GetItemText(2, 2), "Region Start");
    EXPECT_TRUE(editor.modified);
    EXPECT_EQ(editor.redraws, 1);

    editor.cursor = 48000;
    bar_->answers.push_back([](MarkerEditRequest& r) { r.marker.name = "Again"; });
    Command(CQVTMarkerListBar::kAdd);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("There is already a marker"), std::string::npos);
    EXPECT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(editor.GetMarkers()->GetCount(), 3);
}

TEST_F(MarkerListBarTest, EditingOneMarkersPositionResortsTheListAndSelectsIt)
{
    Bind();
    Select({1});
    bar_->answers.push_back([](MarkerEditRequest& r) { r.marker.position = 120000; });
    Command(CQVTMarkerListBar::kEdit);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Chorus", "Verse", ""}));
    EXPECT_EQ(List().GetSelectedRows(), std::vector<int>{2});

    Select({1});
    bar_->answers.push_back([](MarkerEditRequest& r) { r.marker.name = "Hook"; });
    Command(CQVTMarkerListBar::kEdit);
    EXPECT_EQ(List().GetItemText(1, 1), "Hook");
    EXPECT_EQ(editor.GetMarkers()->At(0)->name, "Hook");
}

// Moving a marker onto another one would drop it: the move is refused.
TEST_F(MarkerListBarTest, MovingAMarkerOntoAnotherOneKeepsBoth)
{
    Bind();
    Select({1});
    bar_->answers.push_back([](MarkerEditRequest& r) { r.marker.position = 96000; });
    Command(CQVTMarkerListBar::kEdit);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("There is already a marker"), std::string::npos);
    ASSERT_EQ(editor.GetMarkers()->GetCount(), 2);
    EXPECT_EQ(editor.GetMarkers()->At(0)->position, 48000);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Verse", "Chorus", ""}));
}

TEST_F(MarkerListBarTest, EditingSeveralMarkersChangesKindsAndTextsButNotNames)
{
    Bind();
    Select({1, 2});
    bar_->answers.push_back([](MarkerEditRequest& r) {
        EXPECT_TRUE(r.multiMarker);
        r.marker.name = "Ignored";
        r.marker.type = MARK_REGION_END;
        r.marker.firstText = "title";
    });
    Command(CQVTMarkerListBar::kEdit);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Verse", "Chorus", ""}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"", "Region End", "Region End", ""}));
    EXPECT_EQ(editor.GetMarkers()->At(1)->firstText, "title");

    Select({0});
    Command(CQVTMarkerListBar::kEdit);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.back().find("No marker is selected."), std::string::npos);
}

TEST_F(MarkerListBarTest, DeleteAsksAndRemovesOnlyMarkerRows)
{
    Bind();
    Select({0, 3}); // the start and end rows only: asked, nothing goes
    Command(CQVTMarkerListBar::kDelete);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(editor.GetMarkers()->GetCount(), 2);
    EXPECT_EQ(editor.redraws, 1);

    answer = IDCANCEL;
    Select({1});
    Command(CQVTMarkerListBar::kDelete);
    EXPECT_EQ(editor.GetMarkers()->GetCount(), 2);

    answer = IDOK;
    Select({0, 1, 2});
    Command(CQVTMarkerListBar::kDelete);
    EXPECT_EQ(editor.GetMarkers()->GetCount(), 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"-- START --", "--- END ---"}));
    EXPECT_TRUE(editor.modified);
}

TEST_F(MarkerListBarTest, SelectTakesTheRangeBetweenTheFirstAndLastSelectedRows)
{
    Bind();
    Select({0, 1});
    Command(CQVTMarkerListBar::kSelect);
    EXPECT_EQ(editor.selection, (std::pair<LONGLONG, LONGLONG>(0, 48000)));
    Select({1, 3});
    Command(CQVTMarkerListBar::kSelect);
    EXPECT_EQ(editor.selection, (std::pair<LONGLONG, LONGLONG>(48000, 441000)));
    Select({2});
    Command(CQVTMarkerListBar::kSelect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("more than one marker"), std::string::npos);
}

TEST_F(MarkerListBarTest, GoingToARowMovesTheCursorUnlessTheEditorHasASelection)
{
    Bind();
    Select({2});
    List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 40));
    Command(CQVTMarkerListBar::kGoTo);
    EXPECT_EQ(editor.cursor, 96000);
    Select({3});
    editor.playing = TRUE;
    Command(CQVTMarkerListBar::kGoTo);
    EXPECT_EQ(editor.cursor, 441000);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"stop", "play"}));

    editor.selection = std::make_pair<LONGLONG, LONGLONG>(10, 20);
    Select({0});
    Command(CQVTMarkerListBar::kGoTo);
    EXPECT_EQ(editor.cursor, 441000);
}

TEST_F(MarkerListBarTest, TheButtonsFollowTheSelectionTheEditorAndItsDocument)
{
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kAdd)); // no editor
    EXPECT_TRUE(Enabled(CQVTMarkerListBar::kPictureToggle));
    Bind();
    EXPECT_TRUE(Enabled(CQVTMarkerListBar::kAdd));
    Select({0});
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kEdit));
    Select({1});
    EXPECT_TRUE(Enabled(CQVTMarkerListBar::kDelete));
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kSelect));
    Select({0, 1});
    EXPECT_TRUE(Enabled(CQVTMarkerListBar::kSelect));
    editor.recording = TRUE;
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kAdd));
    editor.recording = FALSE;
    editor.dsd = TRUE;
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kAdd));
    EXPECT_FALSE(Enabled(CQVTMarkerListBar::kSelect));
}

TEST_F(MarkerListBarTest, ThePictureOfTheSelectedChapterShowsInThePane)
{
    Bind();
    const std::vector<unsigned char> picture = MakePng(30, 20, juce::Colours::red);
    CMarkerImageRef image;
    image.SetBytes(picture.data(), picture.size());
    editor.GetMarkers()->SetPicture(1, image);
    auto& toggle = *bar_->GetDlgItem(CQVTMarkerListBar::kPictureToggle);
    EXPECT_EQ(TextOf(toggle), bar_->IsPictureShown() ? "Pic OFF" : "Pic ON");
    if (!bar_->IsPictureShown())
        Command(CQVTMarkerListBar::kPictureToggle);
    EXPECT_EQ(TextOf(toggle), "Pic OFF");
    Select({2});
    EXPECT_EQ(bar_->GetPicturePane().GetImageSize(), CSize(30, 20));
    Select({1});
    EXPECT_FALSE(bar_->GetPicturePane().HasImage());
    Select({2});
    Command(CQVTMarkerListBar::kPictureToggle); // hidden: no picture
    EXPECT_FALSE(bar_->GetPicturePane().HasImage());
    EXPECT_EQ(TextOf(toggle), "Pic ON");
}

TEST_F(MarkerListBarTest, TheSplitLeavesRoomForListAndPicture)
{
    EXPECT_DOUBLE_EQ(ClampMarkerSplitRate(0.95, 200), 0.8);
    EXPECT_DOUBLE_EQ(ClampMarkerSplitRate(0.3, 200), 0.405);
    EXPECT_DOUBLE_EQ(ClampMarkerSplitRate(0.6, 200), 0.6);
}

TEST_F(MarkerListBarTest, ThePictureFlagAndSplitAreSavedWhenTheBarGoes)
{
    if (!bar_->IsPictureShown())
        Command(CQVTMarkerListBar::kPictureToggle);
    bar_->DestroyWindow();
    EXPECT_EQ(ReadIntSetting("Markerlist_Setting", "MarklistPictureDsp", 0, kSettingsFileName, TRUE), 1);
    const std::string rate =
        ReadStringSettingCString("Markerlist_Setting", "MarklistSplitRate", "", kSettingsFileName, TRUE);
    EXPECT_EQ(rate.find('.'), 1u) << rate;
    EXPECT_EQ(rate.size(), 8u) << rate; // "%f"
}

} // namespace
