// The performance monitor: one window at a time with the menu's check mark,
// its client area fitted to the face, and the bars its values fill.
#include "MainFrameFixture.h"

#include "shellui/PerformanceWnd.h"

namespace {

TEST(PerformanceBars, AValueFillsItsShareOfTheBar)
{
    EXPECT_EQ(CQVTPerformanceWnd::BarFill(50), 74);
    EXPECT_EQ(CQVTPerformanceWnd::BarFill(100), 148);
    EXPECT_EQ(CQVTPerformanceWnd::BarFill(0), 0);
}

// The check mark an update handler sets.
class CheckProbe : public CCmdUI {
public:
    int checked = 0;
    void SetCheck(int check) override { checked = check; }
};

int CheckOf(CFrameWnd* frame, UINT id)
{
    CheckProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(frame, TRUE);
    return probe.checked;
}

class PerformanceWndTest : public MainFrameTest {};

TEST_F(PerformanceWndTest, OneWindowOpensWithTheCheckMarkAndDrawsItsValues)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(IsPerformanceMonitorOpen());
    frame->SendMessage(WM_COMMAND, 33041, 0);
    ASSERT_TRUE(IsPerformanceMonitorOpen());
    CQVTPerformanceWnd* window = GetPerformanceWnd();
    frame->SendMessage(WM_COMMAND, 33041, 0);
    EXPECT_EQ(GetPerformanceWnd(), window);
    EXPECT_EQ(CheckOf(frame, 33041), 1);

    CRect client;
    window->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 230);
    EXPECT_EQ(client.Height(), 44);

    window->UpdateWindow();
    window->DrawValues(100 * 256 + 50); // buffers half full, processing at its limit
    EXPECT_EQ(window->GetFirstValue(), 50);
    EXPECT_EQ(window->GetSecondValue(), 100);
    const juce::Image image = winui::RenderWindow(window->m_hWnd);
    const juce::Colour full = image.getPixelAt(26 + 10, 9 + 5);
    const juce::Colour empty = image.getPixelAt(26 + 100, 9 + 5);
    EXPECT_NE(full, empty);                                   // the first bar stops at 74
    EXPECT_EQ(image.getPixelAt(26 + 140, 26 + 5), full); // the second bar is full to its end

    window->DestroyWindow();
    EXPECT_FALSE(IsPerformanceMonitorOpen());
    EXPECT_EQ(CheckOf(frame, 33041), 0);
}

} // namespace
