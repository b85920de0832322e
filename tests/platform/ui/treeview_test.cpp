// Tree views: items under items in their order (first, last, sorted), the
// walk through them, opening and closing with the parent asked first (and
// able to fill or refuse), selection by the program, by clicks and by keys,
// hit testing, deletion, label edits and the picture of an open tree.
#include "UiTest.h"

#include "winui/TreeCtrl.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class Owner : public CWnd {
public:
    std::vector<std::string> notes; // "expanding <text>", "selected <text> <cause>"
    std::function<LRESULT(const NMTREEVIEW&)> onExpanding;
    std::function<LRESULT(const NMTVDISPINFO&)> onBeginEdit, onEndEdit;
    CTreeCtrl* tree = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            const auto* note = reinterpret_cast<const NMTREEVIEW*>(lParam);
            if (header->code == TVN_ITEMEXPANDING) {
                notes.push_back((note->action == TVE_EXPAND ? "expanding " : "collapsing ") +
                                tree->GetItemText(note->itemNew.hItem));
                return onExpanding ? onExpanding(*note) : 0;
            }
            const auto* disp = reinterpret_cast<const NMTVDISPINFO*>(lParam);
            if (header->code == TVN_BEGINLABELEDIT) {
                notes.push_back("begin " + std::string(disp->item.pszText));
                return onBeginEdit ? onBeginEdit(*disp) : 0;
            }
            if (header->code == TVN_ENDLABELEDIT) {
                notes.push_back("end " + (disp->item.pszText ? std::string(disp->item.pszText) : "(cancelled)"));
                return onEndEdit ? onEndEdit(*disp) : 0;
            }
            if (header->code == TVN_SELCHANGED)
                notes.push_back("selected " + tree->GetItemText(note->itemNew.hItem) + " " +
                                std::to_string(note->action));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TreeViewTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                CRect(0, 0, 300, 220), &owner, 400));
        owner.tree = &tree;
        music = tree.InsertItem("Music");
        rock = tree.InsertItem("Rock", music);
        jazz = tree.InsertItem("Jazz", music, TVI_SORT);
        tree.InsertItem("Blues", music, TVI_SORT);
        tree.InsertItem("Ambient", music, TVI_FIRST);
        computer = tree.InsertItem("Computer");
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    std::vector<std::string> Children(HTREEITEM parent)
    {
        std::vector<std::string> texts;
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c))
            texts.push_back(tree.GetItemText(c));
        return texts;
    }
    std::vector<std::string> Visible()
    {
        std::vector<std::string> texts;
        for (HTREEITEM c = tree.GetFirstVisibleItem(); c; c = tree.GetNextVisibleItem(c))
            texts.push_back(tree.GetItemText(c));
        return texts;
    }
    LPARAM At(HTREEITEM item)
    {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
        return MAKELPARAM(r.left + 3, r.top + r.Height() / 2);
    }

    Owner owner;
    CTreeCtrl tree;
    HTREEITEM music = nullptr, rock = nullptr, jazz = nullptr, computer = nullptr;
};

TEST_F(TreeViewTest, ItemsKeepTheirOrderAndTheirFamily)
{
    EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"Music", "Computer"}));
    // "Rock" came first, "Jazz" and "Blues" sorted in before it, "Ambient" in front.
    EXPECT_EQ(Children(music), (std::vector<std::string>{"Ambient", "Blues", "Jazz", "Rock"}));
    EXPECT_EQ(tree.GetParentItem(rock), music);
    EXPECT_EQ(tree.GetParentItem(music), nullptr);
    EXPECT_EQ(tree.GetCount(), 6u);
    tree.SetItemData(jazz, 42);
    EXPECT_EQ(tree.GetItemData(jazz), 42u);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Music", "Computer"})) << "closed items hide their children";
}

