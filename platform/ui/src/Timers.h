// Window timers on JUCE timers.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

void KillAllTimers(HWND hwnd);

} // namespace winui::detail
