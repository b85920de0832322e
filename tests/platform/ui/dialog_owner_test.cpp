// A dialog under a message box or a modal child: disabled for the loop, it
// keeps its controls' look, and when the upper window ends the focus goes
// back to the control that had it.
#include "UiTest.h"
#include "sample_ids.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Pixels that differ between two pictures, over the area they share.
int PixelsDiffering(const juce::Image& a, const juce::Image& b)
{
    const juce::Rectangle<int> both = a.getBounds().getIntersection(b.getBounds());
    int n = 0;
    for (int y = 0; y < both.getHeight(); ++y)
        for (int x = 0; x < both.getWidth(); ++x)
            n += a.getPixelAt(x, y) != b.getPixelAt(x, y);
    return n;
}

class DialogOwnerTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lower.Create(IDD_SAMPLE));
        lower.ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        winui::SetMessageBoxObserver(nullptr);
        if (lower.m_hWnd)
            lower.DestroyWindow();
        UiTest::TearDown();
    }

    HWND Item(int id) const { return ::GetDlgItem(lower.m_hWnd, id); }

    // Runs the upper window over the lower dialog: a message box, or a modal
    // child dialog; `during` runs while it is up, and the user ends it.
    void RunUpper(bool messageBox, const std::function<void()>& during)
    {
        if (messageBox) {
            winui::SetMessageBoxObserver([&](HWND box) {
                juce::MessageManager::callAsync([box, &during] {
                    during();
                    ::PostMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                });
            });
            EXPECT_EQ(::MessageBox(lower.m_hWnd, "Path does not exist.", "Open", MB_OK), IDOK);
            winui::SetMessageBoxObserver(nullptr);
            return;
        }
        CDialog child(IDD_EMPTY, &lower);
        juce::MessageManager::callAsync([&] {
            during();
            child.EndDialog(IDOK);
        });
        EXPECT_EQ(child.DoModal(), IDOK);
    }

    CDialog lower;
};

TEST_F(DialogOwnerTest, WhenTheUpperWindowEndsTheFocusGoesBackToTheControlThatHadIt)
{
    // Neither is the dialog's first tab stop, where a fresh activation would go.
    for (int id : {IDC_COUNT, IDC_APPLY})
        for (bool messageBox : {true, false}) {
            SCOPED_TRACE(testing::Message() << "control " << id << (messageBox ? ", message box" : ", modal child"));
            ::SetFocus(Item(id));
            ASSERT_EQ(::GetFocus(), Item(id));
            HWND activeDuring = nullptr;
            RunUpper(messageBox, [&] { activeDuring = ::GetActiveWindow(); });
            EXPECT_NE(activeDuring, lower.m_hWnd);
            EXPECT_EQ(::GetActiveWindow(), lower.m_hWnd);
            EXPECT_EQ(::GetFocus(), Item(id));
        }
}

TEST_F(DialogOwnerTest, WhileTheDialogIsDisabledForTheLoopItsButtonsLookAsBefore)
{
    ::EnableWindow(Item(IDC_APPLY), FALSE);
    const int buttons[] = {IDC_APPLY, IDOK, IDCANCEL};
    std::vector<juce::Image> before;
    for (int id : buttons)
        before.push_back(winui::RenderWindow(Item(id)).createCopy());
    // The disabled button must look unlike the enabled ones, or the check below says nothing.
    ASSERT_GT(PixelsDiffering(before[0], before[2]), 20);

    for (bool messageBox : {true, false}) {
        SCOPED_TRACE(messageBox ? "message box" : "modal child");
        std::vector<juce::Image> during;
        bool ownerEnabled = true;
        RunUpper(messageBox, [&] {
            ownerEnabled = ::IsWindowEnabled(lower.m_hWnd) != FALSE;
            for (int id : buttons)
                during.push_back(winui::RenderWindow(Item(id)).createCopy());
        });
        EXPECT_FALSE(ownerEnabled);
        ASSERT_EQ(during.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(during[i].getBounds(), before[i].getBounds());
            EXPECT_EQ(PixelsDiffering(before[i], during[i]), 0) << "button " << buttons[i];
        }
        EXPECT_FALSE(::IsWindowEnabled(Item(IDC_APPLY)));
        EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));
    }
}

} // namespace
