#include "ListViewLayout.h"

#include "winui/WinKeys.h"

#include <algorithm>

namespace winui::detail {

int ItemsPerLine(int view, const RECT& client, int header, SIZE cell)
{
    switch (view) {
    case 0:
    case 2: return std::max(static_cast<int>((client.right - client.left) / std::max<LONG>(cell.cx, 1)), 1);
    case 3: return std::max(static_cast<int>((client.bottom - client.top - header) / std::max<LONG>(cell.cy, 1)), 1);
    default: return 1;
    }
}

int ListViewLayout::PageLines() const
{
    const LONG span = columns ? client.right - client.left : client.bottom - client.top - header;
    const LONG step = std::max<LONG>(columns ? cell.cx : cell.cy, 1);
    return std::max(static_cast<int>(span / step), 0);
}

RECT ListViewLayout::ItemCell(int index, int topLine) const
{
    const int line = LineOf(index) - topLine;
    const int place = index - LineOf(index) * perLine;
    const LONG x = columns ? line * cell.cx : place * cell.cx;
    const LONG y = header + (columns ? place * cell.cy : line * cell.cy);
    return RECT{x, y, x + cell.cx, y + cell.cy};
}

int ListViewLayout::ItemAt(POINT p, int topLine, int count) const
{
    if (p.y < header || p.x < 0 || p.y < 0)
        return -1;
    const int across = static_cast<int>(p.x / std::max<LONG>(cell.cx, 1));
    const int down = static_cast<int>((p.y - header) / std::max<LONG>(cell.cy, 1));
    int index;
    if (columns) {
        if (down >= perLine)
            return -1;
        index = (topLine + across) * perLine + down;
    } else {
        if (view != 1 && across >= perLine)
            return -1;
        index = (topLine + down) * perLine + (view == 1 ? 0 : across);
    }
    return index >= 0 && index < count ? index : -1;
}

int ListViewLayout::Step(int focused, UINT key, int count) const
{
    if (count <= 0)
        return -2;
    if (focused < 0)
        return key == VK_END ? count - 1 : 0;
    // Up and down go along a column of the list and across the rows of a
    // grid; left and right the other way, and mean nothing in the details.
    const int vertical = columns ? 1 : perLine;
    const int horizontal = columns ? perLine : 1;
    int target;
    switch (key) {
    case VK_UP: target = focused - vertical; break;
    case VK_DOWN: target = focused + vertical; break;
    case VK_LEFT:
    case VK_RIGHT:
        if (view == 1)
            return -2;
        target = focused + (key == VK_LEFT ? -horizontal : horizontal);
        break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_PRIOR: target = focused - std::max(PageLines(), 1) * perLine; break;
    case VK_NEXT: target = focused + std::max(PageLines(), 1) * perLine; break;
    default: return -2;
    }
    return std::clamp(target, 0, count - 1);
}

} // namespace winui::detail
