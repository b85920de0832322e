// The playlist effect dialog in the started program: one dialog at a time,
// closing stores the page and reopening brings it back, a window that
// cannot be made leaves nothing open, the clip LED's timer follows the
// playlist's playback, and dragging the panel moves the dialog.
#include "AppFixture.h"

#include "effectpanels/PlaylistEffectDialog.h"
#include "playback/LibraryFilter.h"
#include "playback/WaveOperationController.h"
#include "resource_effectpanels.h"
#include "shellui/MainFrame.h"
#include "VxWaveCore/FormatRecord.h"

#include "winui/Resources.h"
#include "winui/Session.h"

#include <chrono>
#include <thread>

namespace {

constexpr UINT kSwitchToggled = 0x705;
constexpr UINT kPanelCloseSwitch = 509;

std::vector<std::array<int, 3>> Heard;

void Listen(int kind, int index, int value)
{
    Heard.push_back({kind, index, value});
}

template <typename Condition>
bool PumpUntil(Condition done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
        winui::PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Refuses the creation of every dialog window while installed.
LRESULT RefuseDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs;
        if (create->lpszClass && std::string(create->lpszClass) == WC_DIALOG)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class PlaylistEffectDialogTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        std::remove(GetAppDataFilePath("PlaylistEffect.ini").c_str());
        ASSERT_TRUE(Start());
        GetMainFrame()->MoveWindow(0, 0, 1200, 800);
        Heard.clear();
        SetPlaylistEffectParameterListener(Listen);
    }
    void TearDown() override
    {
        StopPlaylistEffectMeter();
        if (CQVTPlaylistEffectDialog* dialog = ActivePlaylistEffectDialog())
            dialog->DestroyWindow();
        SetPlaylistEffectParameterListener(nullptr);
        AppFixture::TearDown();
    }
    CQVTPlaylistEffectDialog* Open(int program = 0)
    {
        if (OpenPlaylistEffectDialog(9, program, GetMainFrame()) != 1)
            return nullptr;
        return ActivePlaylistEffectDialog();
    }
    static CQVTGraphEQrCtrller& Page(CQVTPlaylistEffectDialog* dialog) { return *dialog->Panel().GraphEq(); }
    int Engine(int index) const
    {
        int value = -1;
        app_->GetAudioController()->GetFilterParameter(-1, 0, 6, 11, index, &value, 0);
        return value;
    }
};

TEST_F(PlaylistEffectDialogTest, OneDialogAtATimeAndClosingStoresWhatReopeningShows)
{
    CQVTPlaylistEffectDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    CRect window, frame, panel;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(561, 332)) << "the page's size";
    GetMainFrame()->GetWindowRect(&frame);
    EXPECT_NEAR(window.CenterPoint().x, frame.CenterPoint().x, 1);
    EXPECT_NEAR(window.CenterPoint().y, frame.CenterPoint().y, 1);
    dialog->Panel().GetWindowRect(&panel);
    EXPECT_EQ(panel, window) << "the panel covers the dialog";
    EXPECT_EQ(dialog->GetWindowTextLength(), 0);

    // A second open changes nothing and still answers 1.
    EXPECT_EQ(OpenPlaylistEffectDialog(9, 4, GetMainFrame()), 1);
    EXPECT_EQ(ActivePlaylistEffectDialog(), dialog);
    // Enter processes nothing and leaves it open.
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(ActivePlaylistEffectDialog(), dialog);

    Page(dialog).Gain(2).SetPos(5 * 65536, 1);
    Page(dialog).SetPowerSwitch(1, 1);
    // The Close switch closes it.
    dialog->Panel().SendMessage(kSwitchToggled, kPanelCloseSwitch, 1);
    EXPECT_EQ(ActivePlaylistEffectDialog(), nullptr);
    EXPECT_EQ(ReadIntSetting("GraphEQ", "Param3", 0, "PlaylistEffect.ini", TRUE), 5 * 65536);
    EXPECT_EQ(ReadIntSetting("GraphEQ", "Param0", 0, "PlaylistEffect.ini", TRUE), 1);

    // The engine keeps the values last sent; reopening sends the stored ones.
    app_->GetAudioController()->SetFilterParameter(-1, 0, 6, 11, 6, 0, 1);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Page(dialog).Gain(2).GetPos(), 5 * 65536);
    EXPECT_EQ(Page(dialog).Power().GetCheck(), 1);
    EXPECT_EQ(Engine(6), 5 * 65536);
    // Escape closes it too.
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(ActivePlaylistEffectDialog(), nullptr);
}

