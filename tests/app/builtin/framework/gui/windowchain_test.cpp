// The walk over the host's window chain, on a fake tree of windows: where
// the multiple-document frame is found and which windows get sized.
#include "builtin/gui/WindowChain.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct FakeWindow {
    NativeWindowTree::Window parent;
    std::string className;
    int width, height;
};

class FakeTree : public NativeWindowTree {
public:
    void Add(Window id, Window parent, const std::string& name, int w, int h) { windows[id] = {parent, name, w, h}; }
    Window Parent(Window w) override { return windows.count(w) ? windows[w].parent : 0; }
    std::string ClassName(Window w) override { return windows[w].className; }
    bool GetSize(Window w, int& width, int& height) override
    {
        width = windows[w].width;
        height = windows[w].height;
        return true;
    }
    void SetSize(Window w, int width, int height) override
    {
        windows[w].width = width;
        windows[w].height = height;
        sized.push_back(w);
    }
    void RaiseToTop(Window) override {}
    int DialogFrame() override { return 3; }
    std::map<Window, FakeWindow> windows;
    std::vector<Window> sized;
};

// editor 1 in host window 2 in frame 3 in the MDI client 4 of the main window 5.
FakeTree MdiChain()
{
    FakeTree tree;
    tree.Add(5, 0, "Main", 1200, 900);
    tree.Add(4, 5, "mdiclient", 1180, 800);
    tree.Add(3, 4, "Frame", 340, 240);
    tree.Add(2, 3, "", 330, 215);
    tree.Add(1, 2, "", 320, 200);
    return tree;
}

TEST(WindowChain, FindsTheMDIClientIgnoringCase)
{
    FakeTree tree = MdiChain();
    EXPECT_EQ(FindMDIClientParent(tree, 1), 4u);
    EXPECT_EQ(FindMDIClientParent(tree, 0), 0u);
}

TEST(WindowChain, StopsBelowAMuchLargerParentOrAfterADialogFrame)
{
    FakeTree tree;
    tree.Add(3, 0, "Desktop", 1000, 800);
    tree.Add(2, 3, "", 330, 215);
    tree.Add(1, 2, "", 320, 200);
    EXPECT_EQ(FindMDIClientParent(tree, 1), 2u) << "the next parent is over 100 pixels wider";
    tree.windows[2].width = 326;
    tree.windows[3].width = 400;
    EXPECT_EQ(FindMDIClientParent(tree, 1), 2u) << "a parent just a dialog frame wider ends the walk there";
    tree.windows[2].parent = 0;
    EXPECT_EQ(FindMDIClientParent(tree, 1), 2u);
    tree.windows[1].parent = 0;
    EXPECT_EQ(FindMDIClientParent(tree, 1), 1u) << "no parent: the window itself";
}

TEST(WindowChain, ResizingStopsBelowTheMDIClient)
{
    FakeTree tree = MdiChain();
    ResizeWindowChain(tree, 1, 400, 300);
    EXPECT_EQ(tree.sized, (std::vector<NativeWindowTree::Window>{1, 2, 3}));
    EXPECT_EQ(tree.windows[1].width, 400);
    EXPECT_EQ(tree.windows[2].width, 410) << "the window gets its own border over the editor";
    EXPECT_EQ(tree.windows[2].height, 315);
    EXPECT_EQ(tree.windows[3].width, 410) << "the frame gets the border it had over its child";
    EXPECT_EQ(tree.windows[3].height, 325);
    EXPECT_EQ(tree.windows[4].width, 1180);
}

TEST(WindowChain, ResizingLeavesAMuchLargerParentAlone)
{
    FakeTree tree;
    tree.Add(3, 0, "Desktop", 1000, 800);
    tree.Add(2, 3, "", 330, 215);
    tree.Add(1, 2, "", 320, 200);
    ResizeWindowChain(tree, 1, 400, 300);
    EXPECT_EQ(tree.sized, (std::vector<NativeWindowTree::Window>{1, 2}));
    EXPECT_EQ(tree.windows[2].width, 410);
    EXPECT_EQ(tree.windows[3].width, 1000);
}

TEST(WindowChain, ResizingEndsAtADialogFrame)
{
    FakeTree tree;
    tree.Add(4, 0, "Desktop", 1000, 800);
    tree.Add(3, 4, "", 340, 230);
    tree.Add(2, 3, "", 326, 206);
    tree.Add(1, 2, "", 320, 200);
    ResizeWindowChain(tree, 1, 400, 300);
    EXPECT_EQ(tree.sized, (std::vector<NativeWindowTree::Window>{1, 2}));
    EXPECT_EQ(tree.windows[2].width, 406);
}

} // namespace
