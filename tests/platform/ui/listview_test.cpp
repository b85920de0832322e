// Report-view list views: rows and column texts, selection by the program
// and by clicks (plain, Ctrl, Shift, single-selection), what the parent is
// told, hit testing and the picture of a selected row.
#include "UiTest.h"

#include "winui/ListSortMark.h"

#include <vector>

namespace {

struct Note {
    UINT code;
    int item;
    UINT newState;
    UINT oldState;
    bool operator==(const Note&) const = default;
};

class Owner : public CWnd {
public:
    std::vector<Note> notes;
    int contextMenus = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_ITEMCHANGED) {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                notes.push_back({header->code, change->iItem, change->uNewState, change->uOldState});
            } else if (header->code == LVN_BEGINDRAG) {
                notes.push_back({header->code, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem, 0, 0});
            } else if (header->code == LVN_COLUMNCLICK) {
                notes.push_back({header->code, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem, 0, 0});
            } else {
                notes.push_back({header->code, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem, 0, 0});
            }
            return 0;
        }
        if (message == WM_CONTEXTMENU) {
            ++contextMenus;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ListViewTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    void Make(DWORD style = 0)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | style, CRect(0, 0, 300, 180),
                                &owner, 300));
        list.InsertColumn(0, "Position", LVCFMT_RIGHT, 100);
        list.InsertColumn(1, "Comment", LVCFMT_LEFT, 150);
        for (int i = 0; i < 5; ++i) {
            list.InsertItem(i, ("row " + std::to_string(i)).c_str());
            list.SetItemText(i, 1, ("note " + std::to_string(i)).c_str());
        }
        owner.notes.clear();
    }
    LPARAM AtRow(int row) const
    {
        CRect r;
        list.GetItemRect(row, &r, LVIR_BOUNDS);
        return MAKELPARAM(r.left + 20, r.CenterPoint().y);
    }
    void Click(int row, UINT message = WM_LBUTTONDOWN)
    {
        list.SendMessage(message, message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, AtRow(row));
    }
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
        return rows;
    }

    Owner owner;
    CListCtrl list;
};

TEST_F(ListViewTest, RowsKeepTheirTextsAsRowsComeAndGo)
{
    Make();
    EXPECT_EQ(list.GetItemCount(), 5);
    list.InsertItem(0, "first");
    EXPECT_EQ(list.GetItemText(0, 0), "first");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(list.GetItemText(1, 1), "note 0");
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemText(1, 0), "row 1");
    EXPECT_FALSE(list.DeleteItem(9));
    list.SetItemData(2, 77);
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnWidth(1), 150);
}

