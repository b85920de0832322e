// Touch windows: a window registered for touch gets each batch of touch
// records as WM_TOUCH (the count in the low word of wParam, the batch's
// handle in lParam), reads it with GetTouchInputInfo and closes the handle.
// A window that is not registered gets none. The digitizer the layer reports
// for SM_DIGITIZER and SM_MAXIMUMTOUCHES is the display's touch screens.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"
#include "winui/WinUserConst.h"

#include <optional>
#include <vector>

#define WM_TOUCH 0x0240

// One raw touch record (48 bytes).
struct TOUCHINPUT {
    LONG x; // screen coordinates in hundredths of a pixel
    LONG y;
    HANDLE hSource;
    DWORD dwID;
    DWORD dwFlags;
    DWORD dwMask;
    DWORD dwTime;
    ULONG_PTR dwExtraInfo;
    DWORD cxContact;
    DWORD cyContact;
};
static_assert(sizeof(TOUCHINPUT) == 48);
using PTOUCHINPUT = TOUCHINPUT*;
using HTOUCHINPUT = struct HTOUCHINPUT__*;

constexpr DWORD TOUCHEVENTF_MOVE = 0x0001;
constexpr DWORD TOUCHEVENTF_DOWN = 0x0002;
constexpr DWORD TOUCHEVENTF_UP = 0x0004;
constexpr ULONG TWF_FINETOUCH = 0x0001;
constexpr ULONG TWF_WANTPALM = 0x0002;

WINUI_API BOOL RegisterTouchWindow(HWND hwnd, ULONG ulFlags);
WINUI_API BOOL UnregisterTouchWindow(HWND hwnd);
// TRUE when registered, with the flags it was registered with.
WINUI_API BOOL IsTouchWindow(HWND hwnd, ULONG* pulFlags);
// Copies up to cInputs records of the batch; FALSE for a handle that is not
// open or a record size other than sizeof(TOUCHINPUT).
WINUI_API BOOL GetTouchInputInfo(HTOUCHINPUT hTouchInput, UINT cInputs, PTOUCHINPUT pInputs, int cbSize);
WINUI_API BOOL CloseTouchInputHandle(HTOUCHINPUT hTouchInput);

namespace winui {

// Sends the batch to the window as WM_TOUCH and closes its handle after, if
// the window did not; FALSE, and nothing sent, when the window is not
// registered for touch or the batch is empty.
WINUI_API BOOL SendTouchInputs(HWND hwnd, UINT count, const TOUCHINPUT* inputs);

struct Digitizer {
    int flags = 0;          // the SM_DIGITIZER bits
    int maximumTouches = 0; // SM_MAXIMUMTOUCHES
};

// A touch device as the display lists it.
struct TouchDevice {
    bool direct = false; // on the screen itself, not a touch pad
    int touches = 0;     // contacts it tracks at once
};

// What a set of devices amounts to: direct touch devices only (a touch pad
// moves the pointer, it touches nothing on the screen).
WINUI_API Digitizer DigitizerOf(const std::vector<TouchDevice>& devices);

// Tests say which digitizer the layer reports; nullopt returns to the display's.
WINUI_API void SetReportedDigitizer(std::optional<Digitizer> digitizer);

} // namespace winui
