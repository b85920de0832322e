// The progress router, the plain progress dialog and the wait dialog.
#include "shellui/CapacityText.h"
#include "shellui/ProgressDialogs.h"
#include "shellui/ProgressRouter.h"
#include "shellui/StatusProgress.h"

#include "resource_shell_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingPane : public StatusProgressPane {
public:
    std::vector<std::string> calls;
    void Begin(LONGLONG low, LONGLONG high, int style, const std::string& caption) override
    {
        calls.push_back("begin " + std::to_string(low) + ".." + std::to_string(high) + " " + std::to_string(style) +
                        " " + caption);
    }
    void SetPos(LONGLONG pos) override { calls.push_back("pos " + std::to_string(pos)); }
    void End() override { calls.push_back("end"); }
};

class ProgressRouterTest : public ::testing::Test {
protected:
    void SetUp() override { SetStatusProgressPane(&pane); }
    void TearDown() override
    {
        EndProgress();
        EndProgress();
        SetStatusProgressPane(nullptr);
    }
    RecordingPane pane;
};

TEST_F(ProgressRouterTest, TheStatusPaneStartsWithTheTotalMovesAndEnds)
{
    SetProgressPos(5); // before any BeginProgress: nothing
    EXPECT_TRUE(BeginProgress(IDS_CONVERTING_AUDIO));
    EXPECT_TRUE(pane.calls.empty()); // nothing shows before the total
    SetProgressTotal(5000000000LL, TRUE);
    SetProgressPos(2500000000LL);
    EndProgress();
    SetProgressPos(7); // after the end: nothing
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"begin 0..5000000000 1 Converting audio file...",
                                                    "pos 2500000000", "end"}));
}

BOOL StopAtHalf(LONGLONG position, LONGLONG total, void* object)
{
    static_cast<std::vector<LONGLONG>*>(object)->push_back(position);
    return position * 2 < total;
}

int AskToStop(void* manager)
{
    return ++*static_cast<int*>(manager);
}

TEST_F(ProgressRouterTest, InstalledCallbacksTakeTheTotalAndAnswerForTheOperation)
{
    EXPECT_TRUE(CallProgressCallback(1)); // none installed: go on
    std::vector<LONGLONG> seen;
    int stops = 0;
    BeginProgress(IDS_CONVERTING_AUDIO);
    SetProgressCallbacks(&StopAtHalf, &seen, &AskToStop, &stops);
    SetProgressTotal(100, FALSE);
    ASSERT_NE(CurrentProgressCallbacks(), nullptr);
    EXPECT_EQ(CurrentProgressCallbacks()->total, 100);
    EXPECT_TRUE(pane.calls.empty()); // flag 0: no status pane
    EXPECT_TRUE(CallProgressCallback(10));
    EXPECT_FALSE(CallProgressCallback(50));
    CallProgressUpdate();
    EXPECT_EQ(CurrentProgressCallbacks()->lastUpdateResult, 1);
    EXPECT_EQ(seen, (std::vector<LONGLONG>{10, 50}));
    EndProgress(); // drops the callbacks and, with flag 0, leaves the pane alone
    EXPECT_EQ(CurrentProgressCallbacks(), nullptr);
    EXPECT_TRUE(pane.calls.empty());

    // With the flag set the pane starts too, and the one EndProgress ends both.
    SetProgressCallbacks(&StopAtHalf, &seen, nullptr, nullptr);
    SetProgressTotal(8, TRUE);
    EndProgress();
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"begin 0..8 1 Converting audio file...", "end"}));
}

TEST(ProgressDialogTest, PercentagesWrapAndShowOnlyWhenTheyChange)
{
    struct Case {
        int p, low, high, percent;
    } cases[] = {{50, 0, 100, 50}, {100, 0, 100, 100}, {0, 0, 100, 0}, {150, 0, 100, 50},
                 {-10, 0, 100, 100}, {75, 50, 100, 50}, {3, 4, 4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgressDialogPercent(c.p, c.low, c.high), c.percent) << c.p << " " << c.low << ".." << c.high;

    CWnd owner;
    owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&owner));
        EXPECT_FALSE(owner.IsWindowEnabled());
        std::string caption, text;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Converting audio file...");
        EXPECT_EQ(dialog.SetPos(50), 0);
        dialog.GetDlgItemText(IDC_PROGRESS_PERCENT, text);
        EXPECT_EQ(text, "50%");
        EXPECT_EQ(dialog.OffsetPos(50), 50);
        dialog.GetDlgItemText(IDC_PROGRESS_PERCENT, text);
        EXPECT_EQ(text, "100%");
        dialog.SendMessage(WM_COMMAND, IDCANCEL); // Escape does nothing
        EXPECT_NE(dialog.m_hWnd, nullptr);
    }
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

