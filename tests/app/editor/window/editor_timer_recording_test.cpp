// Auto Start/Stop Recording in the running program: the times set, a new
// editor in the new-file format, the wait, and a recording on the null
// device that stops after the set length.
#include "ProcessFixture.h"

#include "resource_options.h"
#include "resource_mainframe.h"
#include "resource_timer_recording.h"
#include "shellui/AutoStopDialog.h"
#include "shellui/TimerRecWait.h"
#include "transportbar/TransportBar.h"

#include <ctime>

namespace {

// The transport panel's timer-recording mark.
bool TimerMarkShown()
{
    auto* bar = dynamic_cast<CQVTTransportBar*>(GetMainFrame()->GetTransportPanel());
    return bar && bar->GetPositionDisplay().TimerIndicator();
}

// The settings dialog given a start two minutes ahead, with a stop time when given.
void SetTimes(CDialog& settings, std::int64_t start, std::int64_t stop)
{
    settings.SetDlgItemText(IDC_TIMER_START_DATE, FormatLocalTime(start, "%Y/%m/%d").c_str());
    settings.SetDlgItemText(IDC_TIMER_START_TIME, FormatLocalTime(start, "%H:%M:%S").c_str());
    if (stop < 0)
        return;
    settings.CheckDlgButton(IDC_TIMER_STOP, BST_CHECKED);
    settings.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIMER_STOP, BN_CLICKED), 0);
    settings.SetDlgItemText(IDC_TIMER_STOP_DATE, FormatLocalTime(stop, "%Y/%m/%d").c_str());
    settings.SetDlgItemText(IDC_TIMER_STOP_TIME, FormatLocalTime(stop, "%H:%M:%S").c_str());
}

TEST_F(ProcessTest, ATimerRecordingRecordsFromItsStartForItsLength)
{
    // The main frame's command: no editor needs to be open.
    ASSERT_TRUE(Start());
    winui::PumpPendingMessages();
    ASSERT_EQ(GetActiveWaveEditor(), nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    CTestCmdUI state;
    state.m_nID = IDM_PLAY_TIMER_RECORDING;
    state.DoUpdate(frame, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    const DWORD kept = RecordAutoStopTime;
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) + 120;
    std::string waitText;
    bool markWhileWaiting = false;
    ScriptNextDialog([&](CDialog& settings) {
        SetTimes(settings, start, start + 1);
        // The new editor's format dialog, then the wait.
        ScriptNextDialog([&](CDialog& newFile) {
            ScriptNextDialog([&](CDialog& wait) {
                waitText = DialogText(wait, IDC_TIMER_WAIT_START);
                markWhileWaiting = TimerMarkShown();
                // What the clock does when the start time comes.
                wait.SendMessage(WM_COMMAND, IDOK, 0);
            });
            EXPECT_TRUE(PressOk(newFile));
        });
        EXPECT_TRUE(PressOk(settings));
    });
    frame->SendMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
    for (const std::string& box : boxes_)
        ADD_FAILURE() << "message: " << box;
    EXPECT_EQ(waitText, FormatLocalTime(start, "%Y/%m/%d %H:%M:%S"));
    EXPECT_TRUE(markWhileWaiting);
    auto* recorder = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(recorder, nullptr) << "a new editor records";
    EXPECT_TRUE(recorder->IsRecording());
    EXPECT_TRUE(winui::PumpUntil([&] { return !recorder->IsRecording(); }, 5000)) << "still recording";
    winui::PumpPendingMessages();
    EXPECT_FALSE(TimerMarkShown()) << "the recording's end takes the mark down";
    EXPECT_EQ(RecordAutoStopTime, 1000u);
    RecordAutoStopTime = kept;
    EXPECT_EQ(recorder->GetLength(), static_cast<std::int64_t>(recorder->Model().Document().GetRate()));
}

TEST_F(ProcessTest, ACancelledTimerRecordingWaitLeavesTheNewEditorEmptyAndIdle)
{
    CQVTWaveEditFrame* first = StartWith(std::vector<std::int16_t>(2 * 1000, 0), 2);
    ASSERT_NE(first, nullptr);
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) + 120;
    ScriptNextDialog([&](CDialog& settings) {
        SetTimes(settings, start, -1);
        ScriptNextDialog([&](CDialog& newFile) {
            ScriptNextDialog([](CDialog& wait) { wait.SendMessage(WM_COMMAND, IDCANCEL, 0); });
            EXPECT_TRUE(PressOk(newFile));
        });
        EXPECT_TRUE(PressOk(settings));
    });
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor, first);
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_EQ(editor->GetLength(), 0);
    EXPECT_FALSE(TimerMarkShown());
}

TEST_F(ProcessTest, ATimerRecordingTooLongForTheFormatIsRefusedBeforeTheWait)
{
    CQVTWaveEditFrame* first = StartWith(std::vector<std::int16_t>(2 * 1000, 0), 2);
    ASSERT_NE(first, nullptr);
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) + 120;
    const std::int64_t end = start + 700000; // beyond the 594000 s of 16-bit stereo at 44.1 kHz
    ScriptNextDialog([&](CDialog& settings) {
        SetTimes(settings, start, end);
        ScriptNextDialog([](CDialog& newFile) { EXPECT_TRUE(PressOk(newFile)); });
        EXPECT_TRUE(PressOk(settings));
    });
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
    EXPECT_TRUE(BoxShown("The maximum time for recording is 165hour 0min 0sec"));
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor, first) << "the new editor stays open";
    EXPECT_FALSE(editor->IsRecording());
}

} // namespace
