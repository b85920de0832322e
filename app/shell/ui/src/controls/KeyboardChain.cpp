#include "shellui/KeyboardChain.h"

#include "winui/WinKeys.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

void KeyboardChainLink::LinkNext(CWnd* self, CWnd* control)
{
    next_ = control;
    if (auto* link = dynamic_cast<KeyboardChainLink*>(control))
        link->previous_ = self;
}

void KeyboardChainLink::FocusAlongChain() const
{
    if (CWnd* target = GetKeyState(VK_SHIFT) < 0 ? previous_ : next_)
        target->SetFocus();
}

BOOL KeyboardChainLink::SendChainKey(CWnd& control, const MSG& message)
{
    const bool keyMessage = message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
    const WPARAM key = message.wParam;
    if (!keyMessage || !(key == VK_TAB || key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT))
        return FALSE;
    control.SendMessage(message.message, message.wParam, message.lParam);
    return TRUE;
}

int KeyRepeatSteps::Step(int position, bool autoRepeat, bool fixedPoint, int keyStep)
{
    int step = fixedPoint ? static_cast<int>(keyStep * 0.1 * 65536) : keyStep;
    if (!autoRepeat)
        return step;
    if (!repeating_) {
        repeating_ = true;
        start_ = position;
        return step;
    }
    const double travelled = std::abs(static_cast<double>(position) - start_);
    if (fixedPoint) {
        const double units = travelled / 65536.0;
        if (units > 5.0 * keyStep)
            step += static_cast<int>(keyStep * 65536.0);
        if (units > 100.0 * keyStep)
            step += static_cast<int>(keyStep * 10 * 65536.0);
        if (units > 1000.0 * keyStep)
            step += static_cast<int>(keyStep * 100 * 65536.0);
    } else {
        if (travelled > 50.0 * keyStep)
            step += keyStep * 10;
        if (travelled > 1000.0 * keyStep)
            step += keyStep * 100;
    }
    return step;
}

int KeyRepeatSteps::Moved(int position, int step, bool up)
{
    const long long moved = static_cast<long long>(position) + (up ? step : -static_cast<long long>(step));
    return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
}