TEST_F(ListViewTest, AColumnTakesAWidthOrMeasuresItsCellsAndTitleToShowThemWhole)
{
    Make();
    list.SetItemText(3, 1, "a much longer note than any other in the list");
    // The list draws with the stock GUI font when given none.
    const HDC dc = ::GetDC(list.m_hWnd);
    const HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    auto extent = [dc](const std::string& text) {
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int longNote = extent("a much longer note than any other in the list");
    const int title = extent("Position");
    const int widestRow = extent("row 0");
    ::SelectObject(dc, old);
    ::ReleaseDC(list.m_hWnd, dc);
    ASSERT_GT(title, widestRow);

    struct Case {
        int column, cx;
        int leastText, mostText; // the text extent the width must hold, and the most it may exceed it by
    };
    for (const Case& c : {Case{1, 40, -1, -1}, Case{1, LVSCW_AUTOSIZE, longNote, 20},
                          Case{0, LVSCW_AUTOSIZE, widestRow, 20}, Case{0, LVSCW_AUTOSIZE_USEHEADER, title, 20}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " cx " << c.cx);
        ASSERT_TRUE(list.SetColumnWidth(c.column, c.cx));
        const int width = list.GetColumnWidth(c.column);
        if (c.leastText < 0) {
            EXPECT_EQ(width, c.cx);
            continue;
        }
        EXPECT_GE(width, c.leastText + 8) << "the text and its padding on both sides";
        EXPECT_LE(width, c.leastText + c.mostText);
    }
    EXPECT_FALSE(list.SetColumnWidth(2, 50));
}

TEST_F(ListViewTest, AClickOnAColumnTitleNamesTheColumnAndSelectsNothing)
{
    Make();
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    owner.notes.clear();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 3)); // over "Comment"
    EXPECT_EQ(owner.notes, (std::vector<Note>{{LVN_COLUMNCLICK, 1, 0, 0}}));
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(ListViewTest, TheSortMarkPointsDownForAscendingAndUpForDescendingInItsColumnOnly)
{
    Make();
    const int header = static_cast<int>(list.SendMessage(LVM_GETHEADERHEIGHT));
    const int e = header / 2;
    const juce::Colour mark(41, 49, 99);
    // The mark's pixels in one pixel row of the header, within [left, right).
    const auto markPixels = [&](const juce::Image& image, int y, int left, int right) {
        int n = 0;
        for (int x = left; x < right; ++x)
            n += image.getPixelAt(x, y).withAlpha(1.0f) == mark;
        return n;
    };
    const auto inHeader = [&](const juce::Image& image, int left, int right) {
        int n = 0;
        for (int y = 0; y < header; ++y)
            n += markPixels(image, y, left, right);
        return n;
    };
    EXPECT_EQ(list.SendMessage(LVM_GETSORTMARK), -1);
    EXPECT_EQ(inHeader(winui::RenderWindow(list.m_hWnd), 0, 300), 0) << "no mark before a sort";

    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        list.SendMessage(LVM_SETSORTMARK, 1, ascending ? 1 : 0);
        int told = -1;
        EXPECT_EQ(list.SendMessage(LVM_GETSORTMARK, 0, reinterpret_cast<LPARAM>(&told)), 1);
        EXPECT_EQ(told, ascending ? 1 : 0);
        const juce::Image image = winui::RenderWindow(list.m_hWnd);
        EXPECT_EQ(inHeader(image, 0, 100), 0) << "the other column has none";
        EXPECT_GT(inHeader(image, 100, 250), 0);
        const int upper = markPixels(image, e - 2, 100, 250), lower = markPixels(image, e + 1, 100, 250);
        if (ascending)
            EXPECT_GT(upper, lower) << "wide at the top: pointing down";
        else
            EXPECT_LT(upper, lower) << "wide at the bottom: pointing up";
    }
    list.SendMessage(LVM_SETSORTMARK, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(inHeader(winui::RenderWindow(list.m_hWnd), 0, 300), 0);
}

TEST_F(ListViewTest, TitlesThatDoNotSortAreNoButtons)
{
    Make(LVS_NOSORTHEADER);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 3));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ListViewTest, ClicksSelectAloneOrWithCtrlAndShift)
{
    Make();
    Click(1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    Click(3);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    Click(1); // Ctrl again takes it out
    EXPECT_EQ(Selected(), std::vector<int>{3});
    winui::SetSimulatedKeyState(VK_CONTROL, false);
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    Click(0); // from the row clicked last
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    Click(4);
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    Click(2);
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(list.GetSelectedCount(), 3u);

    // Clicking below the rows clears the selection.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 170));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListViewTest, ASingleSelectionListKeepsOneRow)
{
    Make(LVS_SINGLESEL);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    Click(4);
    EXPECT_EQ(Selected(), std::vector<int>{4});
}

TEST_F(ListViewTest, TheParentHearsEachChangeClickDoubleClickAndContextMenu)
{
    Make();
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(owner.notes, (std::vector<Note>{{LVN_ITEMCHANGED, 2, LVIS_SELECTED, 0}}));
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // no change, no note
    EXPECT_EQ(owner.notes.size(), 1u);
    owner.notes.clear();
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, AtRow(4));
    EXPECT_EQ(owner.notes, (std::vector<Note>{{NM_DBLCLK, 4, 0, 0}}));
    owner.notes.clear();
    Click(3, WM_RBUTTONDOWN); // selects the row it is on, then asks for the menu
    ASSERT_GE(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes.back(), (Note{NM_RCLICK, 3, 0, 0}));
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(owner.contextMenus, 1);
    const LPARAM at = AtRow(3);
    winui::SimulateMouseInput(list.m_hWnd, WM_RBUTTONUP, 0, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)});
    EXPECT_EQ(owner.contextMenus, 1) << "the release asks for no second menu";

    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListViewTest, RowsLieUnderTheHeaderOneRowHeightApart)
{
    Make();
    CRect first, second;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &second, LVIR_BOUNDS));
    EXPECT_EQ(first.top, list.GetHeaderHeight());
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(list.HitTest(CPoint(30, second.top + 1)), 1);
    EXPECT_EQ(list.HitTest(CPoint(30, 2)), -1);
    EXPECT_GE(list.GetCountPerPage(), 5);
}

