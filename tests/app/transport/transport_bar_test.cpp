// The transport bar in the running program on the null devices: input
// monitoring and the meter, the position display after a seek and typed
// entries, the buttons and the jog dial, and the bar rendered in English and
// Japanese.
#include "AppFixture.h"

#include "document/PeakRecordTap.h"
#include "editorwindow/WaveEditorFrame.h"
#include "playback/WaveOperationController.h"
#include "transport/MeterScale.h"
#include "transport/PositionText.h"
#include "transportbar/MemoryFullNotice.h"
#include "transportbar/PositionEntry.h"
#include "transportbar/TransportBar.h"
#include "win32/nulldevice.h"
#include "winui/WinKeys.h"

#include "resource_mainframe.h"
#include "resource_transport.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

class TransportBarTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        RegisterTransportBar();
        NullDevice_Reset();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
        source = files_.path() + "/tone.wav";
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 4 sine 440 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override
    {
        winui::ClearSimulatedKeyStates();
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        NullDevice_Reset();
    }

    CQVTWaveEditFrame* StartWith(const std::string& path)
    {
        if (!Start({path}))
            return nullptr;
        winui::PumpPendingMessages();
        bar = GetTransportBar();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    // A click as the mouse makes it; the idle update runs before and after,
    // as it does between a user's clicks.
    void Click(CWnd& control)
    {
        bar->UpdateTransportState();
        control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        winui::PumpPendingMessages();
        bar->UpdateTransportState();
    }

    CWaveOperationController* Controller() { return app_->GetAudioController(); }

    std::string source;
    CQVTTransportBar* bar = nullptr;
};

// Lit pixels of a meter row: columns whose colour differs from the unlit strip.
int LitWidth(CDC& meter, CDC& strip, int rowTop)
{
    int width = 0;
    for (int x = 0; x < 835; ++x)
        if (meter.GetPixel(x, rowTop + 3) != strip.GetPixel(x, rowTop + 3))
            width = x + 1;
    return width;
}

TEST_F(TransportBarTest, InputMonitoringRunsFromStartUpWithoutTheBarBeingShownAgain)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(bar, nullptr);
    // The frame is shown after its bars restored monitoring; that must not stop it.
    EXPECT_TRUE(winui::PumpUntil([&] { return Controller()->GetInputOperation() != nullptr; }, 3000));
    GetMainFrame()->ShowWindow(SW_HIDE);
    EXPECT_EQ(Controller()->GetInputOperation(), nullptr) << "a hidden frame monitors nothing";
    GetMainFrame()->ShowWindow(SW_SHOW);
    EXPECT_TRUE(winui::PumpUntil([&] { return Controller()->GetInputOperation() != nullptr; }, 3000));
}

TEST_F(TransportBarTest, InputMonitoringRunsWhileTheBarIsShownAndTheMeterShowsItsLevel)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsMeterRunning());
    EXPECT_TRUE(Controller()->IsMonitorWindowSet());
    // As the frame asks once its bars are restored.
    bar->UpdateMonitoring();
    ASSERT_NE(Controller()->GetInputOperation(), nullptr);
    // The null input is a sine at half full scale.
    ASSERT_TRUE(winui::PumpUntil(
        [&] {
            bar->MeterTick();
            return std::fabs(bar->GetLeftLevel() - 0.5) < 0.02 && std::fabs(bar->GetRightLevel() - 0.5) < 0.02;
        },
        3000))
        << bar->GetLeftLevel() << " " << bar->GetRightLevel() << " input "
        << (Controller()->GetInputOperation() != nullptr);
    EXPECT_GE(bar->GetLeftPeak(), bar->GetLeftLevel());

    CClientDC screen(bar);
    CDC meter, strip;
    meter.CreateCompatibleDC(&screen);
    strip.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, 840, 17);
    CBitmap* oldMeter = meter.SelectObject(&surface);
    CQVTBitmap stripPicture;
    ASSERT_TRUE(stripPicture.LoadResource(IDB_TRANSPORT_METER));
    CBitmap* oldStrip = strip.SelectObject(&stripPicture);
    bar->PaintMeter(meter);
    const int expected = MeterWidthForLevel(bar->GetLeftLevel());
    EXPECT_NEAR(expected, 703, 6);
    // The peak mark may sit just past the lit part.
    EXPECT_NEAR(LitWidth(meter, strip, 0), expected, 5);
    EXPECT_NEAR(LitWidth(meter, strip, 10), MeterWidthForLevel(bar->GetRightLevel()), 5);
    meter.SelectObject(oldMeter);
    strip.SelectObject(oldStrip);

    // Hiding the bar stops monitoring; showing it starts it again.
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_TRANSPORT, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(bar->IsMeterRunning());
    EXPECT_FALSE(Controller()->IsMonitorWindowSet());
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_TRANSPORT, 0);
    winui::PumpPendingMessages();
    EXPECT_TRUE(bar->IsMeterRunning());
    EXPECT_TRUE(Controller()->IsMonitorWindowSet());
}

