// The main frame's creation, layout, close requests and teardown.
#include "MainFrameFixture.h"

#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFileNames.h"
#include "shellui/MdiChildBase.h"
#include "shellui/ShortcutFile.h"
#include "shellui/SolidColorDockBar.h"
#include "shellui/StatusPanes.h"
#include "shellui/ToolBars.h"
#include "shellui/BeatSetBar.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameServices.h"
#include "shellui/FrameWindows.h"
#include "shellui/TransportPanel.h"
#include "win32/power.h"

#include <filesystem>

namespace {

CDockBar* DockBarOf(CFrameWnd* frame, UINT id)
{
    return dynamic_cast<CDockBar*>(frame->GetDlgItem(static_cast<int>(id)));
}

CPoint FloatingPlaceOf(CControlBar* bar)
{
    CRect r;
    bar->GetParentFrame()->GetWindowRect(&r);
    return r.TopLeft();
}

BOOL Busy()
{
    return TRUE;
}

// A document window that never agrees to close.
class RefusingChild : public CQVTMDIChildWindow {
public:
    BOOL CanCloseWindow() override { return FALSE; }
};

HWND OpenChild(CQVTMDIFrame* frame, CQVTMDIChildWindow* child, const char* title)
{
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame)) {
        delete child;
        return nullptr;
    }
    return child->m_hWnd;
}

} // namespace

TEST_F(MainFrameTest, TheFrameHasItsBarsPanesPanelAndMenu)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetClassName(), "QVT50Frame");
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_NE(frame->GetDefaultMenu(), nullptr);
    EXPECT_NE(frame->GetWindowMenuPopup(frame->GetDefaultMenu()), nullptr);

    const struct {
        UINT id;
        CControlBar* bar;
    } bars[] = {
        {MainToolBarId, frame->GetMainToolBar()},      {EditToolBarId, frame->GetEditToolBar()},
        {PlayToolBarId, frame->GetPlayToolBar()},      {ProcessToolBarId, frame->GetProcessToolBar()},
        {MarkerToolBarId, frame->GetMarkerToolBar()},  {TransportPanelId, frame->GetTransportPanel()},
        {HistoryListBarId, frame->GetHistoryListBar()}, {MarkerListBarId, frame->GetMarkerListBar()},
        {BeatSetBarId, frame->GetBeatSetBar()},        {ExplorerBarId, frame->GetExplorerBar()},
        {AFX_IDW_STATUS_BAR, &frame->GetStatusBar()},
    };
    for (const auto& entry : bars) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(frame->GetControlBar(entry.id), entry.bar);
        EXPECT_NE(entry.bar->m_hWnd, nullptr);
    }
    CStatusBar& status = frame->GetStatusBar();
    for (int pane = 0; pane < 5; ++pane)
        EXPECT_EQ(status.GetItemID(pane), 20001u + pane);
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 64);
    EXPECT_FALSE(style & SBPS_STRETCH);
    status.GetPaneInfo(0, id, style, width);
    EXPECT_TRUE(style & SBPS_STRETCH);

    // Every edge has a dock bar of one colour.
    for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        auto* dock = dynamic_cast<CQVTSolidColorDockBar*>(frame->GetDlgItem(static_cast<int>(side)));
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->GetColour(), ::GetSysColor(COLOR_BTNFACE));
    }
    std::string caption;
    frame->GetMainToolBar()->GetWindowText(caption);
    EXPECT_EQ(caption, "Main Tool");

    // The transport panel shows, and the frame never gets narrower than it.
    CQVTDialogBar* panel = frame->GetTransportPanel();
    EXPECT_TRUE(panel->IsVisible());
    MINMAXINFO limits{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, panel->GetBackgroundWidth() + 2 * ::GetSystemMetrics(SM_CXFRAME));
    EXPECT_GT(panel->GetBackgroundWidth(), 0);
}

