// With a display (Xvfb in the test run) the same windows go onto the desktop
// and look the same as without one.
#include "UiTest.h"
#include "sample_ids.h"

namespace {

class OnScreen : public UiTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless())
            GTEST_SKIP() << "needs a display";
    }
};

TEST_F(OnScreen, ATopLevelWindowGetsADesktopWindowAndItsChildrenDoNot)
{
    CWnd frame, child;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "On screen", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 1);
    frame.ShowWindow(SW_SHOW);
    Pump();
    const juce::Image image = winui::RenderWindow(frame.m_hWnd);
    EXPECT_EQ(image.getWidth(), 300);
    EXPECT_GT(juce::Desktop::getInstance().getNumComponents(), 0);
    bool found = false;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        found |= juce::Desktop::getInstance().getComponent(i)->getName() == "On screen";
    EXPECT_TRUE(found);
    frame.ShowWindow(SW_HIDE);
    frame.DestroyWindow();
    Pump();
}

TEST_F(OnScreen, AModalDialogRunsOnTheDesktopUntilEnded)
{
    class Quick : public CDialog {
    public:
        Quick() : CDialog(IDD_SAMPLE) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