// A wait dialog on a clock the test turns.
class TimedWaitDlg : public CQVTWaitDlg {
public:
    using CQVTWaitDlg::CQVTWaitDlg;
    DWORD now = 1000;

protected:
    DWORD Now() const override { return now; }
};

std::string PercentText(CWnd& dialog)
{
    std::string text;
    dialog.GetDlgItemText(IDC_WAIT_PERCENT, text);
    return text;
}

TEST(WaitDialogTest, PercentClampsAndWritesOnlyChanges)
{
    CQVTWaitDlg dialog(static_cast<LPCSTR>(nullptr), nullptr, nullptr, FALSE);
    ASSERT_NE(dialog.m_hWnd, nullptr);
    std::string caption, text;
    dialog.GetWindowText(caption);
    dialog.GetDlgItemText(IDC_WAIT_TEXT, text);
    EXPECT_EQ(caption, "Working");
    EXPECT_EQ(text, "Click Cancel to cancel the operation");
    EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());

    EXPECT_TRUE(dialog.SetPercent(150));
    EXPECT_EQ(PercentText(dialog), " 100 %");
    EXPECT_FALSE(dialog.SetPercent(100));
    EXPECT_TRUE(dialog.SetPercent(-4));
    EXPECT_EQ(PercentText(dialog), "  0 %");
    dialog.Close();
    EXPECT_FALSE(dialog.SetPercentSafe(30)); // gone: nothing
}

TEST(WaitDialogTest, CancelSetsTheFlagAndEnablesTheMainWindowAgain)
{
    TimedWaitDlg dialog(IDS_PRODUCT_NAME, 4242, nullptr, TRUE);
    std::string caption, text;
    dialog.GetWindowText(caption);
    dialog.GetDlgItemText(IDC_WAIT_TEXT, text);
    EXPECT_EQ(caption, "Quor len! 8 Ace");
    EXPECT_EQ(text, "Click Cancel to cancel the operation"); // an id without a string
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
    dialog.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    EXPECT_TRUE(dialog.cancelled);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(WaitDialogTest, EstimatesTheRemainingTime)
{
    TimedWaitDlg dialog("Copy", "Copying", nullptr, TRUE);
    dialog.SetPercentWithTime(10); // the first call only starts the clock
    EXPECT_EQ(PercentText(dialog), "");
    dialog.now += 20000;            // 20 s for 10 points
    dialog.SetPercentWithTime(20);
    EXPECT_EQ(PercentText(dialog), " 20 %    Estimated time remaining 00:02:40");

    TimedWaitDlg bytes("Copy", "Copying", nullptr, TRUE);
    bytes.SetProgressWithRemaining(1536, 0, 1000);
    EXPECT_EQ(PercentText(bytes), "0.00% (  2KB) Estimated time remaining --:--:--");
    bytes.now += 3000;
    bytes.SetProgressWithRemaining(5LL << 20, 250, 1000);
    EXPECT_EQ(PercentText(bytes), "25.00% (5.00MB) Estimated time remaining 00:00:09");
    bytes.now += 1000;
    bytes.SetProgressWithRemaining(5LL << 20, 250, 1000); // nothing changed: nothing written
    EXPECT_EQ(PercentText(bytes), "25.00% (5.00MB) Estimated time remaining 00:00:09");
}

TEST(WaitDialogTest, Position64TouchesTheBarOnlyPastItsStep)
{
    CQVTWaitDlg dialog("Decode", "Decoding", nullptr, FALSE);
    auto* bar = static_cast<CProgressCtrl*>(dialog.GetDlgItem(IDC_WAIT_BAR));
    const LONGLONG total = 1000000;
    dialog.SetPosition64(5000, total); // within the first step: untouched
    EXPECT_EQ(bar->GetPos(), 0);
    dialog.SetPosition64(10001, total);
    EXPECT_EQ(bar->GetPos(), 1);
    EXPECT_EQ(PercentText(dialog), "  1 %");
    dialog.SetPosition64(500000, total);
    EXPECT_EQ(bar->GetPos(), 50);
    EXPECT_EQ(PercentText(dialog), " 50 %");
    dialog.SetPosition64(600000, 0); // no total: nothing
    EXPECT_EQ(bar->GetPos(), 50);
}

TEST(CapacityTextTest, UnitsFollowTheSize)
{
    EXPECT_EQ(FormatCapacityText(512, FALSE), "  0KB");
    EXPECT_EQ(FormatCapacityText(1024 * 1024, FALSE), "1024KB");
    EXPECT_EQ(FormatCapacityText(3 * 1024 * 1024 + 1024 * 1024 / 3, FALSE), "3.33MB");
    EXPECT_EQ(FormatCapacityText(5LL * 1024 * 1024 * 1024, FALSE), "5.00GB");
}

} // namespace
