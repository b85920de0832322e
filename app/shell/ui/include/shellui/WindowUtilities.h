// Placing windows: fitting a rectangle onto the monitors and centring a
// window over the main frame.
#pragma once

#include "winui/afxwin.h"

#include <vector>

// The monitors' rectangles (or their work areas), in screen coordinates;
// without a display one virtual screen.
std::vector<CRect> MonitorRects(BOOL workAreas);

// TRUE when the rectangle lies wholly on the monitors (then it is left as it
// is); otherwise it is moved (and with clip cut) onto them and FALSE returned.
BOOL FitRectToScreens(RECT* rect, BOOL clip, BOOL workAreas);
BOOL FitRectToMonitors(RECT* rect);
// The same against the given monitor rectangles.
BOOL FitRectToRects(RECT* rect, BOOL clip, const std::vector<CRect>& monitors);

// Moves the window, size and z-order kept and without activating it, so that
// its centre lies on the main frame's.
void CenterOverMainFrame(CWnd* window);
