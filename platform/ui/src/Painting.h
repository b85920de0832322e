// Update regions, WM_PAINT, and the surfaces windows paint on.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

// Makes the window's surface match its client size; the whole client is then invalid.
void ResizeSurface(WindowRecord& w);
// Sends WM_PAINT to every visible window with something to paint, parents
// first; TRUE when any was painted.
bool DeliverPendingPaints();
// A window became visible or moved under another parent: marks kept while
// it was hidden may be due now.
void NotePaintsMayBeDue();
// Sends WM_PAINT to the window now when it has something to paint.
void PaintNow(const RecordPtr& w);
// Shows what was drawn on the surface.
void ShowSurface(WindowRecord& w, const juce::Rectangle<int>* area);

} // namespace winui::detail
