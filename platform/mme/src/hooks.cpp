// The process-wide delivery hooks for window and thread callbacks.
#include "win32/mmehooks.h"

#include <atomic>

namespace {
std::atomic<MMEWINDOWHOOK> windowHook{nullptr};
std::atomic<MMETHREADHOOK> threadHook{nullptr};
} // namespace

MMEWINDOWHOOK mmeSetWindowHook(MMEWINDOWHOOK hook)
{
    return windowHook.exchange(hook);
}

MMETHREADHOOK mmeSetThreadHook(MMETHREADHOOK hook)
{
    return threadHook.exchange(hook);
}

BOOL mmePostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MMEWINDOWHOOK hook = windowHook.load();
    if (hook == nullptr || window == nullptr)
        return FALSE;
    hook(window, message, wParam, lParam);
    return TRUE;
}

namespace mme {

BOOL PostThreadHookMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MMETHREADHOOK hook = threadHook.load();
    if (hook == nullptr)
        return FALSE;
    hook(threadId, message, wParam, lParam);
    return TRUE;
}

} // namespace mme
