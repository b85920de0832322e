// The five tool bars: their buttons and images, commands and greying, the
// edit bar's image switch, the marker bar's press commands and the playback
// bar's press-and-hold.
#include "BarsFixture.h"
#include "resource_mainframe.h"
#include "shellui/ToolBars.h"

#include <string>

namespace {

using ToolBarsTest = BarsTest;

std::vector<UINT> ButtonIds(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

int ImageCount(HIMAGELIST list)
{
    return list ? ImageList_GetImageCount(list) : -1;
}

int NonSeparators(const std::vector<UINT>& ids)
{
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](UINT id) { return id != 0; }));
}

template <typename Bar>
void ExpectBar(BarsFrame& frame, UINT barId, const std::vector<UINT>& buttons)
{
    Bar* bar = frame.AddBar<Bar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), static_cast<int>(barId));
    EXPECT_EQ(ButtonIds(*bar), buttons);
    // Every button has its picture in both strips, 18 x 17 each.
    CToolBarCtrl& ctrl = bar->GetToolBarCtrl();
    EXPECT_GE(ImageCount(ctrl.GetImageList()), NonSeparators(buttons)) << barId;
    EXPECT_EQ(ImageCount(ctrl.GetDisabledImageList()), ImageCount(ctrl.GetImageList())) << barId;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(ctrl.GetImageList(), &cx, &cy);
    EXPECT_EQ(cx, 18);
    EXPECT_EQ(cy, 17);
    CRect button;
    bar->GetItemRect(0, &button);
    EXPECT_EQ(button.Size(), CSize(25, 23));
    EXPECT_TRUE(bar->GetStyle() & TBSTYLE_FLAT);
    EXPECT_TRUE(bar->GetBarStyle() & CBRS_GRIPPER);
    EXPECT_TRUE(bar->GetBarStyle() & CBRS_TOOLTIPS);
}

TEST_F(ToolBarsTest, EachBarHasItsButtonsAndImages)
{
    ExpectBar<CQVTMainToolBar>(*frame_, 128, {32771, 32772, 32773, 32774, 0, 32781, 0, 33099, 32786});
    ExpectBar<CQVTWaveEditToolBar>(*frame_, 130,
                                   {32801, 32802, 32803, 0,     32811, 32812, 32813, 32814, 32815,
                                    32816, 0,     32831, 32832, 0,     32876, 32872, 0,     32891,
                                    32892, 32894, 32895, 0,     32898, 32899, 32900});
    ExpectBar<CQVTWavePlayToolBar>(*frame_, 131, {32931, 32937, 32938, 32939, 0, 32933, 32934, 0, 32935, 32940});
    ExpectBar<CQVTWaveProcessToolBar>(*frame_, 132, {32961, 32962, 32963, 32964, 32966, 33093});
    ExpectBar<CQVTMarkerToolBar>(*frame_, 133, {32841, 33092, 0, 32842, 32843, 32844, 32845, 32847});
}

TEST_F(ToolBarsTest, TheJapaneseMainBarEndsWithContextHelp)
{
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    CQVTMainToolBar* bar = frame_->AddBar<CQVTMainToolBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetCount(), 10);
    EXPECT_EQ(bar->GetItemID(9), 57669u);
    // Its tool tip comes from the Japanese prompts.
    EXPECT_EQ(CControlBar::GetToolTipText(57669).str(), "状況依存ヘルプ");
}

TEST_F(ToolBarsTest, AClickSendsTheCommandAndUnhandledCommandsAreGreyed)
{
    frame_->handled = {IDM_FILE_NEW};
    CQVTMainToolBar* bar = frame_->AddBar<CQVTMainToolBar>();
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar->GetToolBarCtrl().IsButtonEnabled(IDM_FILE_NEW));
    EXPECT_FALSE(bar->GetToolBarCtrl().IsButtonEnabled(IDM_FILE_OPEN));

    Click(*bar, bar->CommandToIndex(IDM_FILE_OPEN)); // greyed: nothing
    Click(*bar, bar->CommandToIndex(IDM_FILE_NEW));
    Pump();
    EXPECT_EQ(frame_->commands, std::vector<UINT>{IDM_FILE_NEW});
}

