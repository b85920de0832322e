// Auto Start/Stop Recording in the running program: the times set, a new
// editor in the new-file format, the wait, and a recording on the null
// device that stops after the set length.
#include "ProcessFixture.h"

#include "resource_options.h"
#include "resource_mainframe.h"
#include "resource_timer_recording.h"
#include "shellui/AutoStopDialog.h"
#include "shellui/TimerRecWait.h"

#include <ctime>

namespace {

TEST_F(ProcessTest, ATimerRecordingRecordsFromItsStartForItsLength)
{
    CQVTWaveEditFrame* first = StartWith(std::vector<std::int16_t>(2 * 1000, 0), 2);
    ASSERT_NE(first, nullptr);
    const DWORD kept = RecordAutoStopTime;
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) + 120;
    std::string waitText;
    ScriptNextDialog([&](CDialog& settings) {
        settings.SetDlgItemText(IDC_TIMER_START_DATE, FormatLocalTime(start, "%Y/%m/%d").c_str());
        settings.SetDlgItemText(IDC_TIMER_START_TIME, FormatLocalTime(start, "%H:%M:%S").c_str());
        settings.CheckDlgButton(IDC_TIMER_STOP, BST_CHECKED);
        settings.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIMER_STOP, BN_CLICKED), 0);
        settings.SetDlgItemText(IDC_TIMER_STOP_DATE, FormatLocalTime(start + 1, "%Y/%m/%d").c_str());
        settings.SetDlgItemText(IDC_TIMER_STOP_TIME, FormatLocalTime(start + 1, "%H:%M:%S").c_str());
        // The new editor's format dialog, then the wait.
        ScriptNextDialog([&](CDialog& newFile) {
            ScriptNextDialog([&](CDialog& wait) {
                waitText = DialogText(wait, IDC_TIMER_WAIT_START);
                // What the clock does when the start time comes.
                wait.SendMessage(WM_COMMAND, IDOK, 0);
            });
            EXPECT_TRUE(PressOk(newFile));
        });
        EXPECT_TRUE(PressOk(settings));
    });
    first->SendMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
    for (const std::string& box : boxes_)
        ADD_FAILURE() << "message: " << box;
    EXPECT_EQ(waitText, FormatLocalTime(start, "%Y/%m/%d %H:%M:%S"));
    auto* recorder = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(recorder, first) << "a new editor records";
    EXPECT_TRUE(recorder->IsRecording());
    EXPECT_TRUE(winui::PumpUntil([&] { return !recorder->IsRecording(); }, 5000)) << "still recording";
    winui::PumpPendingMessages();
    EXPECT_EQ(RecordAutoStopTime, 1000u);
    RecordAutoStopTime = kept;
    EXPECT_EQ(recorder->GetLength(), static_cast<std::int64_t>(recorder->Model().Document().GetRate()));
}

TEST_F(ProcessTest, ATimerRecordingTooLongForTheFormatIsRefusedBeforeTheWait)
{
    CQVTWaveEditFrame* first = StartWith(std::vector<std::int16_t>(2 * 1000, 0), 2);
    ASSERT_NE(first, nullptr);
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) + 120;
    const std::int64_t end = start + 700000; // beyond the 594000 s of 16-bit stereo at 44.1 kHz
    ScriptNextDialog([&](CDialog& settings) {
        settings.SetDlgItemText(IDC_TIMER_START_DATE, FormatLocalTime(start, "%Y/%m/%d").c_str());
        settings.SetDlgItemText(IDC_TIMER_START_TIME, FormatLocalTime(start, "%H:%M:%S").c_str());
        settings.CheckDlgButton(IDC_TIMER_STOP, BST_CHECKED);
        settings.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIMER_STOP, BN_CLICKED), 0);
        settings.SetDlgItemText(IDC_TIMER_STOP_DATE, FormatLocalTime(end, "%Y/%m/%d").c_str());
        settings.SetDlgItemText(IDC_TIMER_STOP_TIME, FormatLocalTime(end, "%H:%M:%S").c_str());
        ScriptNextDialog([](CDialog& newFile) { EXPECT_TRUE(PressOk(newFile)); });
        EXPECT_TRUE(PressOk(settings));
    });
    first->SendMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
    EXPECT_TRUE(BoxShown("The maximum time for recording is 165hour 0min 0sec"));
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsRecording());
}

} // namespace
