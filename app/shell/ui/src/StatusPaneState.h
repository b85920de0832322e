// The status bar and record the frame registered, for the status sources.
#pragma once

#include "shellui/StatusPanes.h"

// Null without a registration, or while the bar has no window.
CStatusBar* RegisteredStatusBarWindow();
// Null without a registration.
MainFrameStatus* RegisteredStatusState();
// The width of a pane text in the bar's font.
int StatusTextWidth(const std::string& text);