TEST_F(TreeViewTest, OpeningAsksTheParentWhichMayFillOrRefuse)
{
    owner.onExpanding = [this](const NMTREEVIEW& note) -> LRESULT {
        if (note.itemNew.hItem == computer)
            return TRUE; // refused
        return 0;
    };
    EXPECT_TRUE(tree.Expand(music, TVE_EXPAND));
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Music", "Ambient", "Blues", "Jazz", "Rock", "Computer"}));
    EXPECT_TRUE(tree.GetItemState(music, TVIS_EXPANDED));

    tree.InsertItem("", computer); // a placeholder makes the button
    EXPECT_FALSE(tree.Expand(computer, TVE_EXPAND));
    EXPECT_FALSE(tree.GetItemState(computer, TVIS_EXPANDED));

    // A parent that replaces the placeholder by the real children.
    owner.onExpanding = [this](const NMTREEVIEW& note) -> LRESULT {
        const HTREEITEM item = note.itemNew.hItem;
        if (note.action == TVE_EXPAND && item == computer) {
            while (HTREEITEM child = tree.GetChildItem(item))
                tree.DeleteItem(child);
            tree.InsertItem("Local Disk(/)", item);
        }
        return 0;
    };
    EXPECT_TRUE(tree.Expand(computer, TVE_EXPAND));
    EXPECT_EQ(Children(computer), (std::vector<std::string>{"Local Disk(/)"}));
    // A parent that leaves no child: the item does not open.
    const HTREEITEM empty = tree.InsertItem("Empty", jazz);
    owner.onExpanding = [this](const NMTREEVIEW& note) -> LRESULT {
        while (HTREEITEM child = tree.GetChildItem(note.itemNew.hItem))
            tree.DeleteItem(child);
        return 0;
    };
    EXPECT_FALSE(tree.Expand(jazz, TVE_EXPAND));
    EXPECT_FALSE(tree.ItemHasChildren(jazz));
    EXPECT_EQ(tree.GetItemText(empty), "") << "a deleted item is gone";
}

TEST_F(TreeViewTest, ClicksSelectOrToggleAndKeysWalk)
{
    tree.SelectItem(rock); // the program: the parents open to show it
    EXPECT_TRUE(tree.GetItemState(music, TVIS_EXPANDED));
    EXPECT_EQ(tree.GetSelectedItem(), rock);
    owner.notes.clear();

    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(jazz));
    EXPECT_EQ(tree.GetSelectedItem(), jazz);
    tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), rock);
    tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0); // to the parent
    tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0); // closes it
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"selected Jazz 1", "selected Rock 2", "selected Music 2",
                                                     "collapsing Music"}));
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Music", "Computer"}));

    // The button left of the label toggles.
    CRect label;
    tree.GetItemRect(music, &label, TRUE);
    UINT flags = 0;
    const CPoint button(label.left - static_cast<int>(tree.GetIndent()) + 5, label.top + label.Height() / 2);
    EXPECT_EQ(tree.HitTest(button, &flags), music);
    EXPECT_TRUE(flags & TVHT_ONITEMBUTTON);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    EXPECT_TRUE(tree.GetItemState(music, TVIS_EXPANDED));
}

TEST_F(TreeViewTest, DeletingTheSelectedItemLeavesNoSelection)
{
    tree.SelectItem(jazz);
    tree.DeleteItem(music);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"Computer"}));
    EXPECT_EQ(tree.GetCount(), 1u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeViewTest, LabelEditsNeedTheParentsConsentToBeginAndToKeepTheText)
{
    owner.onBeginEdit = [](const NMTVDISPINFO&) -> LRESULT { return TRUE; };
    EXPECT_EQ(tree.EditLabel(jazz), nullptr);
    EXPECT_EQ(tree.GetEditControl(), nullptr);

    owner.onBeginEdit = nullptr;
    bool keep = false;
    owner.onEndEdit = [&](const NMTVDISPINFO&) -> LRESULT { return keep; };
    struct Case {
        juce::KeyPress key;
        bool keep;
        const char* note;
        const char* text;
    };
    const Case cases[] = {
        {juce::KeyPress(juce::KeyPress::returnKey), false, "end Bebop", "Jazz"}, // the parent refuses
        {juce::KeyPress(juce::KeyPress::escapeKey), true, "end (cancelled)", "Jazz"},
        {juce::KeyPress(juce::KeyPress::returnKey), true, "end Bebop", "Bebop"},
    };
    for (const Case& c : cases) {
        owner.notes.clear();
        keep = c.keep;
        CEdit* edit = tree.EditLabel(jazz);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(tree.GetEditControl(), edit);
        EXPECT_EQ(::GetFocus(), edit->m_hWnd);
        std::string shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, tree.GetItemText(jazz));
        edit->SetWindowText("Bebop");
        const HWND editor = edit->m_hWnd;
        winui::SimulateKeyInput(editor, c.key);
        EXPECT_FALSE(::IsWindow(editor));
        EXPECT_EQ(tree.GetEditControl(), nullptr);
        EXPECT_EQ(owner.notes, (std::vector<std::string>{"begin " + shown, c.note}));
        EXPECT_EQ(tree.GetItemText(jazz), c.text);
    }
}