TEST_F(PlaylistEffectDialogTest, AWindowThatCannotBeMadeLeavesNoDialogOpen)
{
    // Without its template no window is made at all.
    std::vector<winui::res::Entry> kept, missing;
    for (LANGID language : {LANGID(1033), LANGID(1041)})
        if (const winui::res::Entry* e = winui::res::FindResource(5, IDD_PLAYLIST_EFFECT, language);
            e && e->language == language) {
            kept.push_back(*e);
            missing.push_back({e->type, e->id, e->language, nullptr, 0});
        }
    ASSERT_FALSE(kept.empty());
    winui::res::RegisterResources(missing.data(), missing.size());
    EXPECT_EQ(OpenPlaylistEffectDialog(9, 0, GetMainFrame()), 0);
    EXPECT_EQ(ActivePlaylistEffectDialog(), nullptr);
    winui::res::RegisterResources(kept.data(), kept.size());

    // A window refused while it is made destroys itself on the way.
    const HHOOK hook = SetWindowsHookEx(WH_CBT, RefuseDialogs, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(OpenPlaylistEffectDialog(9, 0, GetMainFrame()), 0);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(ActivePlaylistEffectDialog(), nullptr);

    // The next open shows the dialog.
    CQVTPlaylistEffectDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_NE(dialog->Panel().GraphEq(), nullptr);
}

TEST_F(PlaylistEffectDialogTest, TheEntryPointsStoreTheSectionAndSetThePowerSwitch)
{
    CQVTPlaylistEffectDialog* dialog = Open(2);
    ASSERT_NE(dialog, nullptr);
    SetPlaylistEffectPowerSwitch(dialog, 7, 1);
    EXPECT_EQ(Page(dialog).Power().GetCheck(), 1);
    EXPECT_EQ(Engine(0), 1);
    ASSERT_FALSE(Heard.empty());
    EXPECT_EQ(Heard.back(), (std::array<int, 3>{11, 0, 1})) << "the playlist window hears the switch";
    Page(dialog).Width(4).SetPos(9 * 65536, 1);
    SavePlaylistEffectParameters(dialog);
    EXPECT_EQ(ReadIntSetting("GraphEQ", "Param20", 0, "PlaylistEffect.ini", TRUE), 9 * 65536);
    EXPECT_EQ(ReadIntSetting("GraphEQ", "PGM", -1, "PlaylistEffect.ini", TRUE), 2) << "the opener's program";
    EXPECT_EQ(ReadIntSetting("GraphEQ", "Modify", 0, "PlaylistEffect.ini", TRUE), 1);
    Heard.clear();
    SetPlaylistEffectPowerSwitch(dialog, 0, 0);
    EXPECT_EQ(Page(dialog).Power().GetCheck(), 0);
    EXPECT_EQ(Engine(0), 1) << "without notify the engine is not told";
    EXPECT_TRUE(Heard.empty());
}

TEST_F(PlaylistEffectDialogTest, TheClipLedRunsWhileThePlaylistPlays)
{
    // Playback started before the dialog opened: it starts its timer at once.
    StartPlaylistEffectMeter();
    CQVTPlaylistEffectDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->MeterRunning());
    Page(dialog).SetPowerSwitch(1, 1);
    CLibraryFilter* slot = nullptr;
    int kind = 0, access = 0;
    ASSERT_EQ(app_->GetAudioController()->LocateFilter(-1, 0, 6, &slot, &kind, &access), 0);
    slot->Prepare(CQVTWAVEFORMATEX(2, 44100, 16, 0));
    std::vector<float> left(512, 4.0f), right(512, -4.0f);
    float* io[2] = {left.data(), right.data()};
    int produced = 0;
    // Clipping blocks go on arriving, as they do while the playlist plays, so
    // a timer tick that came late still finds the engine's flag set.
    const auto clippingBlockThenLit = [&] {
        slot->Process(1.0f, io, 512, io, &produced);
        std::fill(left.begin(), left.end(), 4.0f);
        std::fill(right.begin(), right.end(), -4.0f);
        return Page(dialog).clipLedState == 1;
    };
    EXPECT_TRUE(PumpUntil(clippingBlockThenLit, 5000)) << "the timer lit the LED";

    // Stopped, the LED keeps its frame.
    StopPlaylistEffectMeter();
    EXPECT_FALSE(dialog->MeterRunning());
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    for (int i = 0; i < 10; ++i)
        slot->Process(1.0f, io, 512, io, &produced);
    winui::PumpPendingMessages();
    EXPECT_EQ(Page(dialog).clipLedState, 1);
    dialog->DestroyWindow();

    // Not playing: a dialog opens without its timer.
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->MeterRunning());
    StartPlaylistEffectMeter();
    EXPECT_TRUE(dialog->MeterRunning());
}

TEST_F(PlaylistEffectDialogTest, DraggingThePanelMovesTheDialog)
{
    CQVTPlaylistEffectDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CRect before, after;
    dialog->GetWindowRect(&before);
    CQVTEffectPanelBase& panel = dialog->Panel();
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    ASSERT_TRUE(dialog->Dragging());
    EXPECT_EQ(CWnd::GetCapture(), dialog);
    // The captured dialog gets the moves, in its own client coordinates.
    dialog->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 80));
    dialog->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(30, -20));
    EXPECT_EQ(after.Size(), before.Size());
    dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 80));
    EXPECT_FALSE(dialog->Dragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    dialog->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    CRect still;
    dialog->GetWindowRect(&still);
    EXPECT_EQ(still, after) << "no drag after the button is up";

    // A press in the program-name box drags nothing.
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 40));
    EXPECT_FALSE(dialog->Dragging());
}

} // namespace
