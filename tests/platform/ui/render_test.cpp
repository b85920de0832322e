// Windows read back as images without a display: a window painted by its
// WM_PAINT handler, a dialog with its controls, Japanese text in the
// Japanese face; the pictures are written under the build folder.
#include "UiTest.h"
#include "sample_ids.h"

#include <vector>

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);

class Painted : public CWnd {
public:
    std::string text = "Hello";
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, kBack);
        dc.FillSolidRect(10, 10, 30, 20, RGB(0, 0, 255));
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(0, r.bottom - 1);
        dc.LineTo(r.right, r.bottom - 1);
        dc.SelectObject(old);
        CFont font;
        font.CreatePointFont(120, "Segoe UI");
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(50, 10, text);
        dc.SelectObject(oldFont);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painted, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

using RenderTest = UiTest;

TEST_F(RenderTest, AWindowIsPaintedByItsHandlerAndReadBack)
{
    Painted wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
    const juce::Image image = winui::RenderWindow(wnd.m_hWnd);
    ASSERT_EQ(image.getWidth(), 200);
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_EQ(image.getPixelAt(20, 20), juce::Colour(0, 0, 255));
    EXPECT_EQ(image.getPixelAt(100, 59), juce::Colour(255, 0, 0));
    EXPECT_GT(CountPixelsUnlike(image, juce::Colours::white, {50, 10, 60, 25}), 20); // the text
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("painted.png")));
    // Nothing invalid, nothing painted again.
    winui::RenderWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.paints, 1);
    wnd.Invalidate();
    winui::RenderWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.paints, 2);
    wnd.DestroyWindow();
}

// Paints the number it shows; shows a new one invalidated while it painted,
// as a window does that takes a value from its model while drawing.
class Counting : public CWnd {
public:
    int shown = 0, wanted = 0, upTo = 3, paints = 0;
    bool validate = true;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        if (!validate)
            return;
        CPaintDC dc(this);
        shown = wanted;
        if (wanted < upTo) {
            ++wanted;
            Invalidate(FALSE);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Counting, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(RenderTest, WhatIsInvalidatedWhileAWindowPaintsIsPaintedAgain)
{
    Counting wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr));
    winui::PumpPendingMessages();
    EXPECT_EQ(wnd.shown, 3);
    EXPECT_EQ(wnd.paints, 4);
    winui::PumpPendingMessages();
    EXPECT_EQ(wnd.paints, 4); // nothing left invalid
    wnd.DestroyWindow();
}

TEST_F(RenderTest, AHandlerThatNeverValidatesOrAlwaysInvalidatesDoesNotHoldThePump)
{
    Counting lazy;
    lazy.validate = false;
    ASSERT_TRUE(lazy.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr));
    winui::PumpPendingMessages();
    EXPECT_EQ(lazy.paints, 1);
    lazy.DestroyWindow();

    Counting restless;
    restless.upTo = 1 << 30;
    ASSERT_TRUE(restless.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr));
    winui::PumpPendingMessages();
    EXPECT_GT(restless.paints, 1);
    EXPECT_LT(restless.paints, 100);
    restless.DestroyWindow();
}

// Fills part of its client with one colour; the rest keeps what its surface held.
class Filled : public CWnd {
public:
    COLORREF colour = RGB(0, 0, 0);
    CRect area;
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        dc.FillSolidRect(&area, colour);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Filled, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr COLORREF kGreen = RGB(0, 160, 0), kRed = RGB(220, 0, 0);

// A child with a surface covers its parent, also where it paints nothing
// (a fresh surface is white); a control drawn without a surface lets the
// parent show through its empty parts; a child made empty and then given a
// size again paints anew.
TEST_F(RenderTest, ChildSurfacesCoverTheirParentAndSurfacelessControlsShowItThrough)
{
    Filled parent;
    parent.colour = kGreen;
    parent.area = CRect(0, 0, 200, 100);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    Filled child;
    child.colour = kRed;
    child.area = CRect(0, 0, 30, 40); // the left half
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40, parent.m_hWnd, nullptr));
    CButton group;
    ASSERT_TRUE(group.Create("", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(100, 10, 190, 90), &parent, 1));

    const auto check = [&](const char* when) {
        const juce::Image image = winui::RenderWindow(parent.m_hWnd);
        EXPECT_EQ(image.getPixelAt(5, 5), juce::Colour(0, 160, 0)) << when;
        EXPECT_EQ(image.getPixelAt(20, 30), juce::Colour(220, 0, 0)) << when;
        EXPECT_EQ(image.getPixelAt(55, 30), juce::Colours::white) << when << ": the child's unpainted half";
        EXPECT_EQ(image.getPixelAt(145, 55), juce::Colour(0, 160, 0)) << when << ": inside the group box";
        return image;
    };
    EXPECT_TRUE(winui::SaveImageAsPng(check("first"), OutputPath("covering.png")));
    child.MoveWindow(10, 10, 0, 0);
    Pump();
    EXPECT_EQ(winui::RenderWindow(parent.m_hWnd).getPixelAt(20, 30), juce::Colour(0, 160, 0)) << "an empty child";
    const int paints = child.paints;
    child.MoveWindow(10, 10, 60, 40);
    check("sized again");
    EXPECT_GT(child.paints, paints);
    parent.DestroyWindow();
}

