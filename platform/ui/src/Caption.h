// The caption the layer draws, for MDI children that are not maximised and
// for top-level dialogs: its bar with the title in the active or inactive
// colours, the minimise, maximise and close buttons, what a point of the
// window is (WM_NCHITTEST), and the system command of each button.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

// An MDI child or a top-level dialog with WS_CAPTION: the layer draws the
// caption, not the window manager.
bool DrawsOwnCaption(const WindowRecord& w);
// One that draws its caption and is not maximised.
bool HasCaption(const WindowRecord& w);
int CaptionHeight(const WindowRecord& w);
// In window coordinates; empty without a caption. hit: HTMINBUTTON, HTMAXBUTTON or HTCLOSE.
juce::Rectangle<int> CaptionButtonArea(const WindowRecord& w, int hit);
// The point in window coordinates.
LRESULT NonClientHitTest(const WindowRecord& w, POINT windowPoint);
void PaintCaption(const WindowRecord& w, juce::Graphics& g, int pressedHit);
// SC_MINIMIZE, SC_MAXIMIZE (SC_RESTORE when maximised or minimised) or SC_CLOSE; 0 for other hits.
UINT CaptionButtonCommand(const WindowRecord& w, int hit);
// The window point of a screen point.
POINT ScreenToWindowPoint(HWND hwnd, POINT screen);

} // namespace winui::detail