TEST_F(MainFrameTest, CtrlHeldStartsWithTheDefaultLayout)
{
    // A saved layout that shows the playback bar, which Ctrl must ignore.
    CQVTMDIFrame* first = MakeFrame();
    ASSERT_NE(first, nullptr);
    first->ShowControlBar(first->GetPlayToolBar(), TRUE, FALSE);
    ASSERT_TRUE(CloseFrame());

    winui::SetSimulatedKeyState(VK_CONTROL, true);
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CDockBar* top = DockBarOf(frame, AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    const auto& rows = top->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<CControlBar*>{frame->GetMainToolBar(), frame->GetEditToolBar(),
                                                   frame->GetProcessToolBar(), frame->GetMarkerToolBar()}));
    EXPECT_EQ(rows[1], (std::vector<CControlBar*>{frame->GetPlayToolBar()}));
    EXPECT_FALSE(frame->GetPlayToolBar()->IsVisible());

    // The lists start docked, not stacked over the documents: the undo
    // history on the left, the marker list on the right, the media browser below.
    const std::pair<UINT, CControlBar*> docked[] = {{AFX_IDW_DOCKBAR_LEFT, frame->GetHistoryListBar()},
                                                    {AFX_IDW_DOCKBAR_RIGHT, frame->GetMarkerListBar()},
                                                    {AFX_IDW_DOCKBAR_BOTTOM, frame->GetExplorerBar()}};
    for (const auto& [side, bar] : docked) {
        SCOPED_TRACE(side);
        CDockBar* dock = DockBarOf(frame, side);
        ASSERT_NE(dock, nullptr);
        ASSERT_EQ(dock->GetRows().size(), 1u);
        EXPECT_EQ(dock->GetRows()[0], std::vector<CControlBar*>{bar});
        EXPECT_FALSE(bar->IsFloating());
    }
    const int w = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2, h = ::GetSystemMetrics(SM_CYFULLSCREEN) / 2;
    EXPECT_TRUE(frame->GetBeatSetBar()->IsFloating());
    EXPECT_EQ(FloatingPlaceOf(frame->GetBeatSetBar()), CPoint(w - 130, h));
    EXPECT_EQ(frame->GetBeatSetBar()->m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_EQ(frame->GetHistoryListBar()->m_dwDockStyle, static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    EXPECT_EQ(frame->GetExplorerBar()->m_dwDockStyle, static_cast<DWORD>(CBRS_ALIGN_ANY));
}

TEST_F(MainFrameTest, ASavedLayoutComesBackWithTheBeatBarHidden)
{
    CQVTMDIFrame* first = MakeFrame();
    ASSERT_NE(first, nullptr);
    first->ShowControlBar(first->GetPlayToolBar(), TRUE, FALSE);
    first->ShowControlBar(first->GetBeatSetBar(), TRUE, FALSE);
    first->ShowControlBar(first->GetMarkerListBar(), TRUE, FALSE);
    ASSERT_TRUE(CloseFrame());

    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetPlayToolBar()->IsVisible());
    EXPECT_TRUE(frame->GetMarkerListBar()->IsVisible());
    EXPECT_FALSE(frame->GetBeatSetBar()->IsVisible());
}

TEST_F(MainFrameTest, ALayoutWithABarTheFrameLacksIsIgnoredWhole)
{
    const struct {
        BOOL floating;
        bool restored; // a floating record is not checked
    } cases[] = {{FALSE, false}, {TRUE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floating);
        CDockState().SaveState("General");
        CQVTMDIFrame* first = MakeFrame();
        ASSERT_NE(first, nullptr);
        first->ShowControlBar(first->GetPlayToolBar(), TRUE, FALSE);
        ASSERT_TRUE(CloseFrame());

        CDockState state;
        state.LoadState("General");
        ASSERT_FALSE(state.m_arrBarInfo.empty());
        auto* stranger = new CControlBarInfo;
        stranger->m_nBarID = 0xE8F0;
        stranger->m_bFloating = c.floating;
        state.m_arrBarInfo.push_back(stranger);
        state.SaveState("General");

        CQVTMDIFrame* frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetPlayToolBar()->IsVisible() != FALSE, c.restored);
        ASSERT_TRUE(CloseFrame());
    }
}