TEST_F(TransportBarTest, PeakHoldOffClearsThePeaks)
{
    ASSERT_NE(StartWith(source), nullptr);
    bar->UpdateMonitoring();
    ASSERT_TRUE(winui::PumpUntil(
        [&] {
            bar->MeterTick();
            return bar->GetLeftPeak() > 0.4;
        },
        3000));
    Click(bar->GetSwitch(CQVTTransportBar::kPeakHold));
    EXPECT_EQ(bar->GetLeftPeak(), 0.0);
    EXPECT_EQ(bar->GetRightPeak(), 0.0);
    Click(bar->GetSwitch(CQVTTransportBar::kPeakHold));
    EXPECT_GT(bar->GetLeftPeak(), 0.4);
}

// The position display's time digits, read back cell by cell from its drawing.
std::string ReadTimeDigits(CWaveInfoWnd& display)
{
    CClientDC screen(&display);
    CDC drawn, strip;
    drawn.CreateCompatibleDC(&screen);
    strip.CreateCompatibleDC(&screen);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&screen, 257, 85);
    CBitmap* oldDrawn = drawn.SelectObject(&surface);
    CQVTBitmap digits;
    digits.LoadResource(IDB_INFO_DIGITS);
    CBitmap* oldStrip = strip.SelectObject(&digits);
    display.Draw(drawn);
    auto cellAt = [&](int x) {
        for (int d = 0; d <= 10; ++d) {
            const int source = d < 10 ? 17 * d : 177;
            bool same = true;
            for (int y = 0; y < 27 && same; y += 2)
                for (int dx = 0; dx < 17 && same; dx += 2)
                    same = drawn.GetPixel(x + dx, 11 + y) == strip.GetPixel(source + dx, y);
            if (same)
                return d < 10 ? static_cast<char>('0' + d) : ' ';
        }
        // An unlit cell of the background.
        return ' ';
    };
    std::string text;
    for (int x : {10, 27, 44, 61})
        text += cellAt(x);
    text += 'm';
    text += cellAt(92);
    text += cellAt(109);
    text += 's';
    for (int x : {135, 152, 169})
        text += cellAt(x);
    text += '.';
    text += cellAt(193);
    text += cellAt(210);
    drawn.SelectObject(oldDrawn);
    strip.SelectObject(oldStrip);
    return text;
}

TEST_F(TransportBarTest, ThePositionDisplayShowsTheCursorAfterASeekAndATypedTime)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CWaveInfoWnd& display = bar->GetPositionDisplay();
    editor->SetCursorIfNoSelection(static_cast<std::int64_t>(3.25 * 44100));
    EXPECT_EQ(ReadTimeDigits(display), "    m03s250.00");
    editor->SetCursorIfNoSelection(11025);
    EXPECT_EQ(ReadTimeDigits(display), "    m  s250.00");

    // A click on the seconds opens the time field; typing 2, Enter applies it.
    display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 20));
    winui::PumpPendingMessages();
    CWaveInfoEntryField* field = display.GetField(CWaveInfoWnd::kTimeField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "0000m00s250.00ms");
    field->OnKey('2');
    EXPECT_EQ(field->GetText(), "0000m02s250.00");
    field->OnKey(VK_RETURN);
    winui::PumpPendingMessages();
    EXPECT_EQ(display.GetField(CWaveInfoWnd::kTimeField), nullptr);
    EXPECT_EQ(editor->GetCursorFrame(), static_cast<std::int64_t>(2.25 * 44100 + 0.5));
    EXPECT_EQ(ReadTimeDigits(display), "    m02s250.00");

    // Escape cancels: the cursor stays.
    display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
    winui::PumpPendingMessages();
    field = display.GetField(CWaveInfoWnd::kTimeField);
    ASSERT_NE(field, nullptr);
    field->OnKey('9');
    field->OnKey(VK_ESCAPE);
    winui::PumpPendingMessages();
    EXPECT_EQ(display.GetField(CWaveInfoWnd::kTimeField), nullptr);
    EXPECT_EQ(editor->GetCursorFrame(), static_cast<std::int64_t>(2.25 * 44100 + 0.5));
}

