// The spectrum analyser in the running program: opened by its command, the
// document's tone at the cursor on linear and logarithmic axes, what plays,
// the peak modes, Escape closing it, and the window rendered in English and
// Japanese.
#include "AppFixture.h"

#include "analyser/SpectrumMath.h"
#include "analyser/SpectrumWindow.h"
#include "editorwindow/WaveEditorFrame.h"
#include "mixer/HostMixerState.h"
#include "mixerwindow/MixerFrame.h"
#include "playback/SpectrumFeed.h"
#include "transportbar/TransportBar.h"
#include "win32/nulldevice.h"
#include "winui/WinKeys.h"

#include "resource_analyser.h"
#include "resource_mainframe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Bin 100 of 2048 at 44100 Hz.
constexpr double kToneHz = 100.0 * 44100.0 / 2048.0;

class AnalyserWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        RegisterTransportBar();
        RegisterSpectrumAnalyser();
        NullDevice_Reset();
        source = files_.path() + "/tone.wav";
        // A half-scale tone: 6.02 units below a full-scale one.
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 4 sine " +
                                 std::to_string(kToneHz) + " vol 0.5 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        SetAnalyserWindowMaker(nullptr);
        NullDevice_Reset();
    }

    CSpectrumAnalyserWnd* Open()
    {
        if (!Start({source}))
            return nullptr;
        winui::PumpPendingMessages();
        GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_SPECTRUM, 0);
        return dynamic_cast<CSpectrumAnalyserWnd*>(GetMainFrame()->GetSpectrumWindow());
    }

    static int PeakBin(const std::vector<float>& magnitudes)
    {
        int peak = 1;
        for (int i = 1; i < 1024; ++i)
            if (magnitudes[static_cast<std::size_t>(i)] > magnitudes[static_cast<std::size_t>(peak)])
                peak = i;
        return peak;
    }

    // The colour drawn in the display's last frame at a bin's level.
    static COLORREF FramePixel(CFFTScreenWnd& display, int bin, double level)
    {
        CClientDC screen(&display);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&display.Frame());
        const COLORREF colour =
            dc.GetPixel(display.Axis().binX[static_cast<std::size_t>(bin)], display.LevelY(level));
        dc.SelectObject(old);
        return colour;
    }

    std::string source;
};

TEST_F(AnalyserWindowTest, TheToneAtTheCursorPeaksAtItsBinAndLevelOnBothAxes)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    EXPECT_TRUE(analyser->IsWindowVisible());
    EXPECT_EQ(analyser->AnalysisRate(), 44100);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    const double expected = 3.0103 + 6.0206;
    for (bool linear : {true, false}) {
        analyser->CheckDlgButton(IDC_FFT_LINEAR, linear ? BST_CHECKED : BST_UNCHECKED);
        analyser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FFT_LINEAR, BN_CLICKED), 0);
        editor->SetCursorFrame(10000);
        EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 100) << linear;
        EXPECT_EQ(PeakBin(analyser->RightMagnitudes()), 100) << linear;
        const double level = SpectrumLevel(analyser->LeftMagnitudes()[100], 2048);
        EXPECT_NEAR(level, expected, 0.5) << linear;
        EXPECT_EQ(FramePixel(analyser->Display(), 100, level), RGB(255, 0, 255))
            << "the right trace over the left at the tone's bin, linear " << linear;
    }
    // Within 2048 frames of the end: the picture stays.
    const std::vector<float> before = analyser->LeftMagnitudes();
    editor->SetCursorFrame(4 * 44100 - 1000);
    EXPECT_EQ(analyser->LeftMagnitudes(), before);
}

