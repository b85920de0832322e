// What the three kinds of editor frame look like: which kind a plug-in
// gets, the tool bar's bitmaps, fields and buttons, how the tool bar is
// continued on a wider frame, and the frame's size around its pane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bridge {

enum class FrameKind { kInstrument, kEffect, kModalEffect };

// Instruments always get the instrument frame; other plug-ins the modal
// effect frame when the bridge was started with the modal flag.
FrameKind ChooseFrameKind(int32_t effectFlags, bool modalFlag);

struct Rect {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

struct FrameLayout {
    int toolBarBitmap;
    Size toolBar;
    Rect nameField;
    int textX, textY;
    int timerMs;
    const char* paneName;
};
const FrameLayout& LayoutOf(FrameKind kind);

// The generic parameter pane's size (its background bitmap's).
constexpr Size kParameterPaneSize{467, 73};
// The effect frame's side-chain field and where its text goes.
constexpr Rect kSideChainField{337, 7, 451, 22};

struct BarButton {
    int32_t id;
    int offBitmap;
    int onBitmap;       // the same as offBitmap for a push button
    int disabledBitmap; // 0 for none
    Rect at;
    int32_t state;
    bool enabled;
};
// The tool bar's buttons with their first states; the modal frame's PLAY
// is disabled for the plug-in with the unique ID 'VxPt'.
std::vector<BarButton> BarButtonsOf(FrameKind kind, int32_t uniqueId);

// One copy from the tool-bar bitmap into the client area.
struct Blit {
    int sourceX, destX, width;
    bool operator==(const Blit&) const = default;
};
// The bitmap at its own size, then, on a wider client area, its strips up
// to the right edge and its end piece.
std::vector<Blit> ToolBarBlits(FrameKind kind, int clientWidth);

struct WindowMetrics {
    int frameX;  // SM_CXFRAME
    int frameY;  // SM_CYFRAME
    int caption; // SM_CYCAPTION
};
// The frame's outer size and the pane's size: around the generic parameter
// pane, or around an editor of editorWidth x editorHeight, never narrower
// than the tool bar. An editor that gives no rectangle (editorWidth < 0)
// gets the generic pane's size.
Size FitToEditor(FrameKind kind, bool hasEditor, int editorWidth, int editorHeight, const WindowMetrics& metrics,
                 Size* pane);

// The program name as the tool bar shows it: the file-name part, after the
// last "\" or "/" and before the last ".".
std::string ShownProgramName(const std::string& name);

// The host's owner window for bridge instance n is titled exactly
// "DummyFor32Editor<n> "; instance 1 is not instance 12.
bool IsOwnerWindowTitle(const std::string& title, int32_t instance);

} // namespace bridge
