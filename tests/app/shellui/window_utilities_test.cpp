// Fitting rectangles onto monitors, centring over the main frame, and the
// 64-bit scroll values on a 32-bit control.
#include "shellui/ScrollBar64.h"
#include "shellui/WindowUtilities.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(FitRect, MovesAndClipsRectanglesOntoTheMonitors)
{
    const std::vector<CRect> one = {CRect(0, 0, 1920, 1080)};
    const std::vector<CRect> two = {CRect(0, 0, 1920, 1080), CRect(1920, 0, 3200, 1024)};
    const struct {
        const char* what;
        std::vector<CRect> monitors;
        CRect rect;
        BOOL clip;
        BOOL fits;
        CRect result;
    } cases[] = {
        {"wholly on", one, CRect(100, 100, 500, 400), FALSE, TRUE, CRect(100, 100, 500, 400)},
        {"half off the right", one, CRect(1700, 100, 2100, 400), FALSE, FALSE, CRect(1520, 100, 1920, 400)},
        {"off the left", one, CRect(-150, 100, 250, 400), FALSE, FALSE, CRect(0, 100, 400, 400)},
        {"off the bottom and right", one, CRect(1800, 1000, 2000, 1200), FALSE, FALSE, CRect(1720, 880, 1920, 1080)},
        {"wholly off", one, CRect(3000, 100, 3400, 400), FALSE, FALSE, CRect(1520, 100, 1920, 400)},
        {"wider than the screen, clipped", one, CRect(-100, 50, 2100, 300), TRUE, FALSE, CRect(0, 50, 1920, 300)},
        {"across two monitors", two, CRect(1800, 100, 2200, 400), FALSE, TRUE, CRect(1800, 100, 2200, 400)},
        {"below the shorter monitor", two, CRect(2000, 900, 2400, 1060), FALSE, FALSE, CRect(2000, 864, 2400, 1024)},
    };
    for (const auto& c : cases) {
        CRect rect = c.rect;
        EXPECT_EQ(FitRectToRects(&rect, c.clip, c.monitors), c.fits) << c.what;
        EXPECT_EQ(Text(rect), Text(c.result)) << c.what;
    }
}

TEST(FitRect, WithoutADisplayTheScreenIsOneVirtualMonitor)
{
    ASSERT_TRUE(winui::IsHeadless());
    const std::vector<CRect> monitors = MonitorRects(FALSE);
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(Text(monitors[0]), Text(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))));
    CRect rect(monitors[0].right - 100, 10, monitors[0].right + 100, 110);
    EXPECT_FALSE(FitRectToMonitors(&rect));
    EXPECT_EQ(rect.right, monitors[0].right);
    EXPECT_EQ(rect.Width(), 200);
}

TEST(CenterOverMainFrame, PutsTheWindowsCentreOnTheFrames)
{
    CWnd frame, popup;
    ASSERT_TRUE(frame.CreateEx(0, "QvtTestFrame", "frame", WS_OVERLAPPEDWINDOW, CRect(100, 100, 901, 701), nullptr, 0));
    ASSERT_TRUE(popup.CreateEx(0, "QvtTestPopup", "popup", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWinThread* thread = AfxGetThread();
    CWnd* previous = thread->m_pMainWnd;
    thread->m_pMainWnd = &frame;
    CenterOverMainFrame(&popup);
    thread->m_pMainWnd = previous;
    CRect r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(Text(r), Text(CRect(400, 350, 600, 450)));
    popup.DestroyWindow();
    frame.DestroyWindow();
}

TEST(ScrollShift, BringsValuesBelowTwoToThe31)
{
    const struct {
        LONGLONG minimum, maximum;
        int shift;
    } cases[] = {
        {0, 0x7FFFFFFF, 0},
        {0, 0x80000000LL, 1},
        {0, 1LL << 40, 10},
        {-(1LL << 40), 0, 10},
        {-(1LL << 33), 1LL << 35, 5},
        {0, 0x7FFFFFFFFFFFFFFFLL, 32},
        {static_cast<LONGLONG>(0x8000000000000000ULL), 0, 33},
    };
    for (const auto& c : cases) {
        const int shift = ScrollShiftForRange(c.minimum, c.maximum);
        EXPECT_EQ(shift, c.shift) << c.minimum << ".." << c.maximum;
        EXPECT_LE(c.maximum >> shift, 0x7FFFFFFF);
        EXPECT_GE(c.minimum >> shift, -0x80000000LL);
    }
}

TEST(ScrollBar64, ShiftsForTheControlAndBackForADrag)
{
    ScrollBar64State bar;
    EXPECT_EQ(bar.Shift(), 1); // before a range is set

    SCROLLINFO64 info;
    info.fMask = ScrollMaskRange | ScrollMaskPage | ScrollMaskPos;
    info.nMin = 0;
    info.nMax = 1LL << 40;
    info.nPage = 500;
    info.nPos = 1LL << 39;
    const ScrollInfo32 control = bar.SetScrollInfo64(info);
    EXPECT_EQ(bar.Shift(), 10);
    EXPECT_EQ(control.nMin, 0);
    EXPECT_EQ(control.nMax, 1 << 30);
    EXPECT_EQ(control.nPos, 1 << 29);
    EXPECT_EQ(control.nPage, 500u); // the page is not shifted
    EXPECT_EQ(control.fMask, info.fMask);

    // A drag reports the control's track position multiplied back.
    bar.TakeControlTrackPos(100);
    SCROLLINFO64 out;
    EXPECT_TRUE(bar.GetScrollInfo64(&out, ScrollMaskTrackPos | ScrollMaskPos));
    EXPECT_EQ(out.nTrackPos, 102400);
    EXPECT_EQ(out.nPos, 1LL << 39);
    EXPECT_EQ(out.nMax, 0); // not asked for

    // Positions outside the range are clamped into it.
    SCROLLINFO64 far;
    far.fMask = ScrollMaskPos | ScrollMaskTrackPos;
    far.nPos = 1LL << 50;
    far.nTrackPos = -5;
    const ScrollInfo32 clamped = bar.SetScrollInfo64(far);
    EXPECT_EQ(clamped.nPos, 1 << 30);
    EXPECT_EQ(clamped.nTrackPos, 0);
    EXPECT_TRUE(bar.GetScrollInfo64(&out, ScrollMaskRange));
    EXPECT_EQ(out.nMax, 1LL << 40);
}

} // namespace
