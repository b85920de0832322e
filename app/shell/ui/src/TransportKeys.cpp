#include "shellui/TransportKeys.h"

#include <algorithm>

BOOL IsTransportShortcutKeyMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    const UINT key = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_KEYDOWN)
        return std::find(kTransportKeys.begin(), kTransportKeys.end(), key) != kTransportKeys.end();
    if (msg->message == WM_KEYUP)
        return key == VK_RIGHT || key == VK_LEFT || key == VK_HOME;
    return FALSE;
}
