// The main frame's commands: their enable rules by command id, the way they
// travel through the marker list, the active child and the frame, and what
// the frame's own commands and messages do.
#include "MainFrameFixture.h"
#include "editorwindow/WaveEditorFrame.h"
#include "StepWindow.h"

#include "resource_mainframe.h"
#include "resource_pod_import.h"
#include "shellui/CutPasteCrossfadeWindow.h"
#include "shellui/OperationProgress.h"
#include "shellui/OptionsSheet.h"
#include "shellui/RulerUnits.h"
#include "shellui/ShellErrorText.h"
#include "shellui/ToolBars.h"
#include "shellui/BeatSetBar.h"
#include "shellui/MemInfoDialog.h"
#include "shellui/FrameDialogs.h"
#include "shellui/FrameWindows.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameDialogs.h"
#include "shellui/FrameWindows.h"
#include "shellui/TransportPanel.h"
#include "shellui/PluginHost.h"
#include "shellui/WaveEditor.h"
#include "winui/FileDialog.h"

#include <typeinfo>

namespace {

// What an update handler said, or the enabling that follows from whether
// any target handles the command, as the menus see it.
class StateProbe : public CCmdUI {
public:
    BOOL enabled = TRUE;
    int checked = 0;
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { checked = check; }
};

StateProbe Probe(CFrameWnd* frame, UINT id)
{
    StateProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(frame, TRUE);
    return probe;
}

BOOL Busy()
{
    return TRUE;
}

class FrameCommandsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        HorizontalRulerUnit = {};
        VerticalRulerUnit = FALSE;
        frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        HorizontalRulerUnit = {};
        VerticalRulerUnit = FALSE;
        MainFrameTest::TearDown();
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id); }
    // The handler itself, past the enable rule that greys a stand-in's command.
    void RunHandler(UINT id) { frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    CQVTMDIFrame* frame = nullptr;
};

} // namespace

TEST_F(FrameCommandsTest, EnableRulesFollowTheAudioStateAndTheOpenWindows)
{
    const struct {
        UINT id;
        bool idle;
        bool busy;
    } rules[] = {
        {IDM_FILE_NEW, true, false},          {IDM_FILE_OPEN, true, false},
        {IDM_FILE_SAVE, false, false},        {IDM_FILE_CLOSE, false, false},
        {IDM_FILE_IMPORT_MIDI, true, false},  {IDM_APP_EXIT, true, false},
        {IDM_VIEW_PERCENT, true, true},       {IDM_VIEW_MAIN_TOOL, true, true},
        {IDM_TOOL_PLAYLIST, CQVTCDWriteWnd::IsBuilt(), false}, {IDM_TOOL_CD_IMPORT, IsCdImportBuilt(), false},
        {IDM_TOOL_POD_IMPORT, IsPodImportBuilt(), false},
        {IDM_TOOL_BATCH, IsBatchProcessBuilt(), false}, {IDM_TOOL_SPECTRUM, false, false},
        {IDM_SETTINGS_DEVICE, true, false},   {IDM_SETTINGS_COLOR, true, false},
        {IDM_SETTINGS_SHORTCUTS, true, false}, {IDM_SETTINGS_OPTIONS, true, false},
        {IDM_SETTINGS_PLUGINS, IsPluginSettingsBuilt(), false}, {IDM_WINDOW_CLOSE_ALL, false, false},
        {IDM_WEB_UPDATE, false, false},       {IDM_HELP_MEMORY, true, true},
        {IDM_HELP_ABOUT, true, true},         {IDM_PLAY_SELECTION_START, true, false},
        {IDM_PLAY_STOP_AND_RETURN, false, true}, {IDM_BROWSER_OPEN, false, false},
        {IDM_BROWSER_REFRESH, true, true},    {32778, true, true},
    };
    for (const auto& rule : rules)
        EXPECT_EQ(Probe(frame, rule.id).enabled, rule.idle) << rule.id << " idle";
    SetPlayerBusyProbe(Busy);
    for (const auto& rule : rules)
        EXPECT_EQ(Probe(frame, rule.id).enabled, rule.busy) << rule.id << " busy";
    SetPlayerBusyProbe(nullptr);

    // An editor enables Close, Close All and the analyser; the editor's own
    // busy flag greys the analyser and the mixer.
    CQVTWaveEditMan* editor = frame->OpenWaveEditor(nullptr, FALSE, 0, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Probe(frame, IDM_FILE_CLOSE).enabled);
    EXPECT_TRUE(Probe(frame, IDM_WINDOW_CLOSE_ALL).enabled);
    EXPECT_EQ(Probe(frame, IDM_TOOL_SPECTRUM).enabled, CFFTWindow::Available()) << "greyed until the analyser is built";
    EXPECT_EQ(Probe(frame, IDM_VIEW_MIXER).enabled, CQVTAudioChMixer60::Available()) << "greyed until the mixer is built";
    // A preview of this editor locks its editing.
    auto* real = dynamic_cast<CQVTWaveEditFrame*>(editor);
    ASSERT_NE(real, nullptr);
    real->Model().previewing = true;
    EXPECT_FALSE(Probe(frame, IDM_TOOL_SPECTRUM).enabled);
    EXPECT_FALSE(Probe(frame, IDM_VIEW_MIXER).enabled);
}