// Marks made while a window is hidden are painted once it shows: shown
// itself, through its parent, or moved under a shown parent.
TEST_F(RenderTest, AWindowInvalidatedWhileHiddenIsPaintedWhenItComesIntoView)
{
    const struct {
        const char* what;
        bool underShownParent, childHidden;
        void (*bringIntoView)(CWnd& child, CWnd& hiddenParent, CWnd& shownParent);
    } cases[] = {
        {"shown", true, true, [](CWnd& child, CWnd&, CWnd&) { child.ShowWindow(SW_SHOWNA); }},
        {"parent shown", false, false, [](CWnd&, CWnd& hidden, CWnd&) { hidden.ShowWindow(SW_SHOWNA); }},
        {"moved under a shown parent", false, false,
         [](CWnd& child, CWnd&, CWnd& shown) { ::SetParent(child.m_hWnd, shown.m_hWnd); }},
    };
    for (const auto& k : cases) {
        Filled hiddenParent, shownParent, child;
        ASSERT_TRUE(hiddenParent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(shownParent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
        child.area = CRect(0, 0, 50, 50);
        ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | (k.childHidden ? 0 : WS_VISIBLE), 0, 0, 50, 50,
                                   (k.underShownParent ? shownParent : hiddenParent).m_hWnd, nullptr));
        Pump();
        const int before = child.paints;
        child.Invalidate(FALSE);
        Pump();
        Pump(); // a pass with nothing visible to paint must not lose the mark
        EXPECT_EQ(child.paints, before) << k.what << ": painted while hidden";
        k.bringIntoView(child, hiddenParent, shownParent);
        Pump();
        EXPECT_GT(child.paints, before) << k.what;
        child.DestroyWindow();
        shownParent.DestroyWindow();
        hiddenParent.DestroyWindow();
    }
}

TEST_F(RenderTest, JapaneseTextIsDrawnWithGlyphs)
{
    Painted japanese;
    japanese.text = "日本語のテキスト";
    ASSERT_TRUE(japanese.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 260, 60, nullptr, nullptr));
    const juce::Image image = winui::RenderWindow(japanese.m_hWnd);
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("japanese.png")));
    // Full-width characters are one em each: 8 of them at 12 points (16 pixels)
    // only in a face that has them, at the size the system would give.
    CClientDC dc(&japanese);
    CFont font;
    font.CreatePointFont(120, "Segoe UI");
    dc.SelectObject(&font);
    EXPECT_NEAR(dc.GetTextExtent(japanese.text).cx, 8 * 16, 1);
    // And they are drawn: ink over the whole run, not only its start.
    EXPECT_GT(CountPixelsUnlike(image, juce::Colours::white, {50, 5, 64, 30}), 150);
    EXPECT_GT(CountPixelsUnlike(image, juce::Colours::white, {114, 5, 64, 30}), 150);
    japanese.DestroyWindow();
}

// The columns that hold ink in the area, first to last.
int InkWidth(const juce::Image& image, juce::Colour paper, juce::Rectangle<int> area)
{
    int first = -1, last = -1;
    for (int x = area.getX(); x < area.getRight(); ++x)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            if (image.getPixelAt(x, y).getBrightness() < paper.getBrightness() - 0.3f) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(RenderTest, AComboBoxShowsJapaneseChosenAfterItsLayoutInTheJapaneseFace)
{
    Painted wnd;
    wnd.text.clear();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 260, 60, nullptr, nullptr));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 210, 150), &wnd, 5));
    CFont font;
    font.CreatePointFont(90, "Segoe UI");
    combo.SetFont(&font);
    combo.AddString("Beatmap");
    const std::string japanese = "移調なし";
    combo.AddString(japanese.c_str());
    combo.SetCurSel(0);
    winui::RenderWindow(wnd.m_hWnd);
    combo.SetCurSel(1);
    const juce::Image image = winui::RenderWindow(wnd.m_hWnd);
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("combo_japanese.png")));
    // Boxes for missing glyphs are narrower than the full-width characters.
    CClientDC dc(&combo);
    dc.SelectObject(&font);
    const int expected = dc.GetTextExtent(japanese.c_str()).cx;
    EXPECT_NEAR(InkWidth(image, juce::Colours::white, {12, 12, 160, 18}), expected, 4);
    wnd.DestroyWindow();
}

