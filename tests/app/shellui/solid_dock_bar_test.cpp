// The dock bars along the frame's edges paint themselves in one colour.
#include "shellui/SolidColorDockBar.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

TEST(SolidColorDockBar, PaintsItsWholeStripInItsColour)
{
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Dock site", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* bar = new CQVTSolidColorDockBar(RGB(20, 160, 90));
    ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
    bar->MoveWindow(0, 0, 120, 30);
    frame->ShowWindow(SW_SHOW);
    winui::PumpPendingMessages();

    // Erasing does nothing, and says it did it.
    CClientDC dc(bar);
    EXPECT_TRUE(bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())));
    const juce::Image image = winui::RenderWindow(bar->m_hWnd);
    ASSERT_EQ(image.getWidth(), 120);
    int unlike = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            unlike += image.getPixelAt(x, y).withAlpha(1.0f) != juce::Colour(20, 160, 90);
    EXPECT_EQ(unlike, 0);
    frame->DestroyWindow();
}
