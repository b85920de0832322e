// Running the layer: its session (JUCE and the user-interface thread), the
// choice between a display and none, and what tests and tools need to drive
// windows without one: pumping messages, reading windows back as images,
// scripted message-box answers and key states.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace winui {

enum class DisplayMode {
    Automatic, // windows go on the display when there is one, unless WINUI_HEADLESS=1
    Headless,  // windows never go on the desktop, even when a display exists
};

// Starts JUCE with the calling thread as the user-interface thread; one per
// process at a time. The destructor destroys the windows still open.
class WINUI_API UiSession {
public:
    explicit UiSession(DisplayMode mode = DisplayMode::Automatic);
    ~UiSession();
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;
};

WINUI_API bool IsHeadless();

// Dispatches everything that waits, paints included, without idle processing;
// true when anything ran.
WINUI_API bool PumpPendingMessages();
// Dispatches messages as they come until done() or the time is up; true when done.
WINUI_API bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// Modal loops (dialogs, message boxes, popup menus) running on this thread,
// one inside another.
WINUI_API int ModalLoopDepth();
// Ends every modal loop running on this thread as cancelled: dialogs answer
// IDCANCEL, menus choose nothing. For a thread that must end.
WINUI_API void CancelModalLoops();
// Runs work now when no modal loop runs on this thread; else once the last
// one has ended and the handler that ran it has returned. For an object that
// such a handler may still use.
WINUI_API void RunOutsideModalLoops(std::function<void()> work);
// Takes a posted quit request off the thread, as the application's loop does
// when the quit ends it; true (with its code) when one was posted. For a
// caller that ends its main window without running that loop.
WINUI_API bool TakeQuitRequest(int* code = nullptr);

// The window with its children as it looks now (pending paints done first).
WINUI_API juce::Image RenderWindow(HWND hwnd);
WINUI_API bool SaveImageAsPng(const juce::Image& image, const std::string& path);
// A popup menu's rows as the popup shows them, one under the other, with the
// item of command `highlighted` (0: none) selected; owner-drawn items are
// measured and drawn by the owner.
WINUI_API juce::Image RenderPopupMenu(HMENU menu, HWND owner, UINT highlighted = 0);

struct MessageBoxRequest {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// Answers message boxes instead of showing them (the answer is the result);
// returns the responder it replaces. Without one and without a display, a
// message box answers 0, as the system does when it cannot show one.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
WINUI_API MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);
// Shown the real box once it is laid out, before it takes input, display or
// not (when no responder answers): the box's own window, to look at and to
// press keys into; it must end the box. Returns the previous observer.
using MessageBoxObserver = std::function<void(HWND box)>;
WINUI_API MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

// On a display: whether the window manager is told that the window belongs
// to its owner (and keeps it above); false headless or without an owner.
WINUI_API bool ManagerKeepsAboveOwner(HWND hwnd);

// Input as the display delivers it, for tests: a mouse message at a client
// point of the window, or a key pressed while the window has the focus
// (offered to PreTranslateMessage, refused where a disabled window is in the
// way); what the messages leave, a control's own widget acts on, so keys type
// into edits. The key's result: true when the messages or the widget took it.
WINUI_API void SimulateMouseInput(HWND target, UINT message, WPARAM flags, POINT client);
WINUI_API bool SimulateKeyInput(HWND target, const juce::KeyPress& key);

// Overrides what GetKeyState answers for a key, as if it were held or not.
WINUI_API void SetSimulatedKeyState(int virtualKey, bool down);
WINUI_API void ClearSimulatedKeyStates();

} // namespace winui
