// While a menu of the frame or of a document window is open, the idle tasks
// keep running as long as audio plays, and only then.
#include "AppFixture.h"

#include "shell/IdleTaskList.h"
#include "shellui/MdiChildBase.h"
#include "shellui/WaveEditor.h"

namespace {

int g_idleRuns = 0;

void CountIdleRun()
{
    ++g_idleRuns;
}

BOOL g_busy = FALSE;

BOOL Busy()
{
    return g_busy;
}

class FrameIdleTest : public AppFixture {
protected:
    void TearDown() override
    {
        SetPlayerBusyProbe(nullptr);
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(FrameIdleTest, MenusKeepTheIdleTasksRunningOnlyWhileAudioIsBusy)
{
    ASSERT_TRUE(Start());
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->OpenFile(MakeWave("a.wav").c_str(), FALSE), 1);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    ASSERT_NE(editor, nullptr);
    // Only the counter stays in the list: a slow editor repaint could use up
    // the 1 ms budget of a run before the counter's turn.
    GetQvtApp()->GetIdleTaskList()->RemoveWindow(editor);
    GetQvtApp()->GetIdleTaskList()->AddFunction(CountIdleRun);
    SetPlayerBusyProbe(Busy);

    const struct {
        CWnd* window;
        UINT_PTR timer;
    } menus[] = {{frame, kMainFrameMenuLoopTimer}, {editor, kChildMenuLoopTimer}};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.timer);
        menu.window->SendMessage(WM_ENTERMENULOOP, FALSE);
        // Other windows' idle tasks share each run's 1 ms budget, and on a
        // loaded machine one of them can use it up before the counter's
        // turn: each message is sent until the counter has run, or 50 times.
        const auto runsAfter = [&](UINT message, WPARAM wParam, LPARAM lParam) {
            g_idleRuns = 0;
            for (int k = 0; k < 50 && g_idleRuns == 0; ++k)
                menu.window->SendMessage(message, wParam, lParam);
            return g_idleRuns;
        };
        for (BOOL busy : {FALSE, TRUE}) {
            g_busy = busy;
            EXPECT_EQ(runsAfter(WM_TIMER, menu.timer, 0) > 0, busy == TRUE);
            EXPECT_EQ(runsAfter(WM_ENTERIDLE, MSGF_MENU, 0) > 0, busy == TRUE);
            EXPECT_EQ(runsAfter(WM_TIMER, menu.timer + 1000, 0), 0) << "another timer runs nothing";
        }
        menu.window->SendMessage(WM_EXITMENULOOP, FALSE);
        g_idleRuns = 0;
        menu.window->SendMessage(WM_TIMER, menu.timer); // the menu is closed
        EXPECT_EQ(g_idleRuns, 0);
    }
    g_busy = FALSE;
    GetQvtApp()->GetIdleTaskList()->RemoveFunction(CountIdleRun);
}
