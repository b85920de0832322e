#include "bridgeui/FrameLayout.h"

#include "vst2/aeffect.h"

#include <algorithm>

namespace bridge {

namespace {

struct Widening {
    int stripX, stripWidth, startBeforeEdge, endX, endWidth;
};

constexpr FrameLayout kLayouts[] = {
    {1000, {344, 32}, {15, 7, 154, 22}, 18, 9, 20, ""},
    {1010, {467, 32}, {10, 7, 159, 22}, 13, 8, 200, "VSTEditor"},
    {1018, {467, 32}, {27, 7, 166, 22}, 30, 8, 200, "VSTEditor"},
};

constexpr Widening kWidenings[] = {
    {186, 25, 14, 338, 6},
    {453, 8, 5, 453, 5},
    {456, 8, 5, 456, 5},
};

int Index(FrameKind kind) { return static_cast<int>(kind); }

constexpr int32_t kNoPlay = 0x56785074; // 'VxPt'

} // namespace

FrameKind ChooseFrameKind(int32_t effectFlags, bool modalFlag)
{
    if ((effectFlags & effFlagsIsSynth) != 0)
        return FrameKind::kInstrument;
    return modalFlag ? FrameKind::kModalEffect : FrameKind::kEffect;
}

const FrameLayout& LayoutOf(FrameKind kind) { return kLayouts[Index(kind)]; }

std::vector<BarButton> BarButtonsOf(FrameKind kind, int32_t uniqueId)
{
    switch (kind) {
    case FrameKind::kInstrument:
        return {{120, 1002, 1002, 0, {302, 9, 313, 20}, 1, true}, {121, 1001, 1001, 0, {317, 9, 328, 20}, 1, true},
                {122, 1002, 1002, 0, {242, 9, 253, 20}, 1, true}, {123, 1001, 1001, 0, {257, 9, 268, 20}, 1, true},
                {124, 1004, 1004, 0, {156, 7, 170, 22}, 0, true}, {125, 1003, 1003, 0, {171, 7, 185, 22}, 0, true}};
    case FrameKind::kEffect:
        return {{120, 1002, 1002, 0, {232, 14, 243, 25}, 1, true}, {121, 1001, 1001, 0, {247, 14, 258, 25}, 1, true},
                {122, 1002, 1002, 0, {200, 14, 211, 25}, 1, true}, {123, 1001, 1001, 0, {215, 14, 226, 25}, 1, true},
                {124, 1004, 1004, 0, {163, 7, 177, 22}, 0, true}, {125, 1003, 1003, 0, {178, 7, 192, 22}, 0, true},
                {126, 1001, 1001, 0, {281, 14, 292, 25}, 0, true}, {127, 1001, 1001, 0, {317, 14, 328, 25}, 0, true}};
    case FrameKind::kModalEffect:
        break;
    }
    return {{120, 1002, 1002, 0, {429, 10, 440, 21}, 1, true},
            {121, 1001, 1001, 0, {444, 10, 455, 21}, 1, true},
            {122, 1002, 1002, 0, {370, 10, 381, 21}, 1, true},
            {123, 1001, 1001, 0, {385, 10, 396, 21}, 1, true},
            {124, 1013, 1015, 1014, {209, 7, 248, 23}, 0, uniqueId != kNoPlay},
            {125, 1016, 1016, 0, {251, 7, 290, 23}, 0, true},
            {126, 1012, 1011, 0, {10, 9, 21, 20}, 1, true},
            {127, 1017, 1017, 0, {293, 7, 329, 23}, 0, true},
            {128, 1004, 1004, 0, {170, 7, 184, 22}, 0, true},
            {129, 1003, 1003, 0, {185, 7, 199, 22}, 0, true}};
}

std::vector<Blit> ToolBarBlits(FrameKind kind, int clientWidth)
{
    const FrameLayout& layout = LayoutOf(kind);
    std::vector<Blit> blits{{0, 0, layout.toolBar.width}};
    if (clientWidth <= layout.toolBar.width)
        return blits;
    const Widening& w = kWidenings[Index(kind)];
    const int end = clientWidth - w.endWidth;
    for (int x = layout.toolBar.width - w.startBeforeEdge; x < end; x += w.stripWidth)
        blits.push_back({w.stripX, x, std::min(w.stripWidth, end - x)});
    blits.push_back({w.endX, end, w.endWidth});
    return blits;
}

Size FitToEditor(FrameKind kind, bool hasEditor, int editorWidth, int editorHeight, const WindowMetrics& metrics,
                 Size* pane)
{
    const Size toolBar = LayoutOf(kind).toolBar;
    if (!hasEditor || editorWidth < 0 || editorHeight < 0) {
        *pane = kParameterPaneSize;
        if (!hasEditor)
            return {2 * metrics.frameX + pane->width,
                    toolBar.height + pane->height + 2 * metrics.frameY + metrics.caption};
    } else {
        *pane = {editorWidth, editorHeight};
    }
    return {2 * metrics.frameX + std::max(pane->width, toolBar.width),
            2 * metrics.frameY + metrics.caption + toolBar.height + pane->height};
}

std::string ShownProgramName(const std::string& name)
{
    const std::size_t slash = name.find_last_of("\\/");
    std::string shown = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = shown.find_last_of('.');
    if (dot != std::string::npos)
        shown.resize(dot);
    return shown;
}

bool IsOwnerWindowTitle(const std::string& title, int32_t instance)
{
    return title == "DummyFor32Editor" + std::to_string(instance) + " ";
}

} // namespace bridge