TEST_F(MainFrameTest, CloseWaitsForThePlayerAndForEveryChildToAgree)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const HWND below = OpenChild(frame, new CQVTMDIChildWindow, "below");
    const HWND refusing = OpenChild(frame, new RefusingChild, "refusing");
    const HWND above = OpenChild(frame, new CQVTMDIChildWindow, "above");
    ASSERT_TRUE(below && refusing && above);

    SetPlayerBusyProbe(Busy);
    EXPECT_FALSE(CanQuitNow());
    EXPECT_FALSE(CloseFrame());
    EXPECT_TRUE(::IsWindow(below)); // nothing was asked while busy

    SetPlayerBusyProbe(nullptr);
    EXPECT_TRUE(CanQuitNow());
    EXPECT_FALSE(CloseFrame());
    EXPECT_FALSE(::IsWindow(below)); // closed before the refusal
    EXPECT_TRUE(::IsWindow(refusing));
    EXPECT_TRUE(::IsWindow(above));
    EXPECT_FALSE(frame->CloseAllChildren());

    ::DestroyWindow(refusing);
    EXPECT_TRUE(CloseFrame());
    EXPECT_FALSE(::IsWindow(above));
}

TEST_F(MainFrameTest, TheSystemStaysAwakeWhileTheFrameRuns)
{
    const struct {
        const char* noDisplaySleep; // null: not set
        EXECUTION_STATE state;
    } cases[] = {
        {nullptr, ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED}, // on by default
        {"0", ES_CONTINUOUS | ES_SYSTEM_REQUIRED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noDisplaySleep ? c.noDisplaySleep : "unset");
        WriteStringSetting("Settings", "NoDisplaySleep", c.noDisplaySleep, kSettingsFileName, TRUE);
        CQVTMDIFrame* frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(::SetThreadExecutionState(c.state), c.state);
        ::DestroyWindow(frame->m_hWnd);
        winui::PumpPendingMessages();
        EXPECT_EQ(::SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS); // withdrawn
    }
    WriteStringSetting("Settings", "NoDisplaySleep", nullptr, kSettingsFileName, TRUE);
}

TEST_F(MainFrameTest, ThePeakWorkerStopsBeforeTheCacheGoes)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(AppPeakCache(), frame->GetPeakCache());
    // Builds still queued or running when the frame goes must not outlive the cache.
    for (int i = 0; i < 4; ++i) {
        const std::string path = files_.file("long" + std::to_string(i) + ".wav");
        WriteWave(path, 1 << 22);
        ASSERT_EQ(frame->GetPeakWorker()->Enqueue(frame->m_hWnd, path.c_str()), 1);
        // Its peak file goes into the test's folder, which goes with the test.
        char peaks[MAX_PATH];
        ASSERT_TRUE(MakePeakFilePath(peaks, path.c_str()));
        EXPECT_EQ(std::filesystem::path(peaks).parent_path(), std::filesystem::path(files_.path())) << peaks;
    }
    ::DestroyWindow(frame->m_hWnd);
    winui::PumpPendingMessages();
    EXPECT_EQ(AppPeakCache(), nullptr);
}

