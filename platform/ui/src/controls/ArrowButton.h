// The raised square with a triangle that scroll bars and up-downs share.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

enum class ArrowPoints { Up, Down, Left, Right };

// Pressed buttons are drawn sunken with the glyph nudged; disabled ones grey.
void DrawArrowButton(HDC dc, RECT box, ArrowPoints points, bool sunken, bool disabled);

} // namespace winui::detail
