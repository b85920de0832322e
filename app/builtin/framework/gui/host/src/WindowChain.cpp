#include "builtin/gui/WindowChain.h"

#include <cctype>

namespace {

bool IsMDIClient(NativeWindowTree& tree, NativeWindowTree::Window window)
{
    std::string name = tree.ClassName(window).substr(0, 31);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "mdiclient";
}

} // namespace

NativeWindowTree::Window FindMDIClientParent(NativeWindowTree& tree, NativeWindowTree::Window window)
{
    if (!window)
        return 0;
    const int frame = tree.DialogFrame();
    NativeWindowTree::Window current = window;
    for (;;) {
        const NativeWindowTree::Window parent = tree.Parent(current);
        if (!parent)
            return current;
        if (IsMDIClient(tree, parent))
            return parent;
        int w = 0, h = 0, pw = 0, ph = 0;
        tree.GetSize(current, w, h);
        tree.GetSize(parent, pw, ph);
        if (pw - w > 100 || ph - h > 100)
            return current;
        current = parent;
        if (pw - w == 2 * frame)
            return current;
    }
}

void ResizeWindowChain(NativeWindowTree& tree, NativeWindowTree::Window start, int width, int height)
{
    const int frame = tree.DialogFrame();
    int dw = 0, dh = 0;
    NativeWindowTree::Window current = start;
    while (current) {
        const NativeWindowTree::Window parent = tree.Parent(current);
        if (!parent || IsMDIClient(tree, parent))
            break;
        int w = 0, h = 0, pw = 0, ph = 0;
        tree.GetSize(current, w, h);
        tree.GetSize(parent, pw, ph);
        tree.SetSize(current, width + dw, height + dh);
        dw = pw - w;
        dh = ph - h;
        if (dw == 2 * frame) {
            current = parent;
            break;
        }
        // A parent far larger than its child is not the editor's frame.
        if (dw > 100 || dh > 100)
            return;
        current = parent;
    }
    if (current)
        tree.SetSize(current, width + dw, height + dh);
}
