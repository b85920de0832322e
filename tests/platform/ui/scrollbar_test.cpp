// Scroll-bar controls: what they keep of range, page and position, what a
// click or a drag on each part tells the parent, and where the thumb is drawn.
#include "UiTest.h"

#include <climits>
#include <functional>
#include <vector>

namespace {

struct Scroll {
    UINT message;
    UINT code;
    UINT pos;
    int trackPos; // what the control answered while the parent handled it
    bool operator==(const Scroll&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Scroll& s)
{
    return os << (s.message == WM_VSCROLL ? "V" : "H") << "{code " << s.code << ", pos " << s.pos << ", track "
              << s.trackPos << "}";
}

// Records the scroll messages from its bars and may answer them.
class Owner : public CWnd {
public:
    std::vector<Scroll> scrolls;
    std::function<void(UINT code, CScrollBar* bar)> react;

protected:
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) { Record(WM_HSCROLL, code, pos, bar); }
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar) { Record(WM_VSCROLL, code, pos, bar); }

private:
    void Record(UINT message, UINT code, UINT pos, CScrollBar* bar)
    {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetParent(), this);
        SCROLLINFO info{};
        bar->GetScrollInfo(&info, SIF_TRACKPOS);
        scrolls.push_back({message, code, pos, info.nTrackPos});
        if (react)
            react(code, bar);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// A bar 200 long and 20 thick: arrows of 20, a trough of 160 from 20 to 180.
// With 0..99 and a page of 10 the thumb is 16 long and travels 144 pixels
// over the positions 0..90.
class ScrollBarTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 240, nullptr, nullptr));
        ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 200, 20), &owner, 100));
        ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(220, 20, 240, 220), &owner, 200));
        for (CScrollBar* bar : {&horizontal, &vertical})
            Set(*bar, 0, 99, 10, 45);
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        UiTest::TearDown();
    }

    static void Set(CScrollBar& bar, int min, int max, UINT page, int pos)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
        bar.SetScrollInfo(&info);
    }

    static void Click(CScrollBar& bar, LPARAM at)
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }

    // The thumb along the middle of the bar: what is not trough between the arrows.
    std::pair<int, int> ThumbExtent(const CScrollBar& bar)
    {
        const juce::Image image = winui::RenderWindow(owner.m_hWnd);
        CRect r;
        bar.GetWindowRect(&r);
        owner.ScreenToClient(&r);
        const juce::Colour trough(200, 200, 200);
        const bool vertical = r.Height() > r.Width();
        const int length = vertical ? r.Height() : r.Width(), arrow = vertical ? r.Width() : r.Height();
        int first = -1, last = -1;
        for (int a = arrow; a < length - arrow; ++a) {
            const int x = vertical ? r.left + r.Width() / 2 : r.left + a;
            const int y = vertical ? r.top + a : r.top + r.Height() / 2;
            if (image.getPixelAt(x, y).withAlpha(1.0f) != trough) {
                first = first < 0 ? a : first;
                last = a;
            }
        }
        return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1 - first};
    }

    Owner owner;
    CScrollBar horizontal, vertical;
};

TEST_F(ScrollBarTest, StoresRangePageAndPositionClampedAsTheSystemDoes)
{
    const struct {
        int min, max;
        UINT page;
        int pos;
        int expectMin, expectMax;
        UINT expectPage;
        int expectPos;
    } cases[] = {
        {0, 99, 10, 95, 0, 99, 10, 90},       // the last page fills the view
        {0, 99, 0, 150, 0, 99, 0, 99},        // without a page, up to the maximum
        {0, 99, 500, 30, 0, 99, 100, 0},      // the page is at most the whole range
        {-50, 50, 1, -80, -50, 50, 1, -50},
        {10, 0, 2, 5, 0, 10, 2, 5},           // given upside down
        {INT_MIN, INT_MAX, 0, 7, INT_MIN, INT_MAX, 0, 7}, // wider than an int counts
    };
    for (const auto& c : cases) {
        SCROLLINFO in{sizeof(SCROLLINFO), SIF_ALL, c.min, c.max, c.page, c.pos, 12345};
        EXPECT_EQ(SetScrollInfo(horizontal.m_hWnd, SB_CTL, &in, TRUE), c.expectPos) << c.min << ".." << c.max;
        SCROLLINFO out{};
        ASSERT_TRUE(horizontal.GetScrollInfo(&out));
        EXPECT_EQ(out.nMin, c.expectMin);
        EXPECT_EQ(out.nMax, c.expectMax);
        EXPECT_EQ(out.nPage, c.expectPage);
        EXPECT_EQ(out.nPos, c.expectPos);
        EXPECT_EQ(out.nTrackPos, c.expectPos); // the track position is the control's, not settable
    }
}