TEST_F(ListViewTest, TheCaretKeysMoveTheSelection)
{
    Make();
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    list.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Selected(), std::vector<int>{4});
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), std::vector<int>{4});
}

TEST_F(ListViewTest, ASelectedRowIsShadedAcrossWithFullRowSelection)
{
    Make();
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    owner.SetFocus(); // unfocused: the button-face shade of LVS_SHOWSELALWAYS
    const juce::Image image = winui::RenderWindow(list.m_hWnd);
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const juce::Colour shade(GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(image.getPixelAt(280, row.top + 1).withAlpha(1.0f), shade);
    CRect other;
    list.GetItemRect(3, &other, LVIR_BOUNDS);
    EXPECT_EQ(image.getPixelAt(280, other.top + 1).withAlpha(1.0f), juce::Colours::white);
}

TEST_F(ListViewTest, APressOnARowBecomesADragOnlyBeyondAFewPixels)
{
    Make();
    const LPARAM at = AtRow(2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    owner.notes.clear();
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(GET_X_LPARAM(at) + 3, GET_Y_LPARAM(at) + 3));
    EXPECT_TRUE(owner.notes.empty());
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(GET_X_LPARAM(at) + 12, GET_Y_LPARAM(at)));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(GET_X_LPARAM(at) + 30, GET_Y_LPARAM(at)));
    ASSERT_EQ(owner.notes.size(), 1u) << "one drag per press";
    EXPECT_EQ(owner.notes[0].code, LVN_BEGINDRAG);
    EXPECT_EQ(owner.notes[0].item, 2);
    // Moving without the button, or after the release, begins nothing.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
    owner.notes.clear();
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(GET_X_LPARAM(at) + 30, GET_Y_LPARAM(at)));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ListViewTest, TheFirstCellShowsTheRowsImageBeforeItsText)
{
    Make();
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 2, 0);
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP strip = ::CreateCompatibleBitmap(screen, 32, 16);
    const HGDIOBJ old = ::SelectObject(memory, strip);
    RECT left{0, 0, 16, 16}, right{16, 0, 32, 16};
    const HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(memory, &left, red);
    ::FillRect(memory, &right, blue);
    ::SelectObject(memory, old);
    ASSERT_EQ(ImageList_AddMasked(images, strip, CLR_NONE), 0);
    list.SetImageList(images, LVSIL_SMALL);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), images);
    list.InsertItem(5, "with image", 1);
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 5;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(item.iImage, 1);
    item.iItem = 0;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(item.iImage, -1) << "a row inserted without an image has none";

    const juce::Image image = winui::RenderWindow(list.m_hWnd);
    CRect row;
    list.GetItemRect(5, &row, LVIR_BOUNDS);
    EXPECT_EQ(image.getPixelAt(row.left + 8, row.CenterPoint().y).withAlpha(1.0f), juce::Colours::blue);
    EXPECT_GE(row.Height(), 17) << "rows are as tall as the images";
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_EQ(image.getPixelAt(row.left + 8, row.CenterPoint().y).withAlpha(1.0f), juce::Colours::white);

    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::DeleteObject(strip);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    list.DestroyWindow();
    ImageList_Destroy(images);
}

