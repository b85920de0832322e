// The standard controls driven by their messages: item lists of combo and
// list boxes, trackbar and progress ranges, edit limits and selections,
// radio groups.
#include "UiTest.h"
#include "sample_ids.h"

#include <cstdio>

namespace {

class ControlsTest : public UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(IDD_SAMPLE)); }
    void TearDown() override
    {
        dialog.DestroyWindow();
        UiTest::TearDown();
    }
    template <typename T>
    T* Item(int id)
    {
        return static_cast<T*>(dialog.GetDlgItem(id));
    }
    CDialog dialog;
};

TEST_F(ControlsTest, ASortedComboKeepsItsItemsInOrderWithTheirData)
{
    auto* combo = Item<CComboBox>(IDC_KIND);
    EXPECT_EQ(combo->AddString("pear"), 0);
    EXPECT_EQ(combo->AddString("Apple"), 0);
    EXPECT_EQ(combo->AddString("fig"), 1);
    combo->SetItemData(2, 0xBEEF);
    EXPECT_EQ(combo->GetCount(), 3);
    std::string text;
    combo->GetLBText(2, text);
    EXPECT_EQ(text, "pear");
    EXPECT_EQ(combo->GetItemData(2), 0xBEEFu);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    EXPECT_EQ(combo->SetCurSel(1), 1);
    combo->AddString("banana"); // goes in before the selection, which follows its item
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->FindStringExact(-1, "FIG"), 2);
    EXPECT_EQ(combo->FindString(-1, "ba"), 1);
    EXPECT_EQ(combo->FindStringExact(-1, "kiwi"), CB_ERR);
    EXPECT_EQ(combo->SetCurSel(9), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    EXPECT_EQ(combo->GetLBTextLen(7), CB_ERR);
    combo->ResetContent();
    EXPECT_EQ(combo->GetCount(), 0);
}

// Items that go to the end are appended to the shown list one by one, the
// others refill it: either way the shown item is the one selected.
TEST_F(ControlsTest, AComboFilledItemByItemShowsTheItemSelected)
{
    auto* combo = Item<CComboBox>(IDC_KIND);
    char name[16];
    for (int i = 0; i < 600; ++i) {
        std::snprintf(name, sizeof name, "item%05d", i);
        ASSERT_EQ(combo->AddString(name), i);
    }
    EXPECT_EQ(combo->AddString("item00300a"), 301); // sorted in between
    EXPECT_EQ(combo->AddString("zzz"), 601);
    for (const int at : {0, 300, 301, 302, 599, 600, 601}) {
        SCOPED_TRACE(at);
        ASSERT_EQ(combo->SetCurSel(at), at);
        std::string item, shown;
        combo->GetLBText(at, item);
        combo->GetWindowText(shown);
        EXPECT_EQ(shown, item);
    }
}

TEST_F(ControlsTest, AListBoxSelectsByIndexAndByText)
{
    auto* list = Item<CListBox>(IDC_ITEMS);
    for (const char* s : {"one", "two", "three"})
        list->AddString(s);
    EXPECT_EQ(list->InsertString(0, "zero"), 0);
    EXPECT_EQ(list->SelectString(-1, "th"), 3);
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(list->DeleteString(0), 3);
    EXPECT_EQ(list->GetCurSel(), 2);
    std::string text;
    list->GetText(2, text);
    EXPECT_EQ(text, "three");
    EXPECT_EQ(list->DeleteString(5), LB_ERR);
}

TEST_F(ControlsTest, TrackbarPositionsStayInTheirRange)
{
    auto* slider = Item<CSliderCtrl>(IDC_LEVEL);
    slider->SetRange(-10, 10);
    struct Case {
        int set, expected;
    } cases[] = {{5, 5}, {-11, -10}, {99, 10}};
    for (const Case& c : cases) {
        slider->SetPos(c.set);
        EXPECT_EQ(slider->GetPos(), c.expected);
    }
    slider->SetRangeMax(3);
    EXPECT_EQ(slider->GetPos(), 3);
    EXPECT_EQ(slider->GetRangeMin(), -10);
}

// Tick columns drawn in the given row of the trackbar's picture.
int TickColumns(CSliderCtrl& slider, int row)
{
    const juce::Image image = winui::RenderWindow(slider.m_hWnd);
    const juce::Colour ink = juce::Colour(GetRValue(GetSysColor(COLOR_BTNTEXT)), GetGValue(GetSysColor(COLOR_BTNTEXT)),
                                          GetBValue(GetSysColor(COLOR_BTNTEXT)));
    int columns = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        columns += image.getPixelAt(x, row).getPixelARGB().getNativeARGB() == ink.getPixelARGB().getNativeARGB() ? 1 : 0;
    return columns;
}

TEST_F(ControlsTest, TrackbarTicksStandAtTheEndsAndEveryStepOnTheSidesTheStyleNames)
{
    struct Case {
        DWORD style;
        int min, max, frequency;
        int top, bottom; // tick columns in the first and the last row
    } cases[] = {
        {TBS_AUTOTICKS | TBS_BOTH, 0, 4, 0, 5, 5},
        {TBS_AUTOTICKS, 0, 8, 2, 0, 5},
        {TBS_AUTOTICKS | TBS_TOP, -3, 3, 3, 3, 0},
        {TBS_BOTH, 0, 10, 0, 2, 2}, // the ends only
        {TBS_AUTOTICKS | TBS_NOTICKS, 0, 4, 0, 0, 0},
    };
    int id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CSliderCtrl slider;
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 200, 24), &dialog, ++id));
        slider.SetRange(c.min, c.max);
        if (c.frequency)
            slider.SetTicFreq(c.frequency);
        EXPECT_EQ(TickColumns(slider, 0), c.top);
        EXPECT_EQ(TickColumns(slider, 23), c.bottom);
        slider.DestroyWindow();
    }
}

