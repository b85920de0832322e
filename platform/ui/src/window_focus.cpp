// Focus, capture and the active window of the user-interface thread, and
// the CBT hooks told about creation, activation and destruction.
#include "Messages.h"
#include "Session.h"
#include "WindowOps.h"
#include "WindowView.h"

#include <vector>

namespace winui::detail {
namespace {

struct InputState {
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    bool settingFocus = false;
};

InputState& State()
{
    static InputState state;
    return state;
}

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

std::vector<Hook>& CbtHooks()
{
    static std::vector<Hook> hooks;
    return hooks;
}

bool IsWithin(HWND hwnd, HWND ancestor)
{
    return hwnd == ancestor || ::IsChild(ancestor, hwnd);
}

} // namespace

HWND TopLevelOf(HWND hwnd)
{
    RecordPtr w = FindWindowRecord(hwnd);
    while (w && w->IsChild()) {
        RecordPtr parent = FindWindowRecord(w->parent);
        if (!parent)
            break;
        w = parent;
    }
    return w ? w->hwnd : nullptr;
}

void ForgetWindowState(HWND hwnd)
{
    InputState& s = State();
    if (s.focus && IsWithin(s.focus, hwnd))
        s.focus = nullptr;
    if (s.capture && IsWithin(s.capture, hwnd))
        s.capture = nullptr;
    if (s.active == hwnd)
        s.active = nullptr;
}

BOOL CallCbtHooks(int code, WPARAM wParam, LPARAM lParam)
{
    const std::vector<Hook> hooks = CbtHooks(); // a hook may unhook itself
    return hooks.empty() ? FALSE : (hooks.back().proc(code, wParam, lParam) != 0 ? TRUE : FALSE);
}

void NoteFocusFromInput(HWND hwnd)
{
    InputState& s = State();
    if (!s.settingFocus && s.focus != hwnd)
        ::SetFocus(hwnd);
}

namespace {

void RaiseOnDesktop(WindowRecord& w)
{
    // The desktop's focus follows; the focus of windows is WM_ACTIVATE's to set.
    const juce::ScopedValueSetter<bool> ours(State().settingFocus, true);
    w.view->toFront(true);
}

} // namespace

void ShowActiveOnDesktop(HWND top)
{
    RecordPtr w = FindWindowRecord(top);
    if (!w || !w->view || !w->view->isOnDesktop() || State().active != top)
        return;
    RaiseOnDesktop(*w);
    InputState& s = State();
    if (s.focus && IsWithin(s.focus, top)) {
        const juce::ScopedValueSetter<bool> ours(s.settingFocus, true);
        ::SendMessage(s.focus, WM_SETFOCUS, 0, 0);
    }
}

} // namespace winui::detail

using namespace winui::detail;

HWND SetFocus(HWND hWnd)
{
    InputState& s = State();
    if (hWnd && (!IsWindow(hWnd) || !IsWindowEnabled(hWnd)))
        return nullptr;
    const HWND old = s.focus;
    if (old == hWnd)
        return old;
    if (hWnd) {
        const HWND top = TopLevelOf(hWnd);
        if (top != s.active)
            SetActiveWindow(top); // which may itself move the focus into that window
    }
    const HWND current = s.focus;
    if (current == hWnd)
        return old;
    s.settingFocus = true;
    if (current)
        ::SendMessage(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    s.focus = hWnd;
    if (hWnd)
        ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    s.settingFocus = false;
    return old;
}

HWND GetFocus()
{
    return State().focus;
}

HWND SetCapture(HWND hWnd)
{
    InputState& s = State();
    const HWND old = s.capture;
    if (!IsWindow(hWnd) || old == hWnd)
        return old;
    s.capture = hWnd;
    if (old)
        ::SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return old;
}

HWND GetCapture()
{
    return State().capture;
}

BOOL ReleaseCapture()
{
    InputState& s = State();
    const HWND old = s.capture;
    s.capture = nullptr;
    if (old)
        ::SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND SetActiveWindow(HWND hWnd)
{
    InputState& s = State();
    const HWND old = s.active;
    if (hWnd == old || (hWnd && !IsWindow(hWnd)))
        return old;
    if (CallCbtHooks(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0))
        return old;
    if (old && IsWindow(old))
        ::SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hWnd));
    s.active = hWnd;
    if (hWnd) {
        if (RecordPtr w = FindWindowRecord(hWnd); w && w->view && w->view->isOnDesktop())
            RaiseOnDesktop(*w);
        ::SendMessage(hWnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND GetActiveWindow()
{
    return State().active;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    SetActiveWindow(hWnd);
    return GetActiveWindow() == hWnd ? TRUE : FALSE;
}

HWND GetForegroundWindow()
{
    return State().active;
}

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD)
{
    static std::uintptr_t next = 1;
    if (idHook != WH_CBT || lpfn == nullptr)
        return nullptr;
    const HHOOK handle = reinterpret_cast<HHOOK>(next++);
    CbtHooks().push_back({handle, lpfn});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk)
{
    auto& hooks = CbtHooks();
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->handle == hhk) {
            hooks.erase(it);
            return TRUE;
        }
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam)
{
    const std::vector<Hook> hooks = CbtHooks();
    for (size_t i = hooks.size(); i-- > 0;)
        if (hooks[i].handle == hhk)
            return i > 0 ? hooks[i - 1].proc(nCode, wParam, lParam) : 0;
    return 0;
}