// The other views: the icon grid fills rows left to right with the large
// image above each text; the list fills columns top to bottom; the caret
// keys follow the way each view runs.
TEST_F(ListViewTest, ListCellsFollowTheWidestFirstTextAsTextsChange)
{
    Make();
    ASSERT_EQ(list.SetView(LV_VIEW_LIST), 1);
    const auto width = [&] {
        CRect cell;
        list.GetItemRect(0, &cell, LVIR_BOUNDS);
        return cell.Width();
    };
    const int start = width();
    ASSERT_GT(start, 0);

    list.SetItemText(2, 0, "a much longer first text");
    const int longer = width();
    EXPECT_GT(longer, start);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(width(), longer) << "a new selection changes no text";

    list.DeleteItem(2);
    EXPECT_EQ(width(), start);
    list.InsertItem(0, "another much longer first text");
    EXPECT_GT(width(), longer);
    list.DestroyWindow();
}

TEST_F(ListViewTest, EachViewPlacesItemsAndStepsTheCaretItsOwnWay)
{
    Make();
    const HIMAGELIST large = ImageList_Create(32, 32, ILC_COLOR24, 1, 0);
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP picture = ::CreateCompatibleBitmap(screen, 32, 32);
    const HGDIOBJ old = ::SelectObject(memory, picture);
    RECT all{0, 0, 32, 32};
    const HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(memory, &all, blue);
    ::SelectObject(memory, old);
    ASSERT_EQ(ImageList_AddMasked(large, picture, CLR_NONE), 0);
    list.SetImageList(large, LVSIL_NORMAL);
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iImage = 0;
    for (item.iItem = 0; item.iItem < 5; ++item.iItem)
        list.SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));

    EXPECT_EQ(list.GetView(), LV_VIEW_DETAILS);
    EXPECT_EQ(list.SetView(7), -1);
    EXPECT_EQ(list.GetView(), LV_VIEW_DETAILS);

    ASSERT_EQ(list.SetView(LV_VIEW_ICON), 1);
    CRect first, second, label;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    list.GetItemRect(0, &label, LVIR_LABEL);
    EXPECT_EQ(first.top, 0) << "no header outside the details";
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.left, first.right);
    EXPECT_GE(label.top, first.top + 32) << "the text stands under the icon";
    const int perRow = 300 / first.Width();
    CRect wrapped;
    list.GetItemRect(perRow, &wrapped, LVIR_BOUNDS);
    EXPECT_EQ(wrapped.left, 0);
    EXPECT_EQ(wrapped.top, first.bottom);
    EXPECT_EQ(list.HitTest(second.CenterPoint()), 1);
    const juce::Image image = winui::RenderWindow(list.m_hWnd);
    EXPECT_EQ(image.getPixelAt(first.CenterPoint().x, first.top + 20).withAlpha(1.0f), juce::Colours::blue);

    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), std::vector<int>{std::min(1 + perRow, 4)});

    ASSERT_EQ(list.SetView(LV_VIEW_LIST), 1);
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.bottom);
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selected(), std::vector<int>{1});

    ASSERT_EQ(list.SetView(LV_VIEW_DETAILS), 1);
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    EXPECT_EQ(first.top, list.GetHeaderHeight());

    ::DeleteObject(blue);
    ::DeleteObject(picture);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    list.DestroyWindow();
    ImageList_Destroy(large);
}

} // namespace

