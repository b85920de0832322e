// The digitizer the layer reports: the one tests set, else the display's.
#pragma once

#include "winui/WinTouch.h"

namespace winui::detail {

Digitizer ReportedDigitizer();

} // namespace winui::detail
