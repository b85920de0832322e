// The splash window and the About box, rendered and driven headless.
#include "shellui/DialogColours.h"
#include "shellui/SplashAndAbout.h"

#include "resource_shell_dialogs.h"
#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

int PixelsUnlike(const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).withAlpha(1.0f) != colour.withAlpha(1.0f))
                ++n;
    return n;
}

std::string Output(const std::string& name)
{
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    return std::string(QA_TEST_OUTPUT_DIR) + "/" + name;
}

TEST(SplashTest, CentredAtItsPicturesSizeWithItsStatusLines)
{
    CQVTOpeningDialog splash;
    splash.SetStatusText("ignored", "before the window"); // no window yet: ignored
    ASSERT_TRUE(splash.Create(nullptr));
    EXPECT_EQ(splash.FirstLine(), "");
    CRect r;
    splash.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 480);
    EXPECT_EQ(r.Height(), 270);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 240);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 135);
    EXPECT_TRUE(splash.IsWindowVisible());

    const juce::Image before = winui::RenderWindow(splash.m_hWnd);
    splash.SetStatusText("Scanning plug-ins", "/usr/lib/vst/Delay.so");
    const juce::Image after = winui::RenderWindow(splash.m_hWnd);
    ASSERT_TRUE(winui::SaveImageAsPng(after, Output("splash.png")));
    EXPECT_GT(PixelsUnlike(after, after.getPixelAt(0, 0)), 1000); // the picture is there
    int changed = 0;
    for (int y = 220; y < 255; ++y)
        for (int x = 40; x < 300; ++x)
            changed += before.getPixelAt(x, y) != after.getPixelAt(x, y);
    EXPECT_GT(changed, 100); // the white lines

    splash.SetStatusText("", "dropped with an empty first line");
    EXPECT_EQ(splash.SecondLine(), "");
    splash.SetStatusText(nullptr, "also");
    EXPECT_EQ(splash.SecondLine(), "");
}

TEST(SplashTest, DraggingMovesItWithTheMouse)
{
    CQVTOpeningDialog splash;
    ASSERT_TRUE(splash.Create(nullptr));
    CRect start;
    splash.GetWindowRect(&start);
    splash.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(CWnd::GetCapture(), &splash);
    splash.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 5)); // client points of the moved window
    CRect moved;
    splash.GetWindowRect(&moved);
    EXPECT_EQ(moved.left, start.left + 20);
    EXPECT_EQ(moved.top, start.top - 5);
    EXPECT_EQ(moved.Width(), start.Width());
    splash.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 5));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    splash.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(90, 90)); // no drag: stays
    CRect after;
    splash.GetWindowRect(&after);
    EXPECT_EQ(after, moved);
}

class AboutTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        winui::ClearSimulatedKeyStates();
        UseWindowsDialogColor = 0;
        WriteIntSetting("EnvironmentSettings", "UseWindowsDialogColor", 0, kSettingsFileName, TRUE);
    }
};

// The About box with a test acting inside it once it is up.
class ActingAbout : public CQVTAboutDialog {
public:
    std::function<void(CDialog&)> act;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL r = CQVTAboutDialog::OnInitDialog();
        PostMessage(WM_APP);
        return r;
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        act(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ActingAbout, CQVTAboutDialog)
ON_MESSAGE(WM_APP, &ActingAbout::OnAct)
END_MESSAGE_MAP()

INT_PTR RunAbout(const std::function<void(CDialog&)>& act)
{
    ActingAbout box;
    box.act = act;
    return box.DoModal();
}

TEST_F(AboutTest, TitleCaptionAndPictureShow)
{
    std::string title, caption;
    juce::Image image;
    EXPECT_EQ(RunAbout([&](CDialog& d) {
                  d.GetDlgItemText(IDC_ABOUT_TITLE, title);
                  d.GetWindowText(caption);
                  image = winui::RenderWindow(d.m_hWnd);
                  d.SendMessage(WM_COMMAND, IDOK);
              }),
              IDOK);
    EXPECT_EQ(title, "Quor len! 8 Ace (64bit)");
    EXPECT_EQ(caption, "About Quor len! Ace");
    ASSERT_TRUE(image.isValid());
    ASSERT_TRUE(winui::SaveImageAsPng(image, Output("about.png")));
    // Grey dialog behind a picture whose magenta is not drawn.
    int magenta = 0, picture = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const juce::Colour c = image.getPixelAt(x, y);
            magenta += c.getRed() == 255 && c.getGreen() == 0 && c.getBlue() == 255;
            picture += c.getBlue() > 150 && c.getRed() < 60;
        }
    EXPECT_EQ(magenta, 0);
    EXPECT_GT(picture, 50);
}

TEST_F(AboutTest, CtrlWithOkFlipsTheDialogColoursAndStoresThem)
{
    ASSERT_EQ(UseWindowsDialogColor, 0);
    RunAbout([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_EQ(UseWindowsDialogColor, 0); // without Ctrl: unchanged
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    RunAbout([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_EQ(UseWindowsDialogColor, 1);
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -1, kSettingsFileName, TRUE), 1);
    RunAbout([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_EQ(UseWindowsDialogColor, 0);
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -1, kSettingsFileName, TRUE), 0);
}

} // namespace
