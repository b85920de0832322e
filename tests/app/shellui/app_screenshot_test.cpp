// The main frame as the program starts it, in English and in Japanese,
// rendered to PNG files under the test output folder.
#include "AppFixture.h"

#include "shellui/BeatSetBar.h"
#include "shellui/MainFrame.h"
#include "shellui/MarkerListBar.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/TransportPanel.h"

#include <filesystem>

namespace {

struct ScreenshotCase {
    const char* name;
    LANGID language;
    const char* file;
    const char* barsFile;
};

void PrintTo(const ScreenshotCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppScreenshotTest : public AppFixture, public ::testing::WithParamInterface<ScreenshotCase> {
protected:
    void SetUp() override
    {
        previousLanguage_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetThreadUILanguage(previousLanguage_);
    }

private:
    LANGID previousLanguage_ = 0;
};

CRect RectInFrame(CWnd& frame, CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    frame.ScreenToClient(&r);
    return r;
}

// Distinct colours in a coarse grid: a blank or one-colour image has one.
int DistinctColours(const juce::Image& image)
{
    std::vector<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7) {
            const juce::uint32 argb = image.getPixelAt(x, y).getARGB();
            if (std::find(seen.begin(), seen.end(), argb) == seen.end())
                seen.push_back(argb);
        }
    return static_cast<int>(seen.size());
}

TEST_P(AppScreenshotTest, TheMainFrameRendersInTheUiLanguage)
{
    const bool japanese = GetParam().language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app_->IsJapaneseUi() != FALSE, japanese);
    // Recording over existing audio is off by default for the Japanese UI only.
    EXPECT_EQ(app_->GetStartupSettings().OverRec, japanese ? 0 : 1);

    const juce::Image image = winui::RenderWindow(GetMainFrameHwnd());
    ASSERT_TRUE(image.isValid());
    EXPECT_GT(image.getWidth(), 200);
    EXPECT_GT(image.getHeight(), 200);
    EXPECT_GT(DistinctColours(image), 3);
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));
}

// The docking bars docked along the frame's sides, their texts in the UI language.
TEST_P(AppScreenshotTest, EveryDockingBarShowsInTheFrame)
{
    const bool japanese = GetParam().language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    ASSERT_TRUE(Start());
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 1280, 800);
    const struct {
        CControlBar* bar;
        UINT side;
    } bars[] = {{frame->GetHistoryListBar(), AFX_IDW_DOCKBAR_LEFT},
                {frame->GetBeatSetBar(), AFX_IDW_DOCKBAR_LEFT},
                {frame->GetMarkerListBar(), AFX_IDW_DOCKBAR_RIGHT},
                {frame->GetExplorerBar(), AFX_IDW_DOCKBAR_BOTTOM}};
    for (const auto& b : bars) {
        frame->DockControlBar(b.bar, b.side);
        frame->ShowControlBar(b.bar, TRUE, FALSE);
    }
    frame->RecalcLayout();
    winui::PumpPendingMessages();
    for (const auto& b : bars)
        EXPECT_TRUE(b.bar->IsWindowVisible());

    // The media browser spans the frame under the side bars and sits right on
    // the transport panel; the side bars reach down to it.
    CRect client;
    frame->GetClientRect(&client);
    const CRect browser = RectInFrame(*frame, *frame->GetExplorerBar());
    EXPECT_EQ(browser.left, client.left);
    EXPECT_EQ(browser.right, client.right);
    ASSERT_TRUE(frame->GetTransportPanel()->IsWindowVisible());
    EXPECT_EQ(browser.bottom, RectInFrame(*frame, *frame->GetTransportPanel()).top);
    for (CControlBar* side : {static_cast<CControlBar*>(frame->GetHistoryListBar()),
                              static_cast<CControlBar*>(frame->GetMarkerListBar())})
        EXPECT_EQ(RectInFrame(*frame, *side).bottom, browser.top);

    std::string apply;
    frame->GetBeatSetBar()->GetDlgItem(CQVTBeatSetBar::kApply)->GetWindowText(apply);
    EXPECT_EQ(apply, japanese ? "適用" : "Apply");
    CQVTMarkerListCtrl& markers = frame->GetMarkerListBar()->GetList();
    EXPECT_EQ(markers.GetItemText(0, 0), CQVTMarkerListCtrl::kStartText);

    const juce::Image image = winui::RenderWindow(GetMainFrameHwnd());
    ASSERT_TRUE(image.isValid());
    EXPECT_GT(DistinctColours(image), 3);
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().barsFile));
}

INSTANTIATE_TEST_SUITE_P(Languages, AppScreenshotTest,
                         ::testing::Values(ScreenshotCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                          "main_frame_en.png", "main_frame_bars_en.png"},
                                           ScreenshotCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                          "main_frame_ja.png", "main_frame_bars_ja.png"}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