TEST_F(ToolBarsTest, TheEditBarSwitchesItsNormalImages)
{
    CQVTWaveEditToolBar* bar = frame_->AddBar<CQVTWaveEditToolBar>();
    ASSERT_NE(bar, nullptr);
    frame_->handled = {IDM_CURSOR_EDIT};
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CRect cursor;
    bar->GetItemRect(bar->CommandToIndex(IDM_CURSOR_EDIT), &cursor);
    const juce::Rectangle<int> area(cursor.left, cursor.top, cursor.Width(), cursor.Height());
    const juce::Image standard = winui::RenderWindow(bar->m_hWnd).getClippedImage(area);

    bar->UseAlternateImages();
    const juce::Image alternate = winui::RenderWindow(bar->m_hWnd).getClippedImage(area);
    bar->UseStandardImages();
    const juce::Image back = winui::RenderWindow(bar->m_hWnd).getClippedImage(area);

    auto same = [](const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    EXPECT_FALSE(same(standard, alternate));
    EXPECT_TRUE(same(standard, back));
}

TEST_F(ToolBarsTest, TheMarkerButtonsAddTheirMarkerOnThePress)
{
    frame_->handled = {IDM_MARKER_ADD, IDM_MARKER_ADD_DIVISION, IDM_MARKER_ADD_BUTTON, IDM_MARKER_ADD_DIVISION_BUTTON,
                       IDM_MARKER_NEXT};
    CQVTMarkerToolBar* bar = frame_->AddBar<CQVTMarkerToolBar>();
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);

    const struct {
        UINT button;
        std::vector<UINT> onPress;
        std::vector<UINT> onRelease;
    } cases[] = {
        {IDM_MARKER_ADD_BUTTON, {IDM_MARKER_ADD}, {IDM_MARKER_ADD_BUTTON}},
        {IDM_MARKER_ADD_DIVISION_BUTTON, {IDM_MARKER_ADD_DIVISION}, {IDM_MARKER_ADD_DIVISION_BUTTON}},
        {IDM_MARKER_NEXT, {}, {IDM_MARKER_NEXT}},
    };
    for (const auto& c : cases) {
        frame_->commands.clear();
        const LPARAM at = ButtonPoint(*bar, bar->CommandToIndex(c.button));
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        Pump();
        EXPECT_EQ(frame_->commands, c.onPress) << c.button;
        frame_->commands.clear();
        bar->SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
        EXPECT_EQ(frame_->commands, c.onRelease) << c.button;
    }
}

// The active editor and the audio controller as the playback bar sees them.
class FakeHold : public PlaybackHoldTarget {
public:
    bool editor = true;
    bool playing = false;
    bool dsd = false;
    bool busy = false;
    double rate = 1.5;
    std::vector<double> rates;  // every rate set
    std::vector<int> cursorMoves;
    int stops = 0;
    int restarts = 0;
    bool fromToolBar = false;
    std::vector<bool> fromToolBarChanges;

    bool HasActiveEditor() override { return editor; }
    bool IsEditorPlaying() override { return playing; }
    bool IsNativeDsd() override { return dsd; }
    bool IsPlayerBusy() override { return busy; }
    double GetRateScale() override { return rate; }
    void SetRateScale(double r) override
    {
        rate = r;
        rates.push_back(r);
    }
    void StopEditor() override
    {
        ++stops;
        playing = false;
        busy = false;
    }
    void MoveCursorByPixels(int pixels) override { cursorMoves.push_back(pixels); }
    void StartPlayback() override { ++restarts; }
    void SetFromToolBar(bool set) override
    {
        fromToolBar = set;
        fromToolBarChanges.push_back(set);
    }
};

class PlayHoldTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        previous_ = SetPlaybackHoldTarget(&hold_);
        frame_->handled = {IDM_PLAY_REWIND, IDM_PLAY_FAST_FORWARD, IDM_PLAY_STEP_LEFT, IDM_PLAY_STEP_RIGHT,
                           IDM_PLAY_STOP,   IDM_PLAY_REWIND_BUTTON, IDM_PLAY_FORWARD_BUTTON};
        bar_ = frame_->AddBar<CQVTWavePlayToolBar>();
        ASSERT_NE(bar_, nullptr);
        bar_->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
    void TearDown() override
    {
        SetPlaybackHoldTarget(previous_);
        BarsTest::TearDown();
    }

    // The repeat timer is driven by hand: its window timer is stopped at once.
    void Press(UINT button)
    {
        bar_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint(*bar_, Index(button)));
        if (bar_->RunningRepeatTimer() != 0)
            bar_->KillTimer(bar_->RunningRepeatTimer());
    }
    void Release(UINT button) { bar_->SendMessage(WM_LBUTTONUP, 0, ButtonPoint(*bar_, Index(button))); }
    // Ticks of the running repeat timer, as the timer would send them.
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            bar_->SendMessage(WM_TIMER, bar_->RunningRepeatTimer(), 0);
        Pump();
    }
    int Index(UINT button) { return bar_->CommandToIndex(button); }

    FakeHold hold_;
    PlaybackHoldTarget* previous_ = nullptr;
    CQVTWavePlayToolBar* bar_ = nullptr;
};

TEST_F(PlayHoldTest, HoldingWhileNothingPlaysStepsTheCursorEachTick)
{
    const struct {
        UINT button;
        bool shift;
        UINT step;
    } cases[] = {
        {IDM_PLAY_REWIND_BUTTON, false, IDM_PLAY_REWIND},
        {IDM_PLAY_REWIND_BUTTON, true, IDM_PLAY_STEP_LEFT},
        {IDM_PLAY_FORWARD_BUTTON, false, IDM_PLAY_FAST_FORWARD},
        {IDM_PLAY_FORWARD_BUTTON, true, IDM_PLAY_STEP_RIGHT},
    };
    for (const auto& c : cases) {
        winui::SetSimulatedKeyState(VK_SHIFT, c.shift);
        frame_->commands.clear();
        Press(c.button);
        EXPECT_EQ(bar_->RunningRepeatTimer(), c.button);
        Tick(3);
        EXPECT_EQ(frame_->commands, std::vector<UINT>(3, c.step)) << c.button << " shift " << c.shift;
        frame_->commands.clear();
        Release(c.button);
        Pump();
        EXPECT_EQ(bar_->RunningRepeatTimer(), 0u);
        // The release sends the button's own command, nothing more.
        EXPECT_EQ(frame_->commands, std::vector<UINT>{c.button});
    }
    EXPECT_TRUE(hold_.rates.empty());
}

TEST_F(PlayHoldTest, TheRepeatTimerRunsEveryFiftyMilliseconds)
{
    EXPECT_EQ(CQVTWavePlayToolBar::HoldPeriodMs, 50u);
    bar_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint(*bar_, Index(IDM_PLAY_REWIND_BUTTON)));
    EXPECT_TRUE(winui::PumpUntil([&] { return frame_->commands.size() >= 2; }, 2000));
    Release(IDM_PLAY_REWIND_BUTTON);
    EXPECT_EQ(frame_->commands[0], static_cast<UINT>(IDM_PLAY_REWIND));
}

