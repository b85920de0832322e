// The frame's once-a-second refresh of the free space (pane 4) and the
// remaining recording time (pane 3), and the prompts in pane 0.
#include "StatusPaneState.h"

#include "resource_mainframe.h"
#include "winui/Resources.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kTimePane = 3;
constexpr int kFreeSpacePane = 4;
const char kUnknownFreeSpace[] = "???Byte Free";

StatusRecordingSource* recordingSource = nullptr;

void SetPaneTextAndWidth(CStatusBar& bar, int pane, const std::string& text)
{
    UINT id = 0, style = 0;
    int cx = 0;
    bar.GetPaneInfo(pane, id, style, cx);
    bar.SetPaneInfo(pane, id, style, StatusTextWidth(text));
    bar.SetPaneText(pane, text.c_str());
}

// Seconds the recording can still run, or -1 when they cannot be told.
LONGLONG RemainingSeconds(StatusRecordingSource& source, const WAVEFORMATEX& format)
{
    const LONGLONG end = source.GetRecordingEndFrame();
    const LONGLONG position = source.GetInputPosition();
    DWORD documentRate = 0, dsdRate = 0;
    if (source.GetActiveDocumentRates(&documentRate, &dsdRate) && dsdRate != 0 && documentRate != 0) {
        // A DSD recording counts its end in DSD frames of the document.
        const LONGLONG endFrames =
            end * 8 * static_cast<LONGLONG>(documentRate) / (static_cast<LONGLONG>(dsdRate) * 16);
        return std::max<LONGLONG>(0, endFrames - position) / documentRate;
    }
    if (format.nSamplesPerSec == 0)
        return -1;
    return std::max<LONGLONG>(0, end - position) / format.nSamplesPerSec;
}

std::string RemainingTimeText(LONGLONG seconds)
{
    if (seconds < 0)
        return winui::LoadResourceString(IDS_REMAINING_RECORD_UNKNOWN);
    const std::string format = winui::LoadResourceString(IDS_REMAINING_RECORD_TIME);
    const LONGLONG hours = seconds / 3600;
    const LONGLONG minutes = (seconds - hours * 3600) / 60;
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(hours), static_cast<int>(minutes),
                  static_cast<int>(seconds % 60));
    return text;
}

} // namespace

StatusRecordingSource* SetStatusRecordingSource(StatusRecordingSource* source)
{
    return std::exchange(recordingSource, source);
}

void RefreshMainStatusPanes()
{
    CStatusBar* bar = RegisteredStatusBarWindow();
    MainFrameStatus* state = RegisteredStatusState();
    if (bar == nullptr || state == nullptr)
        return;
    double freeBytes = GetWorkFolderFreeBytes(nullptr);
    WAVEFORMATEX format{};
    const bool recording = recordingSource != nullptr && recordingSource->GetRecordingFormat(&format);
    if (recording && freeBytes >= 0) {
        // What the recording has reserved is not free any more.
        freeBytes -= static_cast<double>(recordingSource->GetRecordingReservedFrames()) * format.nBlockAlign;
        freeBytes = std::max(0.0, freeBytes);
    }
    SetPaneTextAndWidth(*bar, kFreeSpacePane, freeBytes < 0 ? kUnknownFreeSpace : FormatFreeSpace(freeBytes));

    if (state->recordingFlag == 1 && recording) {
        const LONGLONG seconds = freeBytes < 0 ? -1 : RemainingSeconds(*recordingSource, format);
        SetPaneTextAndWidth(*bar, kTimePane, RemainingTimeText(seconds));
    } else {
        bar->SetPaneText(kTimePane, "");
    }
}

LRESULT HandleSetMessageString(CFrameWnd* frame, WPARAM wParam, LPARAM lParam)
{
    const UINT previous = frame->m_nIDLastMessage;
    const UINT id = static_cast<UINT>(wParam);
    CString text;
    if (lParam != 0)
        text = reinterpret_cast<LPCSTR>(lParam);
    else if (id != 0)
        frame->GetMessageString(id, text);
    SetStatusPaneText(0, text);
    frame->m_nIDLastMessage = id;
    frame->m_nIDTracking = id;
    return previous;
}
