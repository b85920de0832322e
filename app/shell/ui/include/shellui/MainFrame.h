// The program's main window: the MDI frame that holds the wave editor and
// playlist windows, the five tool bars, the transport panel, the four docking
// bars and the status bar; it starts the peak worker and keeps the system
// awake while it runs, and opens files from every route (menu, drop, second
// instance, recent list).
#pragma once

#include "winui/afxext.h"
#include "winui/afxwin.h"

#include <memory>
#include <string>
#include <vector>

class CQVTMainToolBar;
class CQVTWaveEditToolBar;
class CQVTWavePlayToolBar;
class CQVTWaveProcessToolBar;
class CQVTMarkerToolBar;
class CQVTDialogBar;
class CQVTHistoryListBar;
class CQVTMarkerListBar;
class CQVTBeatSetBar;
class CQVTExplorerBar;
class CQVTOpeningDialog;
class CFFTWindow;
class CQVTAudioChMixer60;
class CutPasteCrossfadeWindow;
class CQVTWaveEditMan;
class CQVTCDWriteWnd;
class CQVTMDIClientWindow;
class EffectProgramStore;
class PeakCache;
class PeakBuildThread;
class TrackContainerClient;
class SongContainer;
struct MainFrameStatus;

// Timers of the frame.
constexpr UINT_PTR kMainFrameMenuLoopTimer = 301;
constexpr UINT_PTR kMainFrameStatusTimer = 303;

// Sent without waiting to bring the frame to the front.
constexpr UINT WM_QA_BRING_TO_FRONT = 0x913;
// Posted by the frame to itself: the oldest path handed over opens.
constexpr UINT WM_QA_OPEN_HANDED_OVER = 0x914;
// Gives the focus to the active MDI child.
constexpr UINT WM_QA_FOCUS_ACTIVE_CHILD = 0x700;
// An audio operation ended; wParam 0 the output slot, 1 the input slot.
constexpr UINT WM_QA_OPERATION_END = 0x840;
// Progress and end of a long operation: low word of wParam the operation,
// high word the phase; lParam an OperationProgressBlock made with new, which
// the frame deletes.
constexpr UINT WM_QA_OPERATION_PROGRESS = 0x844;
constexpr WORD kProgressMidiRendering = 1;
constexpr WORD kProgressOutputOperation = 2;
constexpr WORD kProgressPhaseStep = 0;
constexpr WORD kProgressPhaseDone = 1;

struct OperationProgressBlock {
    virtual ~OperationProgressBlock() = default;
};

class CQVTMDIFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CQVTMDIFrame)
public:
    CQVTMDIFrame();
    ~CQVTMDIFrame() override;

    // "QVT50Frame".
    virtual LPCSTR GetClassName();
    // Whether the program may close now: every wave editor agrees.
    virtual BOOL PrepareToClose();

    BOOL DestroyWindow() override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The marker list bar first, then the active child, then the frame and
    // the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys typed into a plug-in's editor stay the plug-in's.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

    // Caption from the title string and the chosen audio devices.
    void UpdateTitle();
    // UpdateTitle, then the frame's accelerators and menu shortcut texts again.
    void RefreshTitleAndShortcuts();
    // After the shortcut keys were saved: the frame's keys and menu texts,
    // then every document window's, bottom of the z-order first.
    void ReloadShortcutKeys();
    // Closes the unowned children from the bottom of the z-order up; FALSE as
    // soon as one refuses (the ones below it are closed already).
    BOOL CloseAllChildren();

    // 1 handled (opened, taken as a song, or ignored while recording),
    // 0 the file does not exist, -1 no wave editor could be made.
    int OpenFile(LPCSTR path, BOOL addToRecent);
    // The first song rendered at the song rate into a new untitled editor;
    // a render that fails says why. The editor, or null.
    CQVTWaveEditMan* OpenRenderedSong();
    // A new wave editor on the path (or an empty one), or null.
    CQVTWaveEditMan* OpenWaveEditor(LPCSTR path, BOOL addToRecent, int viewMode, const void* initialContent);
    // Called by a wave editor as its window goes.
    void OnWaveEditorDestroyed();
    int GetWaveEditorCount() const { return m_waveEditorCount; }
    // A path handed over by a second instance (command 32778): taken from
    // the mapping at once, so that the sender need not wait for the open,
    // and opened from a message posted after it.
    void ReceiveHandOver();

    // Wave editors by z-order, bottom first.
    CQVTWaveEditMan* FindBottomWaveEditor() const;
    CQVTWaveEditMan* FindPreviousWaveEditor(CWnd* child) const;
    CQVTWaveEditMan* FindWaveEditorByPath(LPCSTR path) const;
    int CountWaveEditors() const;
    void UpdateAllWaveEditors(BOOL repaint);

    // The one playlist window: brought to the front when it exists, else made.
    CQVTCDWriteWnd* OpenPlaylistWindow();
    CQVTCDWriteWnd* GetPlaylistWindow() const { return m_pPlaylist; }
    // Called by the playlist window as it closes.
    void ForgetPlaylistWindow() { m_pPlaylist = nullptr; }
    void OpenSpectrumAnalyser();
    // Shows the media browser when hidden, hides it otherwise.
    void ToggleMediaBrowser();

    void ShowMixer(BOOL show);
    // Mixer(&M): shows the mixer when it is hidden, hides it when shown.
    void ToggleMixer();
    void ShowMixerIfVisible(BOOL show);
    void SpectrumAnalyse(LONGLONG position);
    void SpectrumSyncFormat();
    void SpectrumSyncFormatAndRedraw();
    void SpectrumClear();
    void ShowSpectrum(BOOL show);
    void UpdateCutPasteCrossfadeWindow();

    CQVTOpeningDialog* GetOpeningDialog() const { return m_pOpeningDialog; }
    void UpdateOpeningDialog();
    void CloseOpeningDialog();

    // The status panes' once-a-second refresh.
    void RefreshStatusPanes();
    // Resets the transport panel's effect selector and repaints the mixer.
    void RefreshTransportAndMixer();
    // The transport panel repainted with erasing.
    void RepaintTransportPanel();
    // The transport panel's timer-recording mark, when there is a panel.
    void SetTimerRecordingMark(BOOL on);

    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    MainFrameStatus& GetStatusState() { return *m_statusState; }
    CQVTMainToolBar* GetMainToolBar() const { return m_mainToolBar.get(); }
    CQVTWaveEditToolBar* GetEditToolBar() const { return m_editToolBar.get(); }
    CQVTWavePlayToolBar* GetPlayToolBar() const { return m_playToolBar.get(); }
    CQVTWaveProcessToolBar* GetProcessToolBar() const { return m_processToolBar.get(); }
    CQVTMarkerToolBar* GetMarkerToolBar() const { return m_markerToolBar.get(); }
    CQVTDialogBar* GetTransportPanel() const { return m_transportPanel.get(); }
    CQVTHistoryListBar* GetHistoryListBar() const { return m_historyBar.get(); }
    CQVTMarkerListBar* GetMarkerListBar() const { return m_markerListBar.get(); }
    CQVTBeatSetBar* GetBeatSetBar() const { return m_beatBar.get(); }
    CQVTExplorerBar* GetExplorerBar() const { return m_explorerBar.get(); }
    CQVTAudioChMixer60* GetMixerWindow() const { return m_pMixer; }
    CFFTWindow* GetSpectrumWindow() const { return m_pSpectrum; }
    CutPasteCrossfadeWindow* GetCrossfadeWindow() const { return m_pCrossfade; }
    SongContainer* GetFrameSongContainer() const { return m_pSongContainer; }
    PeakCache* GetPeakCache() const { return m_peakCache; }
    PeakBuildThread* GetPeakWorker() const { return m_peakWorker; }

    // The window as a wave editor (its tag and its class say so), or null.
    static CQVTWaveEditMan* AsWaveEditor(CWnd* wnd);

    // Set by the wave editor's Record command, cleared by its Stop.
    BOOL m_bRecording = FALSE;
    BOOL m_bMixerVisible = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg void OnHandOver();
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpectrumClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnBringToFront(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenHandedOver(WPARAM wParam, LPARAM lParam);
    LRESULT OnPluginLost(WPARAM wParam, LPARAM lParam);
    void OpenHandedOverPath(const std::string& path);
    LRESULT OnPeakBuilt(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnWinIniChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnDevModeChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusActiveChild(WPARAM wParam, LPARAM lParam);
    LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnOperationProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredMessage(WPARAM wParam, LPARAM lParam);

    // Commands of the menu, the tool bars and the shortcut keys.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFileImportMidi();
    afx_msg void OnAutoStartStopRecording();
    afx_msg void OnFileClose();
    afx_msg void OnRulerPercent();
    afx_msg void OnRulerDecibel();
    afx_msg void OnRulerTime();
    afx_msg void OnRulerSample();
    afx_msg void OnRulerBeat();
    afx_msg void OnNextRulerUnit();
    afx_msg void OnToggleBar(UINT nID);
    afx_msg void OnViewMixer();
    afx_msg void OnViewMediaBrowser();
    afx_msg void OnToolPlaylist();
    afx_msg void OnToolCdImport();
    afx_msg void OnToolPodImport();
    afx_msg void OnToolBatch();
    afx_msg void OnToolSpectrum();
    afx_msg void OnToolTransportPanel();
    afx_msg void OnSettingsDevices();
    afx_msg void OnSettingsDeviceInfo();
    afx_msg void OnSettingsColours();
    afx_msg void OnSettingsShortcuts();
    afx_msg void OnSettingsOptions();
    afx_msg void OnSettingsPlugins();
    afx_msg void OnWindowCloseAll();
    afx_msg void OnHelpPerformance();
    afx_msg void OnHelpMemory();
    afx_msg void OnHelpManual();
    afx_msg void OnHelpCommand(UINT nID);
    afx_msg void OnHelpAbout();
    afx_msg void OnToggleSelectStartPlay();
    afx_msg void OnStopAndReturn();
    afx_msg void OnBrowserOpen();
    afx_msg void OnBrowserPlayback();
    afx_msg void OnBrowserRefresh();
    afx_msg void OnCrossfadeWindow();

    afx_msg void OnUpdateWhenAudioIdle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNever(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAppExit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFileClose(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRulerUnit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBarToggle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewMixer(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolCdImport(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolPodImport(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolPlaylist(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolBatch(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSettingsPlugins(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToolSpectrum(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowCloseAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHelpPerformance(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopAndReturn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBrowserOpen(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBrowserPlayback(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCrossfadeWindow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Checks a saved layout against the frame's bars.
    BOOL VerifyBarState(LPCSTR profileName);
    // Docks the bar in the left bar's row, just right of it.
    void DockControlBarLeftOf(CControlBar* bar, CControlBar* leftBar);
    void CreateMixerWindow();
    // The bar a show/hide command toggles, or null.
    CControlBar* BarOfCommand(UINT nID) const;
    // After a ruler unit changed: the editors and the marker list follow.
    void ApplyHorizontalRulerUnit();
    // The document windows that no other window owns, bottom of the z-order first.
    std::vector<HWND> UnownedChildrenBottomUp() const;
    // Repaints every document window; TRUE when there was one.
    BOOL InvalidateUnownedChildren();
    // The frame's accelerator table and menu texts from the shortcut keys.
    void ReloadFrameShortcuts();
    // The first wave editor at or above the child, going up the z-order.
    CQVTWaveEditMan* FindPreviousWaveEditorFrom(HWND child) const;

    // Constructed in this order; destroyed in reverse.
    std::unique_ptr<CQVTMainToolBar> m_mainToolBar;
    std::unique_ptr<CQVTWaveEditToolBar> m_editToolBar;
    std::unique_ptr<CQVTWavePlayToolBar> m_playToolBar;
    std::unique_ptr<CQVTDialogBar> m_transportPanel;
    std::unique_ptr<CQVTWaveProcessToolBar> m_processToolBar;
    std::unique_ptr<CQVTMarkerToolBar> m_markerToolBar;
    std::unique_ptr<CQVTHistoryListBar> m_historyBar;
    std::unique_ptr<CQVTMarkerListBar> m_markerListBar;
    std::unique_ptr<CQVTBeatSetBar> m_beatBar;
    std::unique_ptr<CQVTExplorerBar> m_explorerBar;
    CStatusBar m_wndStatusBar;
    std::unique_ptr<MainFrameStatus> m_statusState;

    CQVTOpeningDialog* m_pOpeningDialog = nullptr;
    CFFTWindow* m_pSpectrum = nullptr;
    CQVTAudioChMixer60* m_pMixer = nullptr;
    CutPasteCrossfadeWindow* m_pCrossfade = nullptr;
    CQVTCDWriteWnd* m_pPlaylist = nullptr;
    SongContainer* m_pSongContainer = nullptr;
    UINT_PTR m_nMenuLoopTimer = 0;
    BYTE m_bFirstPaint = 0;
    int m_waveEditorCount = 0;
    std::vector<std::string> m_handedOverPaths; // taken, not opened yet, oldest first

    EffectProgramStore* m_effectPrograms = nullptr;
    PeakCache* m_peakCache = nullptr;
    PeakBuildThread* m_peakWorker = nullptr;
    TrackContainerClient* m_trackClient = nullptr;
};

// The application's main window as the frame, or null.
CQVTMDIFrame* GetMainFrame();
HWND GetMainFrameHwnd();
// The active MDI child when it is a visible wave editor, else null.
CQVTWaveEditMan* GetActiveWaveEditor();
CQVTMarkerListBar* GetMarkerListBar();
// TRUE while the audio controller plays, records (beyond monitoring) or renders.
BOOL IsPlayerBusy();
// What IsPlayerBusy asks; the application's audio controller unless
// replaced (null puts it back). Returns the one it replaces.
using PlayerBusyProbe = BOOL (*)();
PlayerBusyProbe SetPlayerBusyProbe(PlayerBusyProbe probe);
// One short idle run while the player is busy: menus block the idle loop,
// and the editors' meters and cursors must not freeze then.
void RunIdleTasksWhilePlayerBusy();
// FALSE while the player is busy or peaks are still queued.
BOOL CanQuitNow();
void UpdateMainFrameTitle();
void UpdateOpeningDialog();
void CloseOpeningDialog();
void RefreshTransportAndMixer();
// OpenFile on the main frame with the recent flag; reports a missing file.
int OpenFileOrReport(LPCSTR path);

// Process-wide paths the frame keeps (260 bytes each).
// The program folder; empty when its path did not fit (refused, never cut).
const char* GetProgramFolder();
// Keeps the folder (with its trailing slash) as the program folder; a folder
// too long for its buffer is refused and leaves it empty. False when refused.
bool KeepProgramFolder(const std::string& folder);
const char* GetCurrentSongPath();
const char* GetSongFileFolderPath();
const char* GetWaveFileFolderPath();
const char* GetBatchFileFolderPath();
const char* GetBatchFolderPath();
const char* GetBatchConvertedFolderPath();