TEST_F(AnalyserWindowTest, ItFollowsPlaybackAndThePeakModesHoldWhatPassed)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    analyser->SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_SETCURSEL, 1, 0);
    analyser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FFT_PEAK_HOLD, CBN_SELCHANGE), 0);
    // Silence at the cursor first: what follows comes from playback.
    analyser->ClearChannels();
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 3000));
    const bool reached = winui::PumpUntil([&] { return PeakBin(analyser->LeftMagnitudes()) == 100; }, 3000);
    if (!reached)
        editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    ASSERT_TRUE(reached) << "the output monitor's blocks reach the analyser on the editor's timer";
    const double level = SpectrumLevel(analyser->LeftMagnitudes()[100], 2048);
    EXPECT_NEAR(analyser->Display().Peaks().Held(100), level, 1.0);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpUntil([&] { return editor->IsPlaying() == FALSE; }, 3000);
    // "Action" clears the peaks before the next spectrum.
    analyser->SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_SETCURSEL, 2, 0);
    analyser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FFT_PEAK_HOLD, CBN_SELCHANGE), 0);
    EXPECT_EQ(analyser->Display().Peaks().Held(100), PeakHold::kReset);
}

TEST_F(AnalyserWindowTest, SourceWaveMovesTheEnginesTapBeforeTheEffectsAndBack)
{
    SetSpectrumFeedPosition(kSpectrumFeedEarly);
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    EXPECT_EQ(GetSpectrumFeedPosition(), kSpectrumFeedLate) << "what is heard, when the window opens";
    CWnd* box = analyser->GetDlgItem(IDC_FFT_SOURCE_WAVE);
    ASSERT_NE(box, nullptr);
    box->SendMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(analyser->IsDlgButtonChecked(IDC_FFT_SOURCE_WAVE), BST_CHECKED);
    EXPECT_EQ(GetSpectrumFeedPosition(), kSpectrumFeedEarly);
    box->SendMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(GetSpectrumFeedPosition(), kSpectrumFeedLate);
}

TEST_F(AnalyserWindowTest, EnterDoesNothingAndEscapeClosesItAndFreesTheCommand)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    MSG enter{analyser->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(analyser->PreTranslateMessage(&enter));
    EXPECT_EQ(GetMainFrame()->GetSpectrumWindow(), analyser);
    analyser->SendMessage(WM_COMMAND, IDCANCEL, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(GetMainFrame()->GetSpectrumWindow(), nullptr);
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_SPECTRUM, 0);
    EXPECT_NE(GetMainFrame()->GetSpectrumWindow(), nullptr) << "the command is available again";
}

// Bin 100 for two seconds, then bin 200 for two.
class AnalyserFollowsEditorTest : public AnalyserWindowTest {
protected:
    void SetUp() override
    {
        AnalyserWindowTest::SetUp();
        if (IsSkipped())
            return;
        const std::string first = files_.path() + "/low.wav", second = files_.path() + "/high.wav";
        source = files_.path() + "/steps.wav";
        other = files_.path() + "/other.wav";
        // Long enough that a loaded machine still shows the first tone while it plays.
        const std::string make = Tone(first, 100, kToneSeconds) + " && " + Tone(second, 200, kToneSeconds) +
                                 " && sox '" + first + "' '" + second + "' '" + source + "' && " +
                                 Tone(other, 300, 2);
        ASSERT_EQ(std::system(make.c_str()), 0);
    }
    static std::string Tone(const std::string& path, int bin, int seconds)
    {
        return "sox -n -r 44100 -c 2 -b 16 '" + path + "' synth " + std::to_string(seconds) + " sine " +
               std::to_string(bin * 44100.0 / 2048.0) + " vol 0.5 2>/dev/null";
    }
    static constexpr int kToneSeconds = 4;
    // A frame inside the second tone.
    static constexpr int kSecondToneFrame = (kToneSeconds + 1) * 44100;
    std::string other;
};

TEST_F(AnalyserFollowsEditorTest, ThePlayCursorTimerMovesThePeakWithThePlayedTone)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    analyser->ClearChannels();
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 3000));
    std::vector<int> peaks;
    winui::PumpUntil(
        [&] {
            const int peak = PeakBin(analyser->LeftMagnitudes());
            if (peaks.empty() || peaks.back() != peak)
                peaks.push_back(peak);
            return peak == 200 || editor->IsPlaying() == FALSE;
        },
        (kToneSeconds + 4) * 1000);
    ASSERT_FALSE(peaks.empty());
    EXPECT_NE(std::find(peaks.begin(), peaks.end(), 100), peaks.end()) << "the first second's tone";
    EXPECT_EQ(peaks.back(), 200) << "then the tone that follows it";
    EXPECT_TRUE(editor->IsPlaying()) << "while it still plays";
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpUntil([&] { return editor->IsPlaying() == FALSE; }, 3000);
    // Stopped, it shows the document at the cursor again.
    editor->SetCursorFrame(20000);
    EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 100);
}

