// Timer recording: a new editor records from a set start time, and with a
// stop time for that long, once its format and the free space allow it.
#include "shellui/MainFrame.h"

#include "document/WaveDocument.h"
#include "playback/ActiveDocument.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_mainframe.h"
#include "resource_timer_recording.h"
#include "shellui/AutoStopDialog.h"
#include "shellui/StatusPanes.h"
#include "shellui/TimerRecDialog.h"
#include "shellui/TimerRecWait.h"
#include "shellui/WaveEditor.h"
#include "shellui/TransportPanel.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNoInputDevice = -2;

void TellTooLong(double longest)
{
    const auto seconds = static_cast<long long>(longest);
    CString text;
    text.Format(IDS_TIMER_TOO_LONG, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The message's 64-bit fields are written the C library's way.
void TellNoRoom(long long needed, long long room)
{
    CString pattern;
    pattern.LoadString(IDS_TIMER_NO_ROOM);
    std::string format = pattern.GetString();
    for (std::size_t at = format.find("%I64d"); at != std::string::npos; at = format.find("%I64d", at))
        format.replace(at, 5, "%lld");
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), needed, room);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void CQVTMDIFrame::OnAutoStartStopRecording()
{
    if (GetInputDeviceId() == kNoInputDevice) {
        AfxMessageBox(IDS_TIMER_NO_INPUT, MB_OK | MB_ICONERROR);
        return;
    }
    CTimerRecDialog settings(this);
    if (settings.DoModal() != IDOK)
        return;
    const std::int64_t duration = settings.m_endTime - settings.m_startTime;
    SendMessage(WM_COMMAND, IDM_FILE_NEW, 0);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    const WaveDocument* document = GetActiveDocument();
    if (!editor || !document)
        return;
    const int channels = document->GetChannels();
    const std::uint32_t rate = document->GetRate();
    const std::uint32_t dsdRate = document->Dsd().dsdRate;
    const int frameBytes = channels * document->GetBits() / 8;
    if (settings.m_bStop) {
        const double longest = TimerRecordingLongestSeconds(rate, frameBytes, dsdRate);
        if (static_cast<double>(duration) > longest) {
            TellTooLong(longest);
            return;
        }
        const std::int64_t room =
            TimerRecordingRoom(GetWorkFolderFreeBytes(nullptr), channels, frameBytes, rate, dsdRate);
        const std::int64_t needed = static_cast<std::int64_t>(rate) * duration * frameBytes;
        if (room < needed) {
            TellNoRoom(needed, room);
            return;
        }
    }
    CTimerRecWait wait(this);
    wait.startTime = settings.m_startTime;
    wait.stop = settings.m_bStop;
    wait.endTime = settings.m_endTime;
    SetTimerRecordingMark(TRUE);
    if (wait.DoModal() != IDOK) {
        SetTimerRecordingMark(FALSE);
        return;
    }
    if (settings.m_bStop)
        RecordAutoStopTime = static_cast<DWORD>(duration * 1000);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
}

void CQVTMDIFrame::SetTimerRecordingMark(BOOL on)
{
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->SetTimerRecordingMark(on);
}
