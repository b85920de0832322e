// Mouse input: JUCE events to WM_ mouse messages of the window under the
// mouse, or of the window that holds the capture.
#include "Input.h"
#include "Messages.h"
#include "MouseLeave.h"
#include "ToolTips.h"
#include "WindowClass.h"
#include "WindowView.h"

#include "winui/Cursor.h"
#include "winui/WinApp.h"

namespace winui::detail {
namespace {

WPARAM MouseFlags(const juce::ModifierKeys& mods)
{
    WPARAM flags = 0;
    if (mods.isLeftButtonDown())
        flags |= MK_LBUTTON;
    if (mods.isRightButtonDown())
        flags |= MK_RBUTTON;
    if (mods.isMiddleButtonDown())
        flags |= MK_MBUTTON;
    if (mods.isShiftDown())
        flags |= MK_SHIFT;
    if (mods.isCtrlDown())
        flags |= MK_CONTROL;
    return flags;
}

UINT ButtonMessage(const juce::ModifierKeys& mods, MouseAction action, int clicks)
{
    const bool dbl = action == MouseAction::Down && clicks >= 2;
    if (mods.isRightButtonDown())
        return action == MouseAction::Up ? WM_RBUTTONUP : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    if (mods.isMiddleButtonDown())
        return action == MouseAction::Up ? WM_MBUTTONUP : dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    return action == MouseAction::Up ? WM_LBUTTONUP : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

UINT SingleClick(UINT message)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK:
        return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK:
        return WM_MBUTTONDOWN;
    default:
        return message;
    }
}

// Where and when the last input message happened, for GetMessagePos and
// GetMessageTime (user-interface thread only).
POINT lastInputPos{};
DWORD lastInputTime = 0;

} // namespace

bool AcceptsInput(HWND target)
{
    for (HWND h = target; h; h = (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr)
        if (!::IsWindowEnabled(h))
            return false;
    return target != nullptr;
}

bool TranslateAndDispatch(MSG& msg)
{
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        lastInputPos = msg.pt;
    lastInputTime = msg.time;
    if (AfxGetThread()->PreTranslateMessage(&msg))
        return true;
    ::DispatchMessage(&msg);
    return false;
}

void DeliverMouse(HWND target, const juce::MouseEvent& e, MouseAction action)
{
    // The released button is still in the event's modifiers; the flags are those after it.
    const WPARAM flags = MouseFlags(action == MouseAction::Up ? e.mods.withoutMouseButtons() : e.mods);
    const UINT message = action == MouseAction::Move ? WM_MOUSEMOVE : ButtonMessage(e.mods, action, e.getNumberOfClicks());
    DeliverMouseMessage(target, message, flags, POINT{e.getPosition().x, e.getPosition().y});
}

void DeliverMouseMessage(HWND target, UINT message, WPARAM flags, POINT p)
{
    NoteMouseOver(target);
    if (message != WM_MOUSEMOVE)
        HideAllToolTips();
    const HWND capture = GetCapture();
    if (capture && capture != target && IsWindow(capture)) {
        ::ClientToScreen(target, &p);
        ::ScreenToClient(capture, &p);
        target = capture;
    } else if (!AcceptsInput(target)) {
        return;
    }
    // A class without CS_DBLCLKS sees a second click as a press.
    if (const RecordPtr record = FindWindowRecord(target); record && record->klass && !record->klass->WantsDoubleClicks())
        message = SingleClick(message);
    // The window under the pointer chooses its shape first, unless one holds the mouse.
    const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    if (!capture && !release && !AfxWaitCursorShown())
        ::SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
    POINT screen = p;
    ::ClientToScreen(target, &screen);
    MSG msg{target, message, flags, MAKELPARAM(p.x, p.y), static_cast<DWORD>(juce::Time::getMillisecondCounter()),
            screen};
    TranslateAndDispatch(msg);
}

void ReleasePressOfGoneWindowSoon()
{
    PostToUiThread([] {
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        if (!source.isDragging())
            return;
        const juce::Component* pressed = source.getComponentUnderMouse();
        if ((pressed && pressed->isShowing()) || GetCapture() || juce::ComponentPeer::getNumPeers() == 0)
            return;
        juce::ComponentPeer* peer = juce::ComponentPeer::getPeer(0);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                               peer->globalToLocal(source.getScreenPosition()), juce::ModifierKeys::currentModifiers,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    });
}

void DeliverWheel(HWND target, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // JUCE reports one notch of a wheel as 50/256.
    const int delta = juce::roundToInt(wheel.deltaY * 256.0f / 50.0f) * WHEEL_DELTA;
    if (delta == 0 || !AcceptsInput(target))
        return;
    POINT p{e.getPosition().x, e.getPosition().y};
    ::ClientToScreen(target, &p);
    MSG msg{target, WM_MOUSEWHEEL, MAKEWPARAM(MouseFlags(e.mods), static_cast<short>(delta)),
            MAKELPARAM(p.x, p.y), static_cast<DWORD>(juce::Time::getMillisecondCounter()), p};
    TranslateAndDispatch(msg);
}

} // namespace winui::detail

using namespace winui::detail;

DWORD GetMessagePos()
{
    return static_cast<DWORD>(MAKELONG(lastInputPos.x, lastInputPos.y));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(lastInputTime);
}