TEST_F(FrameCommandsTest, AGreyedCommandDoesNotRunFromAKeyEither)
{
    SetPlayerBusyProbe(Busy);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDM_FILE_NEW, 1));
    EXPECT_EQ(frame->CountWaveEditors(), 0);
    SetPlayerBusyProbe(nullptr);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDM_FILE_NEW, 1));
    EXPECT_EQ(frame->CountWaveEditors(), 1);

    Command(IDM_FILE_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(frame->CountWaveEditors(), 0);
}

namespace {

// A document window that handles one of the frame's commands itself.
class ChildWithNew : public CMDIChildWnd {
public:
    int runs = 0;

protected:
    void OnNew() { ++runs; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChildWithNew, CMDIChildWnd)
ON_COMMAND(IDM_FILE_NEW, &ChildWithNew::OnNew)
END_MESSAGE_MAP()

} // namespace

TEST_F(FrameCommandsTest, TheActiveChildTakesACommandBeforeTheFrame)
{
    auto* child = new ChildWithNew;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    Command(IDM_FILE_NEW);
    EXPECT_EQ(child->runs, 1);
    EXPECT_EQ(frame->CountWaveEditors(), 0);

    // Once it is gone the frame's own handler makes the editor.
    child->DestroyWindow();
    Command(IDM_FILE_NEW);
    EXPECT_EQ(frame->CountWaveEditors(), 1);
}

TEST_F(FrameCommandsTest, RulerUnitsChangeOnlyWhenTheyDifferAndCycleInOrder)
{
    CQVTMarkerListBar* markers = frame->GetMarkerListBar();
    EXPECT_TRUE(Probe(frame, IDM_VIEW_TIME).checked);
    EXPECT_TRUE(Probe(frame, IDM_VIEW_PERCENT).checked);

    Command(IDM_VIEW_TIME); // already time: nothing
    EXPECT_FALSE(HorizontalRulerUnit.samples || HorizontalRulerUnit.beats);

    Command(IDM_VIEW_SAMPLE);
    Command(IDM_VIEW_BEAT);
    EXPECT_TRUE(HorizontalRulerUnit.beats);
    EXPECT_TRUE(HorizontalRulerUnit.samples) << "beats keep the samples flag";
    EXPECT_TRUE(markers->GetList().IsBeatDisplay());
    EXPECT_TRUE(!markers->GetList().IsTimeDisplay());
    EXPECT_TRUE(Probe(frame, IDM_VIEW_BEAT).checked);
    EXPECT_FALSE(Probe(frame, IDM_VIEW_SAMPLE).checked);

    Command(IDM_VIEW_TIME);
    EXPECT_FALSE(HorizontalRulerUnit.samples || HorizontalRulerUnit.beats);
    EXPECT_FALSE(markers->GetList().IsBeatDisplay() || !markers->GetList().IsTimeDisplay());

    const char* cycle[] = {"sample", "beat", "time"};
    for (const char* expected : cycle) {
        Command(IDM_VIEW_NEXT_RULER_UNIT);
        const char* now = HorizontalRulerUnit.beats ? "beat" : HorizontalRulerUnit.samples ? "sample" : "time";
        EXPECT_STREQ(now, expected);
    }

    Command(IDM_VIEW_DECIBEL);
    EXPECT_TRUE(VerticalRulerUnit);
    EXPECT_TRUE(Probe(frame, IDM_VIEW_DECIBEL).checked);
    Command(IDM_VIEW_PERCENT);
    EXPECT_FALSE(VerticalRulerUnit);
}

TEST_F(FrameCommandsTest, BarCommandsShowAndHideTheirBarsAndCarryTheirChecks)
{
    const struct {
        UINT id;
        CControlBar* bar;
    } bars[] = {
        {IDM_VIEW_MAIN_TOOL, frame->GetMainToolBar()},     {IDM_VIEW_MARKER_TOOL, frame->GetMarkerToolBar()},
        {IDM_EDIT_UNDO_HISTORY, frame->GetHistoryListBar()}, {IDM_MARKER_LIST, frame->GetMarkerListBar()},
        {IDM_VIEW_BEAT_SETTINGS, frame->GetBeatSetBar()},  {IDM_VIEW_MEDIA_BROWSER, frame->GetExplorerBar()},
        {IDM_TOOL_TRANSPORT, frame->GetTransportPanel()},
    };
    for (const auto& entry : bars) {
        const BOOL visible = entry.bar->IsWindowVisible();
        EXPECT_EQ(Probe(frame, entry.id).checked, visible ? 1 : 0) << entry.id;
        Command(entry.id);
        EXPECT_NE(entry.bar->IsWindowVisible(), visible) << entry.id;
        EXPECT_EQ(Probe(frame, entry.id).checked, visible ? 0 : 1) << entry.id;
        Command(entry.id);
        EXPECT_EQ(entry.bar->IsWindowVisible(), visible) << entry.id;
    }
}

TEST_F(FrameCommandsTest, ThePlaylistExistsOnceAndComesToTheFrontMaximisedLikeTheActiveChild)
{
    RunHandler(IDM_TOOL_PLAYLIST);
    CQVTCDWriteWnd* playlist = frame->GetPlaylistWindow();
    ASSERT_NE(playlist, nullptr);
    EXPECT_FALSE(Probe(frame, IDM_TOOL_CD_IMPORT).enabled) << "no CD import beside a playlist";

    CQVTWaveEditMan* editor = frame->OpenWaveEditor(nullptr, FALSE, 0, nullptr);
    ASSERT_NE(editor, nullptr);
    frame->MDIMaximize(editor);
    RunHandler(IDM_TOOL_PLAYLIST);
    EXPECT_EQ(frame->GetPlaylistWindow(), playlist);
    EXPECT_EQ(frame->MDIGetActive(), playlist);
    EXPECT_TRUE(playlist->IsZoomed());

    int playlists = 0;
    for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        playlists += dynamic_cast<CQVTCDWriteWnd*>(CWnd::FromHandlePermanent(h)) != nullptr;
    EXPECT_EQ(playlists, 1);

    playlist->DestroyWindow();
    EXPECT_EQ(frame->GetPlaylistWindow(), nullptr);
    EXPECT_EQ(Probe(frame, IDM_TOOL_CD_IMPORT).enabled, IsCdImportBuilt());
}

TEST_F(FrameCommandsTest, TheAnalyserOpensOnceAndItsClosingEnablesTheCommandAgain)
{
    ASSERT_NE(frame->OpenWaveEditor(nullptr, FALSE, 0, nullptr), nullptr);
    EXPECT_EQ(Probe(frame, IDM_TOOL_SPECTRUM).enabled, CFFTWindow::Available());
    if (!CFFTWindow::Available())
        return;
    Command(IDM_TOOL_SPECTRUM);
    CFFTWindow* analyser = frame->GetSpectrumWindow();
    ASSERT_NE(analyser, nullptr);
    EXPECT_TRUE(analyser->IsWindowVisible());
    EXPECT_FALSE(Probe(frame, IDM_TOOL_SPECTRUM).enabled);
    analyser->DestroyWindow();
    EXPECT_EQ(frame->GetSpectrumWindow(), nullptr);
    EXPECT_TRUE(Probe(frame, IDM_TOOL_SPECTRUM).enabled);
}

TEST_F(FrameCommandsTest, TheCrossFadeWindowToggles)
{
    EXPECT_FALSE(Probe(frame, IDM_EDIT_CROSSFADE_WINDOW).checked);
    Command(IDM_EDIT_CROSSFADE_WINDOW);
    ASSERT_NE(frame->GetCrossfadeWindow(), nullptr);
    EXPECT_TRUE(Probe(frame, IDM_EDIT_CROSSFADE_WINDOW).checked);
    Command(IDM_EDIT_CROSSFADE_WINDOW);
    EXPECT_FALSE(frame->GetCrossfadeWindow()->IsWindowVisible());
    Command(IDM_EDIT_CROSSFADE_WINDOW);
    EXPECT_TRUE(frame->GetCrossfadeWindow()->IsWindowVisible());
}

TEST_F(FrameCommandsTest, TheOpenDialogOpensEveryChosenFileInOrder)
{
    WriteWave(files_.file("a.wav"), 100);
    WriteWave(files_.file("b.wav"), 100);
    bool multiSelect = false;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        multiSelect = (request.flags & OFN_ALLOWMULTISELECT) != 0;
        winui::FileDialogAnswer answer;
        answer.result = IDOK;
        answer.folder = files_.path();
        answer.names = {"a.wav", "b.wav"};
        return answer;
    });
    Command(IDM_FILE_OPEN);
    winui::SetFileDialogResponder(nullptr);
    EXPECT_TRUE(multiSelect);
    std::vector<std::string> titles;
    for (CQVTWaveEditMan* e = frame->FindBottomWaveEditor(); e; e = frame->FindPreviousWaveEditor(e)) {
        std::string title;
        e->GetWindowText(title);
        titles.push_back(title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST_F(FrameCommandsTest, OptionsOpensTheOptionsSheet)
{
    std::string shown;
    StepWindow driver;
    ASSERT_TRUE(driver.Make());
    driver.step = [&] {
        CWnd* active = CWnd::GetActiveWindow();
        if (dynamic_cast<CQVTAppOptionPropSheet*>(active))
            shown = "options";
        if (active)
            active->SendMessage(WM_COMMAND, IDCANCEL);
    };
    driver.Post();
    Command(IDM_SETTINGS_OPTIONS);
    driver.DestroyWindow();
    EXPECT_EQ(shown, "options");
}

TEST_F(FrameCommandsTest, KeysTypedIntoAPluginEditorNeverStartTheProgramsShortcuts)
{
    ACCEL newFile{FVIRTKEY | FCONTROL, 'N', IDM_FILE_NEW};
    if (frame->m_hAccelTable)
        ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = ::CreateAcceleratorTable(&newFile, 1);

    CWnd editorWindow, control;
    ASSERT_TRUE(editorWindow.CreateEx(0, nullptr, "plug-in", WS_POPUP, CRect(0, 0, 50, 50), frame, 0));
    ASSERT_TRUE(control.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &editorWindow, 1));
    EditorWindowMap::Register(editorWindow.m_hWnd, 0);

    winui::SetSimulatedKeyState(VK_CONTROL, true);
    MSG key{control.m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_FALSE(frame->PreTranslateMessage(&key));
    EXPECT_EQ(frame->CountWaveEditors(), 0);

    EditorWindowMap::Unregister(editorWindow.m_hWnd);
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    EXPECT_EQ(frame->CountWaveEditors(), 1);
}

TEST_F(FrameCommandsTest, SleepIsRefusedAndAutoPlayIsCancelledOnlyOverThePlaylist)
{
    for (WPARAM event : {PBT_APMQUERYSUSPEND, PBT_APMQUERYSTANDBY, PBT_APMSUSPEND, PBT_APMSTANDBY})
        EXPECT_EQ(frame->SendMessage(WM_POWERBROADCAST, event), BROADCAST_QUERY_DENY) << event;
    EXPECT_NE(frame->SendMessage(WM_POWERBROADCAST, 7), BROADCAST_QUERY_DENY);

    const UINT autoPlay = ::RegisterWindowMessage("QueryCancelAutoPlay");
    EXPECT_EQ(frame->SendMessage(autoPlay), 0);
    RunHandler(IDM_TOOL_PLAYLIST);
    EXPECT_EQ(frame->SendMessage(autoPlay), 1);
    ASSERT_NE(frame->OpenWaveEditor(nullptr, FALSE, 0, nullptr), nullptr);
    EXPECT_EQ(frame->SendMessage(autoPlay), 0);
}

TEST_F(FrameCommandsTest, AFinishedRenderingHandsOverThePlayersStateAndTheBlockIsFreed)
{
    TheMidiPlayerState() = {};
    auto* done = new MidiRenderDoneBlock;
    done->state.songRecording = TRUE;
    frame->SendMessage(WM_QA_OPERATION_PROGRESS, MAKEWPARAM(kProgressMidiRendering, kProgressPhaseDone),
                       reinterpret_cast<LPARAM>(done));
    EXPECT_TRUE(TheMidiPlayerState().songRecording);
    TheMidiPlayerState() = {};
    // Other operations' blocks are freed too (the sanitizer sees a leak otherwise).
    frame->SendMessage(WM_QA_OPERATION_PROGRESS, MAKEWPARAM(7, kProgressPhaseDone),
                       reinterpret_cast<LPARAM>(new OutputOperationDoneBlock));
}

TEST(ShellExecuteErrors, KnownCodesHaveTheirTextOthersNone)
{
    EXPECT_EQ(ShellExecuteErrorText(2), "The specified file could not be found.");
    EXPECT_EQ(ShellExecuteErrorText(8), ShellExecuteErrorText(0));
    EXPECT_EQ(ShellExecuteErrorText(31), "There is no application associated with the given filename extension.");
    EXPECT_EQ(ShellExecuteErrorText(1), "");
    EXPECT_EQ(ShellExecuteErrorText(33), "");
}

TEST_F(FrameCommandsTest, OpeningAPopupBringsItsNestedPopupsUpToDate)
{
    CMenu outer, inner;
    ASSERT_TRUE(outer.CreatePopupMenu());
    ASSERT_TRUE(inner.CreatePopupMenu());
    inner.AppendMenu(MF_STRING, IDM_FILE_NEW, "New");
    inner.AppendMenu(MF_STRING, IDM_VIEW_DECIBEL, "Decibel");
    outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.m_hMenu), "Nested");

    SetPlayerBusyProbe(Busy);
    VerticalRulerUnit = TRUE;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(outer.m_hMenu), MAKELPARAM(0, FALSE));
    EXPECT_TRUE(inner.GetMenuState(IDM_FILE_NEW, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(inner.GetMenuState(IDM_VIEW_DECIBEL, MF_BYCOMMAND) & MF_CHECKED);
    inner.Detach();
}

TEST_F(FrameCommandsTest, HelpWithoutAnInstalledManualSaysSo)
{
    // The test's program folder holds no manual.
    boxes.clear();
    Command(IDM_HELP_MANUAL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("manual is not installed"), std::string::npos) << boxes[0];
}

TEST(MemoryInformation, ByteSizesInKilobytesMegabytesAndGigabytesCutToHundredths)
{
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "  0KB"},
        {1024 * 1024, "1024KB"},
        {1024 * 1024 + 1024, "1.00MB"},
        {static_cast<std::uint64_t>(1.999 * 1024 * 1024), "1.99MB"},
        {1024ull * 1024 * 1024, "1024.00MB"},
        {3ull * 1024 * 1024 * 1024 / 2, "1.50GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryByteSizeText(c.bytes), c.text) << c.bytes;
}