TEST_F(ScrollBarTest, PositionAndRangeCallsReclampAndAnswerAsTheSystemDoes)
{
    EXPECT_EQ(horizontal.SetScrollPos(20), 45); // the previous position
    EXPECT_EQ(horizontal.GetScrollPos(), 20);
    horizontal.SetScrollRange(0, 15); // the page of 10 leaves 0..6
    EXPECT_EQ(horizontal.GetScrollPos(), 6);
    EXPECT_EQ(horizontal.GetScrollLimit(), 6);
    int low = -1, high = -1;
    horizontal.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 15);

    // A range wider than an int can count is refused; so are the window's own bars.
    EXPECT_FALSE(SetScrollRange(horizontal.m_hWnd, SB_CTL, -10, INT_MAX, TRUE));
    EXPECT_FALSE(SetScrollRange(horizontal.m_hWnd, SB_HORZ, 0, 5, TRUE));
    EXPECT_EQ(GetScrollPos(horizontal.m_hWnd, SB_VERT), 0);
    EXPECT_EQ(GetScrollPos(horizontal.m_hWnd, SB_CTL), 6);

    // A record of an unknown size or asking nothing is not read.
    SCROLLINFO bad{sizeof(SCROLLINFO) + 4, SIF_POS, 0, 0, 0, 3, 0};
    EXPECT_EQ(SetScrollInfo(horizontal.m_hWnd, SB_CTL, &bad, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(horizontal.m_hWnd, SB_CTL, &bad));
    SCROLLINFO none{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(horizontal.m_hWnd, SB_CTL, &none));
    EXPECT_EQ(horizontal.GetScrollPos(), 6);

    // A control made without an object gets a scroll-bar object, with an empty range.
    const HWND made = CreateWindowEx(0, "ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 20, 100, owner.m_hWnd,
                                     nullptr, nullptr, nullptr);
    auto* object = dynamic_cast<CScrollBar*>(CWnd::FromHandle(made));
    ASSERT_NE(object, nullptr);
    object->GetScrollRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(object->SetScrollPos(5), 0);
    EXPECT_EQ(object->GetScrollPos(), 0);
}

TEST_F(ScrollBarTest, AClickOnEachPartTellsTheParentWithoutMovingTheBar)
{
    // At 45 the thumb lies from 92 to 108 along either bar.
    const struct {
        bool isVertical;
        int along;
        UINT code;
        UINT pos;
    } cases[] = {
        {false, 5, SB_LINEUP, 0},
        {false, 195, SB_LINEDOWN, 0},
        {false, 50, SB_PAGEUP, 0},
        {false, 150, SB_PAGEDOWN, 0},
        {false, 100, SB_THUMBPOSITION, 45},
        {true, 19, SB_LINEUP, 0},
        {true, 91, SB_PAGEUP, 0},
        {true, 108, SB_PAGEDOWN, 0},
        {true, 181, SB_LINEDOWN, 0},
    };
    for (const auto& c : cases) {
        CScrollBar& bar = c.isVertical ? vertical : horizontal;
        const UINT message = c.isVertical ? WM_VSCROLL : WM_HSCROLL;
        owner.scrolls.clear();
        Click(bar, c.isVertical ? At(10, c.along) : At(c.along, 10));
        EXPECT_EQ(owner.scrolls, (std::vector<Scroll>{{message, c.code, c.pos, 45}, {message, SB_ENDSCROLL, 0, 45}}))
            << "at " << c.along;
        EXPECT_EQ(bar.GetScrollPos(), 45);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbReportsTheTrackPositionUntilRelease)
{
    horizontal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 10)); // 8 pixels into the thumb
    EXPECT_TRUE(owner.scrolls.empty());
    EXPECT_EQ(CWnd::GetCapture(), &horizontal);
    horizontal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(136, 14)); // thumb at 128: 108 of 144
    horizontal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(136, 2));  // not along the bar: nothing new
    horizontal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(400, 10)); // beyond the end: the last position
    EXPECT_EQ(ThumbExtent(horizontal), std::pair(164, 16));        // the thumb follows the drag
    horizontal.SendMessage(WM_LBUTTONUP, 0, At(400, 10));
    EXPECT_EQ(owner.scrolls, (std::vector<Scroll>{{WM_HSCROLL, SB_THUMBTRACK, 68, 68},
                                                  {WM_HSCROLL, SB_THUMBTRACK, 90, 90},
                                                  {WM_HSCROLL, SB_THUMBPOSITION, 90, 90},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0, 45}}));
    EXPECT_EQ(horizontal.GetScrollPos(), 45); // the parent did not take it
    EXPECT_EQ(ThumbExtent(horizontal), std::pair(92, 16));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, LosingTheMouseEndsADragWithoutCommittingIt)
{
    horizontal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 10));
    horizontal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(136, 10));
    owner.SetCapture();
    ReleaseCapture();
    EXPECT_EQ(owner.scrolls, (std::vector<Scroll>{{WM_HSCROLL, SB_THUMBTRACK, 68, 68},
                                                  {WM_HSCROLL, SB_ENDSCROLL, 0, 45}}));
}

