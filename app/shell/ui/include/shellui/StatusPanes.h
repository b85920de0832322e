// The main frame's status bar: the five panes, the prompt in pane 0, the
// owner-drawn progress display in pane 1, the remaining recording time in
// pane 3 and the work folder's free space in pane 4.
#pragma once

#include "shellui/StatusProgress.h"
#include "win32/mmreg.h"
#include "winui/afxext.h"

#include <string>

// Indicator ids of the five panes (each string a single blank).
constexpr UINT MainFrameStatusPaneIds[5] = {20001, 20002, 20003, 20004, 20005};
// The status bar's id in the frame.
constexpr UINT MainStatusBarId = AFX_IDW_STATUS_BAR;

// What the frame keeps of its status bar.
struct MainFrameStatus {
    std::string paneZeroText;     // the prompt that comes back after a progress display
    LONGLONG progressMin = 0;
    LONGLONG progressMax = 0;
    LONGLONG progressPos = 0;
    WORD progressStyle = 0;       // 0 bar, 1 percent, 2 count
    int recordingFlag = 0;        // 1 while the wave editor records
};

// The frame registers its bar and record at creation and null, null at
// destruction; without a registration the functions below do nothing.
void RegisterMainFrameStatus(CStatusBar* bar, MainFrameStatus* state);

// mode 1: width in units of 64 pixels, else in pixels. Id and other style
// bits of the pane stay.
void SetStatusPaneWidth(int pane, int mode, int width, BOOL stretch);
// Pane 0's text is also remembered (null is empty).
void SetStatusPaneText(int pane, LPCSTR text);

// BeginStatusProgress, SetStatusProgressPos and EndStatusProgress of
// StatusProgress.h drive pane 1 once a frame is registered; an empty caption
// shows "Processing...".
void BeginStatusProgressEx(LONG minimum, LONG maximum, int style, LPCSTR caption);
// SetStatusProgressPos, then lets waiting paints through when it moved.
void StepStatusProgress(LONGLONG position);
void RedrawStatusProgressPane();
// The last drawn progress position (-1 after a display starts).
LONGLONG LastDrawnStatusProgress();
// WM_DRAWITEM of the frame: TRUE when it was the progress pane's.
BOOL DrawStatusProgressItem(UINT controlId, LPDRAWITEMSTRUCT item);

// The timer-303 refresh of panes 3 and 4.
void RefreshMainStatusPanes();
// The frame's WM_SETMESSAGESTRING (wParam the prompt id, lParam the text or
// 0); returns the previous prompt id.
LRESULT HandleSetMessageString(CFrameWnd* frame, WPARAM wParam, LPARAM lParam);

// What the refresh reads of the recording: the audio controller's input
// operation and the active editor's document.
class StatusRecordingSource {
public:
    virtual ~StatusRecordingSource() = default;
    // FALSE when no recording runs (monitoring alone is none).
    virtual BOOL GetRecordingFormat(WAVEFORMATEX* format) = 0;
    virtual LONGLONG GetRecordingReservedFrames() = 0;
    virtual LONGLONG GetRecordingEndFrame() = 0;
    virtual LONGLONG GetInputPosition() = 0;
    // Sample rate and DSD rate value of the active editor's document; FALSE
    // without an active editor.
    virtual BOOL GetActiveDocumentRates(DWORD* sampleRate, DWORD* dsdRate) = 0;
};
// Returns the one it replaces; null means no recording runs.
StatusRecordingSource* SetStatusRecordingSource(StatusRecordingSource* source);

// Free bytes of the folder's file system after the disk margin, -1 when the
// query fails; text (when given) gets the display text, "???Byte Free" on failure.
double GetDiskFreeBytes(LPCSTR folder, std::string* text);
std::string FormatFreeSpace(double bytes);
// GetDiskFreeBytes for the work folder.
double GetWorkFolderFreeBytes(std::string* text);