TEST_F(MainFrameTest, TheTitleNamesTheDevicesAndTheMenuShowsTheUsersKeys)
{
    const std::string userKeys = GetAppDataFilePath(kUserShortcutFileName);
    std::remove(userKeys.c_str());
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    ShortcutValueSet set;
    set.Reset();
    LoadShortcutValueSet(set, nullptr);
    set.values[2][1] = 0x004F0002; // Open: Ctrl+O
    SaveShortcutValueSet(set);

    WriteDeviceNameSetting(kOutputDeviceKey, "Null Audio Device");
    WriteDeviceNameSetting(kInputDeviceKey, "Capture [ASIO]");
    frame->RefreshTitleAndShortcuts();
    std::string caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Quor len! 8 Ace   ( OUT : Null Audio Device  IN : Capture [ASIO]  )");
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    ACCEL entry{};
    ASSERT_EQ(::CopyAcceleratorTable(frame->m_hAccelTable, &entry, 1), 1);
    EXPECT_EQ(entry.cmd, 32772);
    char text[200] = {};
    ::GetMenuString(::GetSubMenu(frame->GetDefaultMenu(), 0), 32772, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Open(&O)...\bCtrl+O");
    std::remove(userKeys.c_str());
}

TEST_F(MainFrameTest, TheWindowMenuPopupIsTheLastOneWithAnMdiCommand)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowMenuPopup(nullptr), nullptr);

    const HMENU bar = ::CreateMenu();
    const HMENU first = ::CreatePopupMenu(), second = ::CreatePopupMenu(), plain = ::CreatePopupMenu();
    ::AppendMenu(first, MF_STRING, 57650, "Cascade");
    ::AppendMenu(second, MF_STRING, 57663, "Last of the range");
    ::AppendMenu(plain, MF_STRING, 57664, "About");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(first), "A");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(second), "B");
    ::AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(plain), "C");
    EXPECT_EQ(frame->GetWindowMenuPopup(bar), second);
    ::RemoveMenu(bar, 1, MF_BYPOSITION);
    ::DestroyMenu(second);
    EXPECT_EQ(frame->GetWindowMenuPopup(bar), first);
    ::RemoveMenu(bar, 0, MF_BYPOSITION);
    ::DestroyMenu(first);
    EXPECT_EQ(frame->GetWindowMenuPopup(bar), nullptr);
    ::DestroyMenu(bar);
}

TEST_F(MainFrameTest, TheMixerIsMadeHiddenOnTheFirstPaint)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr); // shown and painted
    CQVTAudioChMixer60* mixer = frame->GetMixerWindow();
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->IsWindowVisible());
    std::string title;
    mixer->GetWindowText(title);
    EXPECT_EQ(title, "Mixer");
    frame->Invalidate();
    frame->UpdateWindow();
    EXPECT_EQ(frame->GetMixerWindow(), mixer); // once only

    frame->ShowMixer(TRUE);
    EXPECT_TRUE(mixer->IsWindowVisible());
    frame->ShowMixerIfVisible(FALSE);
    EXPECT_FALSE(mixer->IsWindowVisible());
    frame->ShowMixer(FALSE);
    frame->ShowMixerIfVisible(TRUE); // the user's choice was hidden
    EXPECT_FALSE(mixer->IsWindowVisible());
}

TEST_F(MainFrameTest, TheFrameRendersToAPicture)
{
    CQVTMDIFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->UpdateTitle();
    const juce::Image image = winui::RenderWindow(frame->m_hWnd);
    ASSERT_TRUE(image.isValid());
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/main_frame.png"));
    // More than one colour across the picture: bars, panel and background.
    const juce::Colour corner = image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2);
    int unlike = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            unlike += image.getPixelAt(x, y) != corner;
    EXPECT_GT(unlike, image.getWidth() * image.getHeight() / 40);
}

TEST(ProgramFolder, AFolderTooLongForItsBufferIsRefusedNotCut)
{
    const std::string installed = GetProgramFolderFilePath("");
    const std::string fits = "/" + std::string(257, 'p') + "/";
    EXPECT_TRUE(KeepProgramFolder(fits));
    EXPECT_EQ(GetProgramFolder(), fits);
    // One byte more and the buffer would hold another folder.
    EXPECT_FALSE(KeepProgramFolder("/" + std::string(258, 'p') + "/"));
    EXPECT_STREQ(GetProgramFolder(), "");
    EXPECT_TRUE(KeepProgramFolder(installed));
}