TEST_F(TreeViewTest, LeavingTheEditKeepsItsTextAndTheParentMayOpenItAgainWhileEnding)
{
    int ends = 0;
    owner.onEndEdit = [&](const NMTVDISPINFO& note) -> LRESULT {
        if (++ends == 1) {
            tree.EditLabel(note.item.hItem); // a name the parent refuses: edit again
            return FALSE;
        }
        return TRUE;
    };
    CEdit* edit = tree.EditLabel(rock);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Taken");
    tree.EndEditLabelNow(FALSE);
    CEdit* again = tree.GetEditControl();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(tree.GetItemText(rock), "Rock");
    again->SetWindowText("Free");
    tree.SetFocus(); // the focus leaves the edit
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(rock), "Free");
    EXPECT_EQ(ends, 2);
}

TEST_F(TreeViewTest, AnOpenTreeIsDrawnWithItsSelection)
{
    tree.SelectItem(jazz);
    tree.SetFocus();
    const juce::Image image = winui::RenderWindow(tree.m_hWnd);
    CRect r;
    tree.GetItemRect(jazz, &r, TRUE);
    const juce::Colour highlight(GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
                                 GetBValue(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(image.getPixelAt(r.right - 2, r.top + 2).getARGB(), highlight.getARGB());
    tree.GetItemRect(rock, &r, TRUE);
    EXPECT_NE(image.getPixelAt(r.right - 2, r.top + 2).getARGB(), highlight.getARGB());
    juce::File(OutputPath("")).createDirectory();
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("treeview.png")));
}

} // namespace

namespace {

TEST_F(TreeViewTest, AScrollBarComesWhenOpenRowsOverflowAndScrollsThem)
{
    const HWND before = ::GetWindow(tree.GetSafeHwnd(), GW_CHILD);
    EXPECT_TRUE(!before || !::IsWindowVisible(before)) << "six rows fit";
    for (int i = 0; i < 40; ++i)
        tree.InsertItem(("Album " + std::to_string(i)).c_str(), rock);
    EXPECT_TRUE(!before || !::IsWindowVisible(before)) << "closed rows overflow nothing";
    tree.Expand(music, TVE_EXPAND);
    tree.Expand(rock, TVE_EXPAND);
    HWND bar = nullptr;
    for (HWND c = ::GetWindow(tree.GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::IsWindowVisible(c))
            bar = c;
    ASSERT_TRUE(bar);
    CRect client, place;
    tree.GetClientRect(&client);
    ::GetWindowRect(bar, &place);
    tree.ScreenToClient(&place);
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.Width(), GetSystemMetrics(SM_CXVSCROLL));

    tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Visible().front(), "Ambient");
    tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Visible().front(), "Album 0");
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.nPos, 5);
    EXPECT_EQ(info.nMax, 45) << "two roots, four genres and forty albums, less one";

    tree.Expand(music, TVE_COLLAPSE);
    EXPECT_FALSE(::IsWindowVisible(bar)) << "two rows fit again";
}

} // namespace
