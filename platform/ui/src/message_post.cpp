// PostMessage: from any thread onto the user-interface thread's queue, in order.
#include "Input.h"
#include "Messages.h"

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    using namespace winui::detail;
    if (hWnd && !IsWindow(hWnd))
        return FALSE;
    MSG msg{hWnd, Msg, wParam, lParam, static_cast<DWORD>(juce::Time::getMillisecondCounter()), {}};
    return PostToUiThread([msg]() mutable {
               // A window gone before its message came loses the message, as on the system.
               if (msg.hwnd && !IsWindow(msg.hwnd))
                   return;
               TranslateAndDispatch(msg);
           })
               ? TRUE
               : FALSE;
}