TEST_F(PlayHoldTest, HoldingDuringPlaybackChangesTheRateUntilTheRelease)
{
    const struct {
        UINT button;
        bool shift;
        double pressRate;
        double heldRate;
    } cases[] = {
        {IDM_PLAY_FORWARD_BUTTON, false, 0.33, 0.33},
        {IDM_PLAY_FORWARD_BUTTON, true, 0.33, 0.125},
        {IDM_PLAY_REWIND_BUTTON, false, -0.33, -0.33},
        {IDM_PLAY_REWIND_BUTTON, true, -0.33, -0.125},
    };
    for (const auto& c : cases) {
        hold_ = FakeHold();
        hold_.playing = hold_.busy = true;
        winui::SetSimulatedKeyState(VK_SHIFT, c.shift);
        Press(c.button);
        ASSERT_EQ(hold_.rates.size(), 1u);
        EXPECT_DOUBLE_EQ(hold_.rates[0], c.pressRate);
        Tick(2);
        ASSERT_EQ(hold_.rates.size(), 3u);
        EXPECT_DOUBLE_EQ(hold_.rates[2], c.heldRate) << c.button << " shift " << c.shift;
        Release(c.button);
        EXPECT_DOUBLE_EQ(hold_.rate, 1.5); // the rate from before the press
        EXPECT_TRUE(frame_->commands.empty() || frame_->commands.back() == c.button);
        EXPECT_EQ(hold_.stops, 0);
        frame_->commands.clear();
    }
}

TEST_F(PlayHoldTest, HoldingDuringNativeDsdPlaybackMovesTheCursorAndRestarts)
{
    for (bool shift : {false, true}) {
        hold_ = FakeHold();
        hold_.playing = hold_.busy = hold_.dsd = true;
        winui::SetSimulatedKeyState(VK_SHIFT, shift);
        Press(IDM_PLAY_FORWARD_BUTTON);
        EXPECT_EQ(hold_.stops, 1);
        EXPECT_TRUE(hold_.rates.empty());
        Tick(2);
        EXPECT_EQ(hold_.cursorMoves, std::vector<int>(2, shift ? 16 : 4));
        EXPECT_TRUE(frame_->commands.empty()); // no stepping commands: it was playing
        Release(IDM_PLAY_FORWARD_BUTTON);
        EXPECT_EQ(hold_.restarts, 1);
        EXPECT_DOUBLE_EQ(hold_.rate, 1.5);
        frame_->commands.clear();
    }
    // Rewind moves the other way.
    hold_ = FakeHold();
    hold_.playing = hold_.busy = hold_.dsd = true;
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    Press(IDM_PLAY_REWIND_BUTTON);
    Tick(1);
    EXPECT_EQ(hold_.cursorMoves, std::vector<int>{-4});
    Release(IDM_PLAY_REWIND_BUTTON);
}

TEST_F(PlayHoldTest, AnotherRunningOperationIsStoppedAtThePress)
{
    hold_.busy = true; // busy, but this editor does not play
    Press(IDM_PLAY_FORWARD_BUTTON);
    Pump();
    EXPECT_EQ(frame_->commands, std::vector<UINT>{IDM_PLAY_STOP});
    EXPECT_TRUE(hold_.rates.empty());
    Release(IDM_PLAY_FORWARD_BUTTON);
}

TEST_F(PlayHoldTest, WithoutAnEditorOrOffTheHoldButtonsNothingRepeats)
{
    hold_.editor = false;
    Press(IDM_PLAY_REWIND_BUTTON);
    EXPECT_EQ(bar_->RunningRepeatTimer(), 0u);
    Release(IDM_PLAY_REWIND_BUTTON);

    hold_.editor = true;
    frame_->handled.insert(IDM_PLAY_PLAY);
    bar_->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    Press(IDM_PLAY_PLAY);
    EXPECT_EQ(bar_->RunningRepeatTimer(), 0u);
    // The release of any button is marked as coming from the tool bar.
    Release(IDM_PLAY_PLAY);
    EXPECT_EQ(hold_.fromToolBarChanges, (std::vector<bool>{true, false}));
}

} // namespace
