// The main frame's construction and creation: its services, bars and layout.
#include "shellui/MainFrame.h"

#include "FrameFolders.h"
#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "document/PeakRecordTap.h"
#include "resource_frame.h"
#include "resource_shell_dialogs.h"
#include "shell/StartupSettings.h"
#include "shellui/AppObject.h"
#include "shellui/GeneralSettingsPages.h"
#include "shellui/MdiClient.h"
#include "shellui/ShortcutAccelerators.h"
#include "shellui/SolidColorDockBar.h"
#include "shellui/SplashAndAbout.h"
#include "shellui/StatusPanes.h"
#include "shellui/ToolBars.h"
#include "shellui/BeatSetBar.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameServices.h"
#include "midi/SongContainer.h"
#include "midi/TrackContainerClient.h"
#include "shellui/FrameWindows.h"
#include "shellui/TransportPanel.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "win32/power.h"
#include "win32/threads.h"
#include "winui/DragDrop.h"

IMPLEMENT_DYNAMIC(CQVTMDIFrame, CMDIFrameWnd)

CQVTMDIFrame::CQVTMDIFrame()
    : m_mainToolBar(std::make_unique<CQVTMainToolBar>()),
      m_editToolBar(std::make_unique<CQVTWaveEditToolBar>()),
      m_playToolBar(std::make_unique<CQVTWavePlayToolBar>()),
      m_transportPanel(MakeTransportBar()),
      m_processToolBar(std::make_unique<CQVTWaveProcessToolBar>()),
      m_markerToolBar(std::make_unique<CQVTMarkerToolBar>()),
      m_historyBar(std::make_unique<CQVTHistoryListBar>()),
      m_markerListBar(std::make_unique<CQVTMarkerListBar>()),
      m_beatBar(std::make_unique<CQVTBeatSetBar>()),
      m_explorerBar(std::make_unique<CQVTExplorerBar>()),
      m_statusState(std::make_unique<MainFrameStatus>())
{
}

CQVTMDIFrame::~CQVTMDIFrame()
{
    // The worker builds on the cache, so it stops before the cache goes.
    if (m_peakWorker) {
        m_peakWorker->Shutdown();
        delete m_peakWorker;
    }
    if (m_peakCache) {
        if (AppPeakCache() == m_peakCache) {
            EnablePeakRecordTap(false);
            AppPeakCache() = nullptr;
        }
        delete m_peakCache;
    }
    delete m_effectPrograms;
    delete m_trackClient;
    // Its window went with the frame it is owned by.
    delete m_pOpeningDialog;
    // The analyser deletes itself with its window.
    if (m_pSpectrum) {
        if (m_pSpectrum->m_hWnd)
            m_pSpectrum->DestroyWindow();
        else
            delete m_pSpectrum;
    }
}

LPCSTR CQVTMDIFrame::GetClassName()
{
    return "QVT50Frame";
}

int CQVTMDIFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    m_pOpeningDialog = new CQVTOpeningDialog;
    if (!m_pOpeningDialog->Create(this)) {
        delete m_pOpeningDialog;
        m_pOpeningDialog = nullptr;
    }

    InitFrameFolders();
    if (CQVTMDIApp* app = GetQvtApp())
        m_pSongContainer = app->GetSongContainer();

    m_effectPrograms = new EffectProgramStore;
    SetEffectProgramStore(m_effectPrograms);
    m_peakCache = new PeakCache(m_hWnd);
    AppPeakCache() = m_peakCache;
    // Recordings feed the new cache when the waveform is drawn while recording.
    EnablePeakRecordTap(GetDrawWaveAtRec() != 0);
    m_peakWorker = new PeakBuildThread;
    m_peakWorker->Start(m_peakCache, THREAD_PRIORITY_ABOVE_NORMAL);
    m_trackClient = new TrackContainerClient;

    if (m_pSongContainer) {
        m_trackClient->Attach(m_pSongContainer);
        m_pSongContainer->ResetTrackCursors();
    }
    m_bFirstPaint = 1;

    if (!m_mainToolBar->CreateBar(this) || !m_editToolBar->CreateBar(this) || !m_processToolBar->CreateBar(this) ||
        !m_playToolBar->CreateBar(this) || !m_markerToolBar->CreateBar(this))
        return -1;

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, MainStatusBarId) ||
        !m_wndStatusBar.SetIndicators(MainFrameStatusPaneIds, 5))
        return -1;
    RegisterMainFrameStatus(&m_wndStatusBar, m_statusState.get());

    if (m_transportPanel)
        m_transportPanel->CreatePanel(this);

    if (!m_historyBar->CreateBar(this) || !m_markerListBar->CreateBar(this) || !m_beatBar->CreateBar(this) ||
        !CreateMediaBrowserBar(m_explorerBar.get(), this))
        return -1;
    // Every new undo record reaches the history bar.
    SetUndoHistoryRefresh(RefreshUndoHistory);

    CRect client;
    GetClientRect(&client);
    SetStatusPaneWidth(0, 0, client.Width(), TRUE);
    for (int pane = 1; pane <= 4; ++pane)
        SetStatusPaneWidth(pane, 1, 1, FALSE);

    const struct {
        CControlBar* bar;
        UINT caption;
    } toolBars[] = {
        {m_mainToolBar.get(), IDS_MAIN_TOOL_CAPTION},   {m_editToolBar.get(), IDS_EDIT_TOOL_CAPTION},
        {m_processToolBar.get(), IDS_PROCESS_TOOL_CAPTION}, {m_playToolBar.get(), IDS_PLAY_TOOL_CAPTION},
        {m_markerToolBar.get(), IDS_MARKER_TOOL_CAPTION},
    };
    for (const auto& entry : toolBars) {
        CString caption;
        caption.LoadString(entry.caption);
        entry.bar->SetWindowText(caption.GetString());
        entry.bar->EnableDocking(CBRS_ALIGN_ANY);
    }

    CControlBar* dockingBars[] = {m_historyBar.get(), m_markerListBar.get(), m_beatBar.get(), m_explorerBar.get()};
    for (CControlBar* bar : dockingBars) {
        bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        bar->EnableDocking(bar == m_explorerBar.get() ? CBRS_ALIGN_ANY : CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        bar->m_uMRUDockID = AFX_IDW_DOCKBAR_RIGHT;
    }

    if (!EnableSolidColorDocking(this))
        return -1;

    DockControlBar(m_mainToolBar.get(), AFX_IDW_DOCKBAR_TOP);
    DockControlBarLeftOf(m_editToolBar.get(), m_mainToolBar.get());
    DockControlBarLeftOf(m_processToolBar.get(), m_editToolBar.get());
    DockControlBarLeftOf(m_markerToolBar.get(), m_processToolBar.get());
    DockControlBar(m_playToolBar.get(), AFX_IDW_DOCKBAR_TOP);

    const int halfWidth = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    const int halfHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) / 2;
    // The lists start docked beside and below the documents, not floating over them.
    DockControlBar(m_historyBar.get(), AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(m_markerListBar.get(), AFX_IDW_DOCKBAR_RIGHT);
    FloatControlBar(m_beatBar.get(), CPoint(halfWidth - 130, halfHeight), CBRS_ALIGN_TOP);
    DockControlBar(m_explorerBar.get(), AFX_IDW_DOCKBAR_BOTTOM);

    ShowControlBar(m_playToolBar.get(), FALSE, FALSE);

    // Ctrl held at start-up keeps the default layout.
    if (::GetKeyState(VK_CONTROL) >= 0 && VerifyBarState("General")) {
        CSizingControlBar::GlobalLoadState(this, "General");
        LoadBarState("General");
    }

    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->UpdateMonitoring();

    auto* mdiClient = new CQVTMDIClientWindow;
    if (!mdiClient->Attach(this, m_hWndMDIClient))
        delete mdiClient;

    SetTimer(kMainFrameStatusTimer, 1000);
    RefreshStatusPanes();

    if (GetWorkFolderFreeBytes(nullptr) == 0) {
        char folder[MAX_PATH] = "";
        if (CQVTMDIApp* app = GetQvtApp())
            app->GetWorkFolder(folder, sizeof folder);
        CString message;
        message.Format(IDS_WORK_DRIVE_FULL, folder[0]);
        AfxMessageBox(message.GetString(), MB_OK | MB_ICONINFORMATION);
    }

    if (CWaveOperationController* controller = AppAudioController()) {
        controller->EnableRateScaler(TRUE);
        controller->EnableTimeScaler(TRUE);
    }

    int noDisplaySleep = 0;
    if (CQVTMDIApp* app = GetQvtApp())
        noDisplaySleep = app->GetStartupSettings().NoDisplaySleep;
    else
        noDisplaySleep = ReadStartupSettings(false).NoDisplaySleep;
    ::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | (noDisplaySleep != 0 ? ES_DISPLAY_REQUIRED : 0));

    ::DragAcceptFiles(m_hWnd, TRUE);
    return 0;
}

BOOL CQVTMDIFrame::VerifyBarState(LPCSTR profileName)
{
    CDockState state;
    state.LoadState(profileName);
    for (CControlBarInfo* info : state.m_arrBarInfo) {
        if (info->m_bFloating)
            continue;
        info->m_pBar = GetControlBar(info->m_nBarID);
        if (info->m_pBar == nullptr)
            return FALSE;
    }
    return TRUE;
}

void CQVTMDIFrame::DockControlBarLeftOf(CControlBar* bar, CControlBar* leftBar)
{
    RecalcLayout(TRUE);
    CRect rect;
    leftBar->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    const DWORD style = leftBar->GetBarStyle();
    UINT side = AFX_IDW_DOCKBAR_RIGHT;
    if (style & CBRS_ALIGN_TOP)
        side = AFX_IDW_DOCKBAR_TOP;
    else if (style & CBRS_ALIGN_BOTTOM)
        side = AFX_IDW_DOCKBAR_BOTTOM;
    else if (style & CBRS_ALIGN_LEFT)
        side = AFX_IDW_DOCKBAR_LEFT;
    DockControlBar(bar, side, &rect);
}

void CQVTMDIFrame::UpdateTitle()
{
    CString title;
    title.LoadString(IDS_PRODUCT_NAME);
    char output[100] = "";
    char input[100] = "";
    GetOutputDeviceName(output, sizeof output);
    GetInputDeviceName(input, sizeof input);
    CString caption;
    caption.Format("%s   ( OUT : %s  IN : %s  )", title.GetString(), output, input);
    SetWindowText(caption.GetString());
}

void CQVTMDIFrame::RefreshTitleAndShortcuts()
{
    UpdateTitle();
    ReloadFrameShortcuts();
}

void CQVTMDIFrame::ReloadFrameShortcuts()
{
    if (m_hAccelTable) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    m_hAccelTable = BuildAcceleratorTableFor(nullptr);
    if (m_hMenuDefault)
        ApplyShortcutsToMenu("", m_hMenuDefault);
}