TEST_F(AnalyserFollowsEditorTest, TheEditCursorFeedsItWhereverTheUserSetsIt)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    ASSERT_NE(view, nullptr);
    const RECT wave = view->layout().wave;
    for (int bin : {200, 100}) {
        const int x = view->FrameToX(bin == 200 ? kSecondToneFrame : 44100);
        const LPARAM at = MAKELPARAM(x, (wave.top + wave.bottom) / 2);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
        winui::PumpPendingMessages();
        EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), bin) << "cursor at " << editor->GetCursorFrame();
    }
    editor->SendMessage(WM_COMMAND, IDM_PLAY_GO_END, 0);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_GO_BEGINNING, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 100) << "Go to Beginning";

    // Another editor active: its document at its cursor; back again: ours.
    ASSERT_EQ(GetMainFrame()->OpenFile(other.c_str(), FALSE), 1);
    winui::PumpPendingMessages();
    auto* second = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, editor);
    EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 300);
    editor->SetCursorFrame(kSecondToneFrame);
    EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 300) << "an editor in the background feeds nothing";
    GetMainFrame()->MDIActivate(editor);
    winui::PumpPendingMessages();
    EXPECT_EQ(PeakBin(analyser->LeftMagnitudes()), 200);
}

TEST_F(AnalyserWindowTest, TheCloseBoxDestroysTheWindowAndTheFrameForgetsIt)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    const HWND window = analyser->m_hWnd;
    ASSERT_TRUE(::IsWindow(window));
    ::SendMessage(window, WM_CLOSE, 0, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(window)) << "the window is gone";
    EXPECT_EQ(GetMainFrame()->GetSpectrumWindow(), nullptr);
    // Forwarders find no analyser and do nothing.
    GetMainFrame()->SpectrumAnalyse(1000);
    GetMainFrame()->SpectrumSyncFormatAndRedraw();
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_SPECTRUM, 0);
    EXPECT_NE(GetMainFrame()->GetSpectrumWindow(), nullptr) << "the command is available again";
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
};

class AnalyserScreenshotTest : public AnalyserWindowTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AnalyserWindowTest::SetUp();
    }
    void TearDown() override
    {
        AnalyserWindowTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_P(AnalyserScreenshotTest, TheWindowRendersWithEveryTextInsideItsControl)
{
    CSpectrumAnalyserWnd* analyser = Open();
    ASSERT_NE(analyser, nullptr);
    analyser->SendDlgItemMessage(IDC_FFT_PEAK_HOLD, CB_SETCURSEL, 1, 0);
    analyser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FFT_PEAK_HOLD, CBN_SELCHANGE), 0);
    GetMainFrame()->SpectrumAnalyse(20000);
    winui::PumpPendingMessages();
    for (UINT id : {IDC_FFT_WINDOW_KIND_LABEL, IDC_FFT_PEAK_HOLD_LABEL, IDC_FFT_LINEAR, IDC_FFT_SOURCE_WAVE}) {
        CWnd* control = analyser->GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        std::string text;
        control->GetWindowText(text);
        CClientDC dc(control);
        CFont* old = dc.SelectObject(control->GetFont());
        const CSize extent = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        dc.SelectObject(old);
        CRect rect;
        control->GetClientRect(&rect);
        const bool box = id == IDC_FFT_LINEAR || id == IDC_FFT_SOURCE_WAVE;
        EXPECT_LE(extent.cx + (box ? 16 : 0), rect.Width()) << text;
    }
    const juce::Image image = winui::RenderWindow(analyser->m_hWnd);
    ASSERT_TRUE(image.isValid());
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Languages, AnalyserScreenshotTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "analyser_en.png"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "analyser_ja.png"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
