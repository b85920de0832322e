// The layer's side of a window: what the system would keep for an HWND.
#pragma once

#include "winui/Wnd.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winui::detail {

class WindowClass;
class WindowView;
class ClientView;
class MenuBarHost;

struct WindowRecord {
    WindowRecord();
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    HWND hwnd = nullptr;
    std::string className;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    std::string text;
    HWND parent = nullptr; // child windows: the parent
    HWND owner = nullptr;  // top-level windows: the owner
    std::vector<HWND> children; // top of the z-order first

    CWnd* wnd = nullptr;             // the object receiving the messages
    std::unique_ptr<CWnd> wrapper;   // the object made for a window created without one
    std::unique_ptr<WindowClass> klass;
    std::unique_ptr<WindowView> view; // the whole window; its client view holds the children
    ClientView* client = nullptr;
    std::unique_ptr<MenuBarHost> menuBar;

    HFONT font = nullptr;
    HMENU menu = nullptr;
    HICON bigIcon = nullptr;   // WM_SETICON
    HICON smallIcon = nullptr;
    RECT rect{}; // window rectangle, in the parent's client coordinates or on the screen
    RECT restoreRect{}; // the rectangle before maximising or minimising
    int showState = SW_HIDE;
    bool keyToWidget = false; // the last key message reached the class's widget
    // Another control watching this window's messages ahead of its class (an
    // up-down taking its buddy's arrow keys); true when it took the message.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> classHook;

    // Painting: what waits to be painted, and the window's own surface.
    juce::RectangleList<int> update;
    bool eraseNeeded = false;
    bool validatedInPaint = false; // BeginPaint or ValidateRect ran during the current WM_PAINT
    juce::Image surface;

    // Registered for touch: batches come as WM_TOUCH instead of the mouse.
    bool touchRegistered = false;
    ULONG touchFlags = 0;

    bool created = false;    // WM_CREATE answered
    std::atomic<bool> destroying{false}; // WM_DESTROY sent

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

using RecordPtr = std::shared_ptr<WindowRecord>;

// The table of live windows; safe from any thread.
RecordPtr FindWindowRecord(HWND hwnd);
RecordPtr AddWindowRecord();
void RemoveWindowRecord(HWND hwnd);
std::vector<HWND> AllWindows();

// Client and window rectangles in the window's own coordinates.
RECT ClientRectOf(const WindowRecord& w);
// Where the client area starts inside the window rectangle.
POINT ClientOriginOf(const WindowRecord& w);
// Client coordinates to screen coordinates.
POINT ClientToScreenOf(const WindowRecord& w, POINT p);

bool IsUiThread();

} // namespace winui::detail