TEST_F(RenderTest, AWindowWithAMenuShowsItsMenuBarAboveTheClientArea)
{
    Painted wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 80, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_SAMPLE));
    wnd.SetMenu(&menu);
    menu.Detach(); // the window owns it now
    const juce::Image image = winui::RenderWindow(wnd.m_hWnd);
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("menu_bar.png")));
    const int bar = GetSystemMetrics(SM_CYMENU);
    const juce::Colour menuColour(240, 240, 240);
    // The bar's item names are drawn on the menu colour; the client area starts below it.
    EXPECT_GT(CountPixelsUnlike(image, menuColour, {0, 0, 80, bar}), 20);
    EXPECT_EQ(image.getPixelAt(20, bar + 20), juce::Colour(0, 0, 255));
    wnd.DestroyWindow();
}

TEST_F(RenderTest, ADialogRendersWithItsControls)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.SetDlgItemText(IDC_NAME, "Ada Lovelace");
    static_cast<CComboBox*>(dialog.GetDlgItem(IDC_KIND))->AddString("Kind");
    static_cast<CComboBox*>(dialog.GetDlgItem(IDC_KIND))->SetCurSel(0);
    static_cast<CProgressCtrl*>(dialog.GetDlgItem(IDC_PROGRESS))->SetPos(60);
    dialog.ShowWindow(SW_SHOW);
    const juce::Image image = winui::RenderWindow(dialog.m_hWnd);
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("dialog.png")));
    const juce::Colour face = juce::Colour(240, 240, 240);
    // The button's caption and the edit's text are there (places from the
    // window's corner, above the dialog's caption).
    CRect window;
    dialog.GetWindowRect(&window);
    auto areaOf = [&](int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        r.OffsetRect(-window.left, -window.top);
        return juce::Rectangle<int>(r.left, r.top, r.Width(), r.Height());
    };
    EXPECT_GT(CountPixelsUnlike(image, face, areaOf(IDOK).reduced(4)), 10);
    EXPECT_GT(CountPixelsUnlike(image, juce::Colours::white, areaOf(IDC_NAME).reduced(3)), 10);
    // The progress bar is filled to 60 %.
    const auto bar = areaOf(IDC_PROGRESS);
    EXPECT_EQ(image.getPixelAt(bar.getX() + bar.getWidth() / 2, bar.getCentreY()), juce::Colour(6, 176, 37));
    EXPECT_NE(image.getPixelAt(bar.getRight() - 4, bar.getCentreY()), juce::Colour(6, 176, 37));
    // Everywhere else the dialog is its background.
    EXPECT_EQ(image.getPixelAt(2, image.getHeight() - 2), face);
    dialog.DestroyWindow();
}

} // namespace

namespace {

// Paints a column per x whose red is x, and counts what it was asked to paint.
class Columns : public CWnd {
public:
    std::vector<CRect> painted;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        painted.push_back(CRect(dc.m_ps.rcPaint));
        for (int x = dc.m_ps.rcPaint.left; x < dc.m_ps.rcPaint.right; ++x)
            dc.FillSolidRect(x, dc.m_ps.rcPaint.top, 1, dc.m_ps.rcPaint.bottom - dc.m_ps.rcPaint.top,
                             RGB(x, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Columns, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST_F(RenderTest, ScrollingMovesThePixelsAndInvalidatesOnlyWhatItUncovers)
{
    Columns wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
    winui::RenderWindow(wnd.m_hWnd);
    wnd.painted.clear();
    // Left by 10 inside 20 .. 180: the columns of 30 .. 180 now stand at 20 .. 170.
    const CRect area(20, 0, 180, 40);
    wnd.ScrollWindow(-10, 0, &area, &area);
    CRect update;
    ::GetUpdateRect(wnd.m_hWnd, &update, FALSE);
    EXPECT_EQ(update, CRect(170, 0, 180, 40));
    // Look at the moved pixels before the uncovered strip is painted again.
    const juce::Image image = winui::RenderWindow(wnd.m_hWnd);
    ASSERT_EQ(wnd.painted.size(), 1u);
    EXPECT_EQ(wnd.painted[0], CRect(170, 0, 180, 40));
    EXPECT_EQ(image.getPixelAt(20, 5), juce::Colour(30, 0, 0));
    EXPECT_EQ(image.getPixelAt(169, 5), juce::Colour(179, 0, 0));
    EXPECT_EQ(image.getPixelAt(175, 5), juce::Colour(175, 0, 0)); // painted afresh
    EXPECT_EQ(image.getPixelAt(10, 5), juce::Colour(10, 0, 0));   // outside the area: untouched
    EXPECT_EQ(image.getPixelAt(190, 5), juce::Colour(190, 0, 0));
    wnd.DestroyWindow();
}