TEST_F(TransportBarTest, PlayAndStopByMouseDriveTheActiveEditor)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    bar->UpdateTransportState();
    Click(bar->GetSwitch(CQVTTransportBar::kPlay));
    ASSERT_TRUE(editor->IsPlaying());
    bar->UpdateTransportState();
    EXPECT_EQ(bar->GetSwitch(CQVTTransportBar::kPlay).GetCheck(), 1);
    Click(bar->GetButton(CQVTTransportBar::kStop));
    EXPECT_FALSE(editor->IsPlaying());
    bar->UpdateTransportState();
    EXPECT_EQ(bar->GetSwitch(CQVTTransportBar::kPlay).GetCheck(), 0);

    // Go to end, then Go to beginning while playing plays on from the start.
    Click(bar->GetButton(CQVTTransportBar::kGoToEnd));
    EXPECT_EQ(editor->GetCursorFrame(), editor->GetLength());
    editor->SetCursorIfNoSelection(44100);
    Click(bar->GetSwitch(CQVTTransportBar::kPlay));
    ASSERT_TRUE(editor->IsPlaying());
    Click(bar->GetButton(CQVTTransportBar::kGoToStart));
    EXPECT_TRUE(editor->IsPlaying());
    EXPECT_EQ(editor->Model().transportStart, 0);
    Click(bar->GetButton(CQVTTransportBar::kStop));
}

// While a document plays the meter shows what is played, not the input.
TEST_F(TransportBarTest, TheMeterShowsThePlayedLevelWhileADocumentPlays)
{
    NullDevice_SetInputSignal(NULLSIGNAL_SILENCE, 0);
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    bar->UpdateMonitoring();
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying());
    EXPECT_TRUE(winui::PumpUntil(
        [&] {
            bar->MeterTick();
            // A full-scale sine's level: its RMS.
            return std::fabs(bar->GetLeftLevel() - M_SQRT1_2) < 0.02 &&
                   std::fabs(bar->GetRightLevel() - M_SQRT1_2) < 0.02;
        },
        3000))
        << bar->GetLeftLevel() << " " << bar->GetRightLevel();
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
}

TEST_F(TransportBarTest, AShortCueClickOnAStoppedDocumentStepsAndNeverPlays)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    // A cue during playback leaves the flag of that press behind...
    Click(bar->GetSwitch(CQVTTransportBar::kPlay));
    ASSERT_TRUE(editor->IsPlaying());
    bar->SendMessage(UWM_BUTTON_PUSH, CQVTTransportBar::kFastForward, 1);
    EXPECT_NEAR(Controller()->GetRateScale(), 0.33, 1e-9);
    bar->SendMessage(UWM_BUTTON_PUSH, CQVTTransportBar::kFastForward, 0);
    EXPECT_EQ(Controller()->GetRateScale(), 1.0);
    Click(bar->GetButton(CQVTTransportBar::kStop));
    ASSERT_FALSE(editor->IsPlaying());
    // ...which a later click on the stopped document must not find.
    editor->SetCursorIfNoSelection(44100);
    bar->SendMessage(UWM_BUTTON_PUSH, CQVTTransportBar::kFastForward, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsPlaying());
    EXPECT_GT(editor->GetCursorFrame(), 44100);
}

TEST_F(TransportBarTest, TheJogDialPlaysAtItsSpeedAndReleaseStopsWhatThePressStarted)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CJogDialWnd& jog = bar->GetJogDial();
    editor->SetCursorIfNoSelection(2 * 44100);
    jog.OnJogPressed(420);
    EXPECT_TRUE(editor->IsPlaying());
    EXPECT_EQ(jog.GetSpeed(), 8.0f);
    EXPECT_NEAR(Controller()->GetRateScale(), 0.125, 1e-6);
    jog.ApplyJogPosition(-350, false);
    EXPECT_NEAR(Controller()->GetRateScale(), -0.25, 1e-6);
    EXPECT_TRUE(jog.Knob().ShowsNumber());
    EXPECT_EQ(GetJogDialValue(), -4.0f);
    jog.OnJogReleased();
    EXPECT_FALSE(editor->IsPlaying());
    EXPECT_EQ(Controller()->GetRateScale(), 1.0);
    EXPECT_FALSE(jog.Knob().ShowsNumber());

    // Playback that ran before the press goes on at normal speed.
    Click(bar->GetSwitch(CQVTTransportBar::kPlay));
    ASSERT_TRUE(editor->IsPlaying());
    jog.OnJogPressed(100);
    EXPECT_NEAR(jog.GetSpeed(), 0.3347f, 1e-3);
    jog.OnJogReleased();
    EXPECT_TRUE(editor->IsPlaying());
    EXPECT_EQ(Controller()->GetRateScale(), 1.0);
    Click(bar->GetButton(CQVTTransportBar::kStop));
}

