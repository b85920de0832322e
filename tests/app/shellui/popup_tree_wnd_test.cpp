// The popup tree picker: paths into shared parents, choices reported by
// command and by message, items without data never chosen and drawn grey,
// and a size that never falls below the rectangle it was made with.
#include "ControlHost.h"

#include "shellui/PopupTreeWnd.h"

#include <gtest/gtest.h>

namespace {

class PopupTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new ControlHost; // deletes itself with its window
        ASSERT_TRUE(host->Build(500, 400));
    }
    void TearDown() override
    {
        host->DestroyWindow();
        winui::PumpPendingMessages();
    }
    std::vector<std::string> Children(CTreeCtrl& tree, HTREEITEM parent)
    {
        std::vector<std::string> texts;
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c))
            texts.push_back(tree.GetItemText(c));
        return texts;
    }

    ControlHost* host = nullptr;
    CPopupTreeWnd popup;
};

TEST_F(PopupTreeTest, PathsShareTheirParentsAndATrailingBackslashChangesNothing)
{
    ASSERT_TRUE(popup.Create(CRect(10, 10, 150, 210), host, FALSE, FALSE, WS_CHILD | WS_CLIPCHILDREN, FALSE, TRUE));
    CTreeCtrl& tree = popup.GetTree();
    ASSERT_TRUE(popup.InsertPath(0, 38001, "EQ\\Graphic", -1, TRUE, kPopupTreeSorted));
    ASSERT_TRUE(popup.InsertPath(0, 38002, "EQ\\Band\\", -1, TRUE, kPopupTreeSorted));
    ASSERT_TRUE(popup.InsertPath(0, 38002, "EQ\\Band", -1, TRUE, kPopupTreeSorted)); // reused
    EXPECT_EQ(Children(tree, nullptr), (std::vector<std::string>{"EQ"}));
    const HTREEITEM eq = tree.GetRootItem();
    EXPECT_EQ(Children(tree, eq), (std::vector<std::string>{"Band", "Graphic"}));
    ASSERT_TRUE(popup.InsertPath(0, 38003, "EQ\\Band", -1, FALSE, kPopupTreeLast)); // leaf added again
    EXPECT_EQ(Children(tree, eq), (std::vector<std::string>{"Band", "Graphic", "Band"}));
    EXPECT_EQ(tree.GetItemData(eq), 0u) << "a parent made on the way has no data";
    EXPECT_TRUE(popup.InsertPath(0, 1, "", -1, TRUE, kPopupTreeLast));
    EXPECT_FALSE(popup.InsertPath(0, 1, "X", -1, TRUE, 7)) << "an unknown order adds nothing";

    ASSERT_TRUE(popup.InsertPath(kPopupTreeSelect, 38004, "Reverb\\Hall", -1, TRUE, kPopupTreeLast));
    EXPECT_EQ(popup.GetSelectedPath(), "Reverb\\Hall");
    EXPECT_EQ(popup.GetSelectedData(), 38004u);
    popup.ResetTree();
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_EQ(popup.GetContentWidth(), 0);
}

TEST_F(PopupTreeTest, AChoicePostsTheCommandAndSendsTheMessageButDataZeroIsNeverChosen)
{
    ASSERT_TRUE(popup.Create(CRect(), host, FALSE, FALSE, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, TRUE, FALSE));
    popup.ChooseItem(38010, TRUE);
    winui::PumpPendingMessages();
    EXPECT_EQ(host->notes,
              (std::vector<ControlHost::Note>{{UWM_POPUPTREE_CHOSEN, 38010, 1}, {WM_COMMAND, 38010, 0}}));
    EXPECT_FALSE(popup.IsWindowVisible()) << "it hides itself after a choice";

    host->notes.clear();
    popup.ShowWindow(SW_SHOW);
    popup.InsertPath(0, 0, "Nothing", -1, TRUE, kPopupTreeLast);
    popup.GetTree().SendMessage(WM_KEYDOWN, VK_DOWN, 0); // selects "Nothing"
    popup.GetTree().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    winui::PumpPendingMessages();
    EXPECT_TRUE(host->notes.empty());
}

TEST_F(PopupTreeTest, NoCommandModeOnlySendsTheMessageAndStaysOpen)
{
    ASSERT_TRUE(popup.Create(CRect(0, 0, 120, 120), host, TRUE, TRUE, WS_CHILD | WS_VISIBLE, TRUE, FALSE));
    EXPECT_FALSE(popup.GetTree().grey);
    popup.ChooseItem(5, FALSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(host->notes, (std::vector<ControlHost::Note>{{UWM_POPUPTREE_CHOSEN, 5, 0}}));
    EXPECT_TRUE(popup.IsWindowVisible());
}

TEST_F(PopupTreeTest, FittingNeverShrinksBelowTheFirstRectangle)
{
    ASSERT_TRUE(popup.Create(CRect(0, 0, 150, 220), host, FALSE, FALSE, WS_CHILD | WS_VISIBLE, FALSE, TRUE));
    popup.InsertPath(0, 1, "A", -1, TRUE, kPopupTreeLast);
    popup.FitToContent(TRUE, TRUE);
    CRect r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 150);
    EXPECT_EQ(r.Height(), 220);

    popup.InsertPath(0, 2, std::string(60, 'W') + "\\" + std::string(60, 'W'), -1, TRUE, kPopupTreeLast);
    popup.FitToContent(TRUE, FALSE);
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), ::GetSystemMetrics(SM_CXVSCROLL) + popup.GetContentWidth() + 4);
    EXPECT_GT(r.Width(), 150);
}

TEST_F(PopupTreeTest, ItemsThatCannotBeChosenAreWrittenGrey)
{
    ASSERT_TRUE(popup.Create(CRect(0, 0, 200, 120), host, TRUE, FALSE, WS_CHILD | WS_VISIBLE, FALSE, FALSE));
    popup.InsertPath(0, 0, "Off", -1, TRUE, kPopupTreeLast);
    popup.InsertPath(0, 7, "On", -1, TRUE, kPopupTreeLast);
    CTreeCtrl& tree = popup.GetTree();
    const juce::Image image = winui::RenderWindow(tree.m_hWnd);
    auto hasColour = [&](HTREEITEM item, COLORREF colour) {
        CRect r;
        tree.GetItemRect(item, &r, TRUE);
        const juce::Colour wanted(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (image.getPixelAt(x, y).withAlpha(1.0f) == wanted)
                    return true;
        return false;
    };
    const HTREEITEM off = tree.GetRootItem();
    const HTREEITEM on = tree.GetNextSiblingItem(off);
    EXPECT_TRUE(hasColour(off, kPopupTreeGrey));
    EXPECT_FALSE(hasColour(on, kPopupTreeGrey));
    EXPECT_TRUE(hasColour(on, RGB(255, 255, 255)));
}

} // namespace