TEST_F(ScrollBarTest, AHeldTroughRepeatsUntilTheThumbReachesThePointer)
{
    Set(horizontal, 0, 99, 10, 0);
    owner.react = [](UINT code, CScrollBar* bar) {
        if (code == SB_PAGEDOWN)
            bar->SetScrollPos(bar->GetScrollPos() + 10);
    };
    int pages = 0;
    auto countPages = [&] {
        pages = 0;
        for (const Scroll& s : owner.scrolls)
            pages += s.code == SB_PAGEDOWN;
        return pages;
    };
    // The pointer at 150: the thumb (20 + 1.6 per position) covers it from 80 on.
    horizontal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 10));
    EXPECT_EQ(countPages(), 1);
    EXPECT_TRUE(winui::PumpUntil([&] { return countPages() >= 8; }, 5000));
    winui::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(countPages(), 8);
    EXPECT_EQ(horizontal.GetScrollPos(), 80);
    horizontal.SendMessage(WM_LBUTTONUP, 0, At(150, 10));
    EXPECT_EQ(owner.scrolls.back().code, static_cast<UINT>(SB_ENDSCROLL));
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnlyWhileThePointerStaysOnIt)
{
    int lines = 0;
    owner.react = [&](UINT code, CScrollBar*) { lines += code == SB_LINEDOWN; };
    horizontal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(190, 10));
    EXPECT_TRUE(winui::PumpUntil([&] { return lines >= 3; }, 5000));
    horizontal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(100, 10));
    const int held = lines;
    winui::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(lines, held);
    horizontal.SendMessage(WM_LBUTTONUP, 0, At(100, 10));
    EXPECT_EQ(owner.scrolls.back().code, static_cast<UINT>(SB_ENDSCROLL));
    // After the release nothing repeats.
    winui::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(lines, held);
}

TEST_F(ScrollBarTest, TheThumbIsDrawnWhereThePositionSaysAndAsLongAsThePage)
{
    const struct {
        int max;
        UINT page;
        int pos;
        std::pair<int, int> thumb; // start along the bar, length
    } cases[] = {
        {99, 10, 0, {20, 16}},
        {99, 10, 45, {92, 16}},
        {99, 10, 90, {164, 16}},
        {99, 50, 25, {60, 80}},
        {99, 0, 99, {160, 20}},      // no page: as long as the bar is thick
        {100000, 1, 50000, {96, 8}}, // a tiny page still leaves a thumb to grab
        {99, 100, 0, {0, 0}},        // the page shows everything: no thumb
    };
    for (const auto& c : cases) {
        Set(vertical, 0, c.max, c.page, c.pos);
        EXPECT_EQ(ThumbExtent(vertical), c.thumb) << c.max << " page " << c.page << " at " << c.pos;
    }
    EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(owner.m_hWnd), OutputPath("scroll_bars.png")));
}

TEST_F(ScrollBarTest, ADisabledBarHasNoThumbAndIgnoresTheMouse)
{
    // The left arrow's glyph: black when it can be used.
    auto arrowInk = [&] {
        const juce::Image image = winui::RenderWindow(owner.m_hWnd);
        return 20 * 20 - CountPixelsUnlike(image, juce::Colours::black, {0, 0, 20, 20}) > 0 ? 1 : 0;
    };
    EXPECT_EQ(arrowInk(), 1);

    horizontal.EnableWindow(FALSE);
    EXPECT_EQ(ThumbExtent(horizontal), std::pair(0, 0));
    EXPECT_EQ(arrowInk(), 0); // greyed
    Click(horizontal, At(5, 10));
    Click(horizontal, At(100, 10));
    EXPECT_TRUE(owner.scrolls.empty());
    horizontal.EnableWindow(TRUE);

    // Asked to disable rather than scroll nothing, until the range needs scrolling again.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    horizontal.SetScrollInfo(&info);
    Click(horizontal, At(5, 10));
    EXPECT_TRUE(owner.scrolls.empty());
    EXPECT_EQ(arrowInk(), 0);
    info.nMax = 99;
    horizontal.SetScrollInfo(&info);
    Click(horizontal, At(5, 10));
    EXPECT_EQ(owner.scrolls.size(), 2u);
    EXPECT_EQ(arrowInk(), 1);
}

} // namespace