TEST_F(TransportBarTest, PlayOptionSwitchesWriteTheirSettings)
{
    ASSERT_NE(StartWith(source), nullptr);
    CQVTBitmapSwitch2& loop = bar->GetSwitch(CQVTTransportBar::kLoop);
    EXPECT_EQ(loop.GetCheck(), app_->GetStartupSettings().SelectLoopPlay);
    const int before = loop.GetCheck();
    Click(loop);
    EXPECT_EQ(loop.GetCheck(), 1 - before);
    EXPECT_EQ(app_->GetStartupSettings().SelectLoopPlay, 1 - before);
    EXPECT_EQ(ReadIntSetting("Settings", "SelectLoopPlay", -1, kSettingsFileName, TRUE), 1 - before);
}

// The recorder's memory-full flag becomes one modeless notice, and is cleared.
TEST_F(TransportBarTest, TheRecordersMemoryFullFlagShowsTheNoticeOnce)
{
    ASSERT_NE(StartWith(source), nullptr);
    RecordMemoryFullPending() = 1;
    bar->UpdateTransportState();
    EXPECT_EQ(RecordMemoryFullPending().load(), 0);
    CWnd* notice = CWnd::FromHandle(::GetActiveWindow());
    ASSERT_NE(notice, nullptr);
    std::string caption, text;
    notice->GetWindowText(caption);
    EXPECT_EQ(caption, "Memory Error");
    ASSERT_NE(notice->GetDlgItem(IDC_MEMORY_FULL_TEXT), nullptr);
    notice->GetDlgItem(IDC_MEMORY_FULL_TEXT)->GetWindowText(text);
    EXPECT_EQ(text.rfind("Memory is now full", 0), 0u) << text;
    EXPECT_EQ(notice->GetParent(), nullptr);
    // OK destroys the window, which deletes the object.
    const HWND window = notice->m_hWnd;
    notice->SendMessage(WM_COMMAND, IDOK, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(window));
    // Without the flag no further notice comes.
    bar->UpdateTransportState();
    CWnd* active = CWnd::FromHandle(::GetActiveWindow());
    EXPECT_TRUE(active == nullptr || active->GetDlgItem(IDC_MEMORY_FULL_TEXT) == nullptr);
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
};

class TransportBarScreenshotTest : public TransportBarTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        TransportBarTest::SetUp();
    }
    void TearDown() override
    {
        TransportBarTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_P(TransportBarScreenshotTest, TheWholeBarRendersWithADocumentOpen)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    GetMainFrame()->MoveWindow(0, 0, 1400, 700);
    winui::PumpPendingMessages();
    editor->SetCursorIfNoSelection(static_cast<std::int64_t>(65.5 * 44100));
    bar->UpdateTransportState();
    bar->UpdateMonitoring();
    winui::PumpUntil(
        [&] {
            bar->MeterTick();
            return bar->GetLeftLevel() > 0.4;
        },
        3000);
    CRect rect;
    bar->GetClientRect(&rect);
    EXPECT_EQ(rect.Height(), 136);
    const juce::Image image = winui::RenderWindow(bar->m_hWnd);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getHeight(), 136);
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));
    // The right end shows only on a bar wider than 1266 pixels.
    EXPECT_GE(rect.Width(), 1267);

    // The memory-full notice in the same language, its text inside it.
    CQVTMessageDialog* notice = CQVTMessageDialog::ShowMemoryFull();
    ASSERT_NE(notice, nullptr);
    CRect client, text;
    notice->GetClientRect(&client);
    notice->GetDlgItem(IDC_MEMORY_FULL_TEXT)->GetWindowRect(&text);
    notice->ScreenToClient(&text);
    EXPECT_TRUE(client.PtInRect(text.TopLeft()) && text.right <= client.right && text.bottom <= client.bottom);
    EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(notice->m_hWnd),
                                      std::string(QA_TEST_OUTPUT_DIR) + "/memory_full_" + GetParam().file));
    notice->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, TransportBarScreenshotTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "transport_bar_en.png"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "transport_bar_ja.png"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
