// SendMessage and the messages being handled on this thread.
#include "Messages.h"
#include "WindowClass.h"

#include <algorithm>
#include <vector>

namespace winui::detail {
namespace {

thread_local std::vector<MSG> currentMessages;

struct CurrentMessageScope {
    explicit CurrentMessageScope(const MSG& msg) { currentMessages.push_back(msg); }
    ~CurrentMessageScope() { currentMessages.pop_back(); }
};

} // namespace

const MSG* CurrentMessage()
{
    return currentMessages.empty() ? nullptr : &currentMessages.back();
}

const MSG* EnclosingMessage()
{
    return currentMessages.size() < 2 ? nullptr : &currentMessages[currentMessages.size() - 2];
}

size_t MessagesBeingHandled()
{
    return currentMessages.size();
}

bool HandledAmongFirst(HWND hwnd, size_t count)
{
    count = std::min(count, currentMessages.size());
    for (size_t i = 0; i < count; ++i)
        if (currentMessages[i].hwnd == hwnd)
            return true;
    return false;
}

LRESULT Deliver(const RecordPtr& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{w->hwnd, message, wParam, lParam, static_cast<DWORD>(juce::Time::getMillisecondCounter()), {}};
    CurrentMessageScope scope(msg);
    LRESULT result = 0;
    if (CWnd* target = w->wnd)
        result = target->WindowProc(message, wParam, lParam);
    else
        result = ClassProc(*w, message, wParam, lParam);
    return result;
}

LRESULT ClassProc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (w.classHook) {
        const auto hook = w.classHook; // a copy: the hook may remove itself
        if (hook(message, wParam, lParam))
            return 0;
    }
    if (w.klass)
        return w.klass->Proc(w, message, wParam, lParam);
    return DefaultProc(w, message, wParam, lParam);
}

void NotifyParent(const WindowRecord& control, UINT code)
{
    if (control.parent)
        ::SendMessage(control.parent, WM_COMMAND, MAKEWPARAM(control.id, code),
                      reinterpret_cast<LPARAM>(control.hwnd));
}

} // namespace winui::detail

using namespace winui::detail;

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    if (IsUiThread())
        return Deliver(w, Msg, wParam, lParam);
    // From another thread: the user-interface thread handles it while this one waits.
    struct Call {
        HWND hwnd;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } call{hWnd, Msg, wParam, lParam, 0};
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr)
        return 0;
    mm->callFunctionOnMessageThread(
        [](void* p) -> void* {
            auto* c = static_cast<Call*>(p);
            if (RecordPtr target = FindWindowRecord(c->hwnd))
                c->result = Deliver(target, c->msg, c->wParam, c->lParam);
            return nullptr;
        },
        &call);
    return call.result;
}

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w ? ClassProc(*w, Msg, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr || lpMsg->hwnd == nullptr)
        return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
