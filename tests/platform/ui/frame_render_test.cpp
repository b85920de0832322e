// The whole frame rendered: menu, tool bars with their images, a dialog
// bar, a resizable bar, the status bar and a document window.
#include "FrameTest.h"

namespace {

class RenderedFrame : public FrameTest {
protected:
    // The frame with every kind of bar and one document window.
    TestFrame* Populate()
    {
        TestFrame* frame = MakeFrame();
        if (frame == nullptr)
            return nullptr;
        auto* panel = new CDialogBar;
        panel->m_bAutoDelete = TRUE;
        auto* side = new SideBar;
        if (!panel->Create(frame, IDD_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE805) ||
            !side->Create("Side", frame, CSize(150, 200), TRUE, 136, WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return nullptr;
        side->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(side, AFX_IDW_DOCKBAR_RIGHT);
        frame->status.SetPaneText(0, "Ready");
        auto* doc = new CMDIChildWnd;
        if (!doc->Create(nullptr, "Document", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 250, 150),
                         frame))
            return nullptr;
        frame->RecalcLayout();
        Pump();
        return frame;
    }

    // Deletes itself with its window.
    class SideBar : public CSizingControlBar {
        void PostNcDestroy() override { delete this; }
    };
};

TEST_F(RenderedFrame, TheFrameRendersWithItsBarsAndWindowsToAPicture)
{
    TestFrame* frame = Populate();
    ASSERT_NE(frame, nullptr);
    const juce::Image image = winui::RenderWindow(frame->m_hWnd);
    ASSERT_TRUE(image.isValid());
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_GE(image.getWidth(), client.Width());
    juce::File(OutputPath("")).createDirectory();
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("frame_with_bars.png")));

    // Not one flat colour, and the first button's red square is where the button is.
    const COLORREF btnFace = ::GetSysColor(COLOR_BTNFACE);
    const juce::Colour face(GetRValue(btnFace), GetGValue(btnFace), GetBValue(btnFace));
    EXPECT_GT(CountPixelsUnlike(image, face, image.getBounds()), image.getWidth() * 4);
    CRect button;
    frame->tools.GetItemRect(0, &button);
    frame->tools.ClientToScreen(&button);
    CRect origin(0, 0, 0, 0);
    frame->ClientToScreen(&origin);
    const int offsetY = image.getHeight() - client.Height(); // the menu bar above the client
    const CPoint centre = button.CenterPoint();
    const juce::Colour at = image.getPixelAt(centre.x - origin.left, centre.y - origin.top + offsetY);
    EXPECT_EQ(at.withAlpha(1.0f), juce::Colour(255, 0, 0)) << at.toDisplayString(true);
}

class OnScreenFrame : public FrameTest {};

TEST_F(OnScreenFrame, TheFrameGoesOnTheDesktopAndItsFloatingBarsToo)
{
    if (winui::IsHeadless())
        GTEST_SKIP() << "needs a display";
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->FloatControlBar(&frame->more, CPoint(200, 200));
    Pump();
    int titled = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        titled += juce::Desktop::getInstance().getComponent(i)->getName() == "Frames Test" ? 1 : 0;
    EXPECT_EQ(titled, 1);
    EXPECT_TRUE(frame->more.GetParentFrame()->IsWindowVisible());
    // The window manager keeps the floating bar above the frame, not behind it once the frame is clicked.
    EXPECT_TRUE(winui::ManagerKeepsAboveOwner(frame->more.GetParentFrame()->m_hWnd));
    EXPECT_FALSE(winui::ManagerKeepsAboveOwner(frame->m_hWnd)) << "the frame has no owner";
    frame->DestroyWindow();
    Pump();
}

} // namespace