class ScrollListener : public CDialog {
public:
    ScrollListener() : CDialog(IDD_SAMPLE) {}
    std::vector<std::pair<UINT, UINT>> scrolls;

protected:
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        EXPECT_EQ(reinterpret_cast<CWnd*>(bar), GetDlgItem(IDC_LEVEL));
        scrolls.emplace_back(code, pos);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollListener, CDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST_F(ControlsTest, TrackbarKeysTellTheParent)
{
    ScrollListener listener;
    ASSERT_TRUE(listener.Create(IDD_SAMPLE));
    auto* slider = static_cast<CSliderCtrl*>(listener.GetDlgItem(IDC_LEVEL));
    slider->SetRange(0, 100);
    slider->SetPageSize(10);
    slider->SendMessage(WM_KEYDOWN, VK_NEXT);
    slider->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(slider->GetPos(), 11);
    EXPECT_EQ(listener.scrolls, (std::vector<std::pair<UINT, UINT>>{
                                    {TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}, {TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}));
    listener.DestroyWindow();
}

TEST_F(ControlsTest, ProgressStepsWrapAndPositionsClamp)
{
    auto* progress = Item<CProgressCtrl>(IDC_PROGRESS);
    progress->SetRange32(0, 50);
    progress->SetStep(20);
    EXPECT_EQ(progress->StepIt(), 0);
    EXPECT_EQ(progress->StepIt(), 20);
    EXPECT_EQ(progress->GetPos(), 40);
    progress->StepIt(); // 60 is past the end: starts again
    EXPECT_EQ(progress->GetPos(), 10);
    EXPECT_EQ(progress->SetPos(500), 10);
    EXPECT_EQ(progress->GetPos(), 50);
    int low = -1, high = -1;
    progress->GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
}

TEST_F(ControlsTest, EditSelectionsLimitsAndReplacements)
{
    auto* edit = Item<CEdit>(IDC_NAME);
    edit->SetWindowText("hello world");
    edit->SetSel(6, -1);
    int start = 0, end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    edit->ReplaceSel("there");
    std::string text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "hello there");
    EXPECT_TRUE(edit->GetModify());
    edit->SetLimitText(4);
    EXPECT_EQ(edit->GetLimitText(), 4u);
    edit->SetWindowText("日本語テキスト");
    EXPECT_EQ(edit->GetWindowTextLength(), static_cast<int>(std::string("日本語テキスト").size()));
    char small[8];
    EXPECT_EQ(edit->GetWindowText(small, sizeof small), 6); // two whole characters, not a broken third
    EXPECT_STREQ(small, "日本");
}

TEST_F(ControlsTest, KeysGivenToAnEditTypeIntoItAsKeysFromTheDisplayDo)
{
    auto* edit = Item<CEdit>(IDC_NAME);
    edit->SetWindowText("");
    edit->SetFocus();
    for (const char c : std::string("a%1"))
        EXPECT_TRUE(winui::SimulateKeyInput(edit->m_hWnd, juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c))));
    winui::SimulateKeyInput(edit->m_hWnd, juce::KeyPress(juce::KeyPress::backspaceKey));
    std::string text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "a%");
}

TEST_F(ControlsTest, AutomaticRadioButtonsUncheckTheirGroup)
{
    CWnd parent;
    parent.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr);
    CButton a, b, c, other;
    a.Create("a", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 50, 20), &parent, 1);
    b.Create("b", WS_CHILD | BS_AUTORADIOBUTTON, CRect(0, 20, 50, 40), &parent, 2);
    c.Create("c", WS_CHILD | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 60), &parent, 3);
    other.Create("o", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 60, 50, 80), &parent, 4);
    other.SetCheck(BST_CHECKED);
    a.SendMessage(BM_CLICK);
    c.SendMessage(BM_CLICK);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED);
    EXPECT_EQ(other.GetCheck(), BST_CHECKED); // another group
    parent.CheckRadioButton(1, 3, 2);
    EXPECT_EQ(parent.IsDlgButtonChecked(2), BST_CHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(3), BST_UNCHECKED);
    parent.DestroyWindow();
}

int DarkPixels(const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt(x, y).getBrightness() < 0.25f ? 1 : 0;
    return n;
}

TEST_F(ControlsTest, AButtonCreatedDisabledIsDrawnAsOneDisabledLater)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, nullptr, nullptr));
    CButton enabled, bornDisabled, disabledLater;
    enabled.Create("Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 0, 120, 20), &parent, 1);
    bornDisabled.Create("Radio", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON, CRect(0, 20, 120, 40), &parent, 2);
    disabledLater.Create("Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 120, 60), &parent, 3);
    disabledLater.EnableWindow(FALSE);
    EXPECT_FALSE(bornDisabled.IsWindowEnabled());
    const juce::Image image = winui::RenderWindow(parent.m_hWnd);
    EXPECT_GT(DarkPixels(image, {0, 0, 120, 20}), 20); // black text
    EXPECT_EQ(DarkPixels(image, {0, 40, 120, 20}), 0); // grey text
    EXPECT_EQ(DarkPixels(image, {0, 20, 120, 20}), 0);
    // Nor does it take a click.
    bornDisabled.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    bornDisabled.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(bornDisabled.GetCheck(), BST_UNCHECKED);
    parent.DestroyWindow();
}

} // namespace