namespace {

TEST_F(ListViewTest, AScrollBarStandsBesideRowsThatOverflowAndMovesThem)
{
    Make();
    const HWND none = ::GetWindow(list.GetSafeHwnd(), GW_CHILD);
    EXPECT_TRUE(!none || !::IsWindowVisible(none)) << "five rows fit: no bar";
    for (int i = 5; i < 60; ++i)
        list.InsertItem(i, ("row " + std::to_string(i)).c_str());
    const HWND bar = ::GetWindow(list.GetSafeHwnd(), GW_CHILD);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(::IsWindowVisible(bar));
    CRect client, place;
    list.GetClientRect(&client);
    ::GetWindowRect(bar, &place);
    list.ScreenToClient(&place);
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.Width(), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(place.top, list.GetHeaderHeight()) << "the header keeps the full width";
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
    const int page = list.GetCountPerPage();
    EXPECT_EQ(info.nMax, 59);
    EXPECT_EQ(static_cast<int>(info.nPage), page);

    // Steps and drags as the bar reports them; the bar follows the list.
    const struct {
        WORD code;
        WORD track;
        int top;
    } steps[] = {
        {SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 1 + page}, {SB_LINEUP, 0, page}, {SB_THUMBTRACK, 20, 20},
        {SB_BOTTOM, 0, 60 - page}, {SB_LINEDOWN, 0, 60 - page}, {SB_PAGEUP, 0, 60 - 2 * page}, {SB_TOP, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, step.track), reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(list.GetTopIndex(), step.top);
        ::SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.nPos, step.top);
    }
    // A press on the bar's lower arrow moves one row.
    const LPARAM lowerArrow = MAKELPARAM(place.Width() / 2, place.Height() - 2);
    ::SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, lowerArrow);
    ::SendMessage(bar, WM_LBUTTONUP, 0, lowerArrow);
    EXPECT_EQ(list.GetTopIndex(), 1);
    // The rows above the bar's strip stay hit where they are drawn.
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    EXPECT_EQ(list.HitTest(CPoint(30, row.CenterPoint().y)), 1);

    list.DeleteAllItems();
    EXPECT_FALSE(::IsWindowVisible(bar)) << "nothing to scroll";
}

} // namespace

namespace {

// Check boxes: new rows start unticked, a click on the box (not elsewhere on
// the row) or the space bar toggles, each change reaches the parent, and the
// box is drawn before the first text.
TEST_F(ListViewTest, CheckBoxesToggleByTheBoxOrTheSpaceBarAndTellTheParent)
{
    Make();
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_FALSE(list.GetCheck(0));
    list.InsertItem(5, "late row");
    EXPECT_FALSE(list.GetCheck(5));
    EXPECT_EQ(list.GetItemState(5, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    owner.notes.clear();

    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 8, row.CenterPoint().y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.left + 8, row.CenterPoint().y));
    EXPECT_TRUE(list.GetCheck(1));
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], (Note{LVN_ITEMCHANGED, 1, INDEXTOSTATEIMAGEMASK(2), INDEXTOSTATEIMAGEMASK(1)}));
    EXPECT_EQ(list.GetSelectedCount(), 0u);  // the box is not the row

    Click(2);  // on the text: selects, leaves the box
    EXPECT_FALSE(list.GetCheck(2));
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(list.GetCheck(2));
    list.SetCheck(2, FALSE);
    EXPECT_FALSE(list.GetCheck(2));

    // Dark pixels inside a row's box, off its edge.
    const juce::Image image = winui::RenderWindow(list.m_hWnd);
    const auto inked = [&image, this](int r) {
        CRect cell;
        list.GetItemRect(r, &cell, LVIR_BOUNDS);
        int dark = 0;
        for (int x = cell.left + 5; x < cell.left + 13; ++x)
            for (int y = cell.top + 5; y < cell.bottom - 5; ++y)
                dark += image.getPixelAt(x, y).getBrightness() < 0.5f ? 1 : 0;
        return dark;
    };
    EXPECT_GT(inked(1), 3);
    EXPECT_EQ(inked(3), 0);
}

} // namespace
