// The bridge windows' pictures, drawn once per display with plain Xlib
// primitives and kept as pixmaps under the ids their layouts name, and the
// text drawing they share.
#pragma once

#include "bridgeui/FrameLayout.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

namespace bridge {

unsigned long Colour(Display* display, int red, int green, int blue);

// The pixmap of a tool-bar, button, pane or knob picture (0 for an unknown
// id); button pictures hold their normal image above their pressed one.
// Owned by the cache, freed by FreeArtwork.
Pixmap Artwork(Display* display, int id, Size* size);
void FreeArtwork(Display* display);

// The windows' one font: the family of text 20002 at 12 pixels, with
// Japanese glyphs in a Japanese locale.
XftFont* UiFont(Display* display);
int TextWidth(Display* display, const std::string& text);
// UTF-8 text with its cell's top at y, clipped to clip when it is not empty.
void DrawText(Display* display, Drawable target, GC gc, int x, int y, const std::string& text, unsigned long colour,
              const Rect& clip = {0, 0, 0, 0});

// The window's title for the window manager, in UTF-8 and as a plain name.
void SetWindowTitle(Display* display, Window window, const std::string& title);

} // namespace bridge
