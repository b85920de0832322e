// Arrow buttons drawn with the layer's DC.
#include "ArrowButton.h"

#include "winui/WinGdi.h"
#include "winui/WinUser.h"

#include <algorithm>

namespace winui::detail {

void DrawArrowButton(HDC dc, RECT box, ArrowPoints points, bool sunken, bool disabled)
{
    ::FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = box;
    if (sunken)
        ::FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    const int height = std::max(1, size / 3);
    const int nudge = sunken ? 1 : 0;
    const int cx = (box.left + box.right) / 2 + nudge, cy = (box.top + box.bottom) / 2 + nudge;
    const bool vertical = points == ArrowPoints::Up || points == ArrowPoints::Down;
    const bool towardsStart = points == ArrowPoints::Up || points == ArrowPoints::Left;
    const HBRUSH ink = GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int i = 0; i < height; ++i) {
        // Row i from the tip: 2i + 1 pixels across.
        const int along = towardsStart ? -height / 2 + i : height / 2 - i;
        RECT line = vertical ? RECT{cx - i, cy + along, cx + i + 1, cy + along + 1}
                             : RECT{cx + along, cy - i, cx + along + 1, cy + i + 1};
        ::FillRect(dc, &line, ink);
    }
}

} // namespace winui::detail
