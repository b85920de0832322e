// Owner-drawn menu items: the owner measures and draws them, or, when it
// leaves the messages alone, the menu object does; the menu's background
// brush; and the same items in the popup on a display, chosen by a click.
#include "UiTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kPlain = RGB(20, 40, 200), kSelected = RGB(200, 30, 30), kMenuBack = RGB(0, 120, 0);

// Draws its items itself: rows of a height from their data, blue, red when selected.
class ItemOwner : public CWnd {
public:
    std::vector<UINT> measured;
    std::vector<std::pair<UINT, UINT>> drawn; // id, state

protected:
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT m)
    {
        measured.push_back(m->itemID);
        m->itemWidth = 120;
        m->itemHeight = static_cast<UINT>(std::string(reinterpret_cast<const char*>(m->itemData)).size() * 4);
    }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT d)
    {
        drawn.emplace_back(d->itemID, d->itemState);
        CDC* dc = CDC::FromHandle(d->hDC);
        dc->FillSolidRect(&d->rcItem, (d->itemState & ODS_SELECTED) ? kSelected : kPlain);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ItemOwner, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// A menu that draws its own items: a 30-pixel row, its left half in the
// checked colour for a checked item.
class SelfDrawnMenu : public CMenu {
public:
    int measures = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT m) override
    {
        ++measures;
        m->itemWidth = 80;
        m->itemHeight = 30;
    }
    void DrawItem(LPDRAWITEMSTRUCT d) override
    {
        CDC* dc = CDC::FromHandle(d->hDC);
        RECT left = d->rcItem;
        left.right = (left.left + left.right) / 2;
        dc->FillSolidRect(&left, (d->itemState & ODS_CHECKED) ? kSelected : kPlain);
    }
};

juce::Colour Colour(COLORREF c)
{
    return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

class OwnerDrawMenuTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    ItemOwner owner;
    const char* shortText = "abcde";      // 20 pixels high
    const char* longText = "abcdefghij";  // 40
};

TEST_F(OwnerDrawMenuTest, TheOwnerMeasuresAndDrawsItsItemsWithTheirDataAndStates)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 11, shortText);
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 12, longText);
    menu.AppendMenu(MF_STRING, 13, "Plain");
    // The data is kept, not read as a text.
    std::string text = "x";
    menu.GetMenuString(11, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(menu.GetMenuState(12, MF_BYCOMMAND) & MF_OWNERDRAW);

    const juce::Image image = winui::RenderPopupMenu(menu, owner.m_hWnd, 12);
    EXPECT_EQ(owner.measured, (std::vector<UINT>{11, 12}));
    ASSERT_EQ(owner.drawn.size(), 2u);
    EXPECT_EQ(owner.drawn[0], (std::pair<UINT, UINT>{11, 0}));
    EXPECT_EQ(owner.drawn[1], (std::pair<UINT, UINT>{12, ODS_SELECTED | ODS_CHECKED}));
    // Rows one under the other at the measured heights; the plain item below them.
    ASSERT_GE(image.getHeight(), 61);
    EXPECT_EQ(image.getWidth(), 120);
    EXPECT_EQ(CountPixelsUnlike(image, Colour(kPlain), {0, 0, 120, 20}), 0);
    EXPECT_EQ(CountPixelsUnlike(image, Colour(kSelected), {0, 20, 120, 40}), 0);
    EXPECT_GT(CountPixelsUnlike(image, Colour(kSelected), {0, 60, 120, image.getHeight() - 60}), 0);
    ASSERT_TRUE(winui::SaveImageAsPng(image, OutputPath("owner_drawn_menu.png")));
}

TEST_F(OwnerDrawMenuTest, AnOwnerThatLeavesTheMessagesHasTheMenuDrawOverItsBackground)
{
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    SelfDrawnMenu menu;
    menu.CreatePopupMenu();
    CMenu sub;
    sub.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 21, "one");
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 22, "two");
    menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
    CBrush back;
    back.CreateSolidBrush(kMenuBack);
    MENUINFO info{sizeof info, MIM_BACKGROUND | MIM_APPLYTOSUBMENUS, 0, 0, back, 0, 0};
    ASSERT_TRUE(menu.SetMenuInfo(&info));
    MENUINFO read{sizeof read, MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
    ASSERT_TRUE(::GetMenuInfo(menu.GetSubMenu(2)->GetSafeHmenu(), &read));
    EXPECT_EQ(read.hbrBack, static_cast<HBRUSH>(back));

    const juce::Image image = winui::RenderPopupMenu(menu, plain.m_hWnd);
    EXPECT_EQ(menu.measures, 2);
    ASSERT_GE(image.getHeight(), 60);
    // The menu drew the left half; the right half is the menu's background.
    EXPECT_EQ(CountPixelsUnlike(image, Colour(kPlain), {0, 0, 40, 30}), 0);
    EXPECT_EQ(CountPixelsUnlike(image, Colour(kMenuBack), {40, 0, 40, 30}), 0);
    EXPECT_EQ(CountPixelsUnlike(image, Colour(kSelected), {0, 30, 40, 30}), 0);
    plain.DestroyWindow();
}

