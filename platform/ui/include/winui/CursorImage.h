// Cursors drawn by the program: made from the system's monochrome planes
// with a hot spot, shown through JUCE as an image cursor.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <juce_graphics/juce_graphics.h>

// The planes hold per row whole 16-bit words, bits from the most
// significant. AND 1 with XOR 0 is transparent, AND 0 is black (XOR 0) or
// white (XOR 1); AND 1 with XOR 1 would invert the screen, which JUCE cannot,
// and is drawn black. Null for a size outside 1 .. 256 or a hot spot outside
// the picture. Freed with DestroyCursor.
WINUI_API HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight,
                               const void* pvANDPlane, const void* pvXORPlane);

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// A created cursor's hot spot (fIcon FALSE), or a loaded icon's (fIcon
// TRUE); the layer hands out no bitmaps of it (both null: winui::CursorImage
// gives its picture). FALSE for the standard shapes, which are the desktop's own.
WINUI_API BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);

namespace winui {
// The picture of a created cursor, transparent where the cursor is; an
// invalid image for any other handle.
WINUI_API juce::Image CursorImage(HCURSOR cursor);
} // namespace winui