class OnScreenOwnerDrawMenu : public UiTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless())
            GTEST_SKIP() << "needs a display";
    }
};

// The newest desktop window other than the given one: the popup.
juce::Component* NewestDesktopWindowBut(const juce::String& name)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents() - 1; i >= 0; --i)
        if (auto* c = desktop.getComponent(i); c->isShowing() && c->getName() != name)
            return c;
    return nullptr;
}

TEST_F(OnScreenOwnerDrawMenu, ThePopupShowsTheOwnersItemsHighlightsThemAndReturnsTheClickedOne)
{
    ItemOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                               nullptr));
    Pump();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 31, "abcde");
    menu.AppendMenu(MF_OWNERDRAW, 32, "abcdefghij");
    menu.AppendMenu(MF_OWNERDRAW, 33, "abcde");
    // A popup closes at once while no window of the process has the focus.
    owner.SetForegroundWindow();
    juce::Component* desktopOwner = nullptr;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (juce::Desktop::getInstance().getComponent(i)->getName() == "Menu owner")
            desktopOwner = juce::Desktop::getInstance().getComponent(i);
    ASSERT_NE(desktopOwner, nullptr);
    desktopOwner->toFront(true);
    winui::PumpUntil([] { return juce::Process::isForegroundProcess(); }, 5000);
    // A focus change that reaches the owner while the popup is open closes it: let them all arrive first.
    winui::PumpUntil([] { return false; }, 300);
    juce::Image shown, highlighted;
    int firstRow = -1;
    // Looks for the popup while the menu's loop runs: once it shows, down twice
    // onto the second item, then Return. A timer of this scope, so nothing runs
    // after the menu has returned.
    struct Driver : juce::Timer {
        juce::Image* shown = nullptr;
        juce::Image* highlighted = nullptr;
        int ticks = 0;
        void timerCallback() override
        {
            juce::Component* popup = NewestDesktopWindowBut("Menu owner");
            if (popup == nullptr || ++ticks < 4)
                return;
            stopTimer();
            *shown = popup->createComponentSnapshot(popup->getLocalBounds());
            popup->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
            popup->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
            *highlighted = popup->createComponentSnapshot(popup->getLocalBounds());
            popup->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        }
    } driver;
    driver.shown = &shown;
    driver.highlighted = &highlighted;
    // Should the keys go astray, the menu still closes.
    struct Guard : juce::Timer {
        void timerCallback() override
        {
            stopTimer();
            juce::PopupMenu::dismissAllActiveMenus();
        }
    } guard;
    // Under load a focus change can still close the popup at once: open it again then.
    BOOL chosen = 0;
    for (int attempt = 0; attempt < 3 && !shown.isValid(); ++attempt) {
        driver.ticks = 0;
        driver.startTimer(100);
        guard.startTimer(5000);
        chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 20, 20, &owner);
        driver.stopTimer();
        guard.stopTimer();
    }
    ASSERT_TRUE(shown.isValid());
    ASSERT_TRUE(winui::SaveImageAsPng(shown, OutputPath("owner_drawn_menu_on_screen.png")));
    const int x = shown.getWidth() / 2;
    for (int y = 0; y < shown.getHeight() && firstRow < 0; ++y)
        if (shown.getPixelAt(x, y).withAlpha(1.0f) == Colour(kPlain))
            firstRow = y;
    ASSERT_GE(firstRow, 0);
    // The three rows at the heights the owner measured; the second drawn selected.
    EXPECT_EQ(CountPixelsUnlike(shown, Colour(kPlain), {x, firstRow, 1, 80}), 0);
    EXPECT_EQ(CountPixelsUnlike(highlighted, Colour(kSelected), {x, firstRow + 20, 1, 40}), 0);
    EXPECT_EQ(CountPixelsUnlike(highlighted, Colour(kPlain), {x, firstRow + 60, 1, 20}), 0);
    EXPECT_EQ(chosen, 32);
    EXPECT_NE(std::find(owner.drawn.begin(), owner.drawn.end(), std::pair<UINT, UINT>{32, ODS_SELECTED}),
              owner.drawn.end());
    owner.DestroyWindow();
    Pump();
}

} // namespace
