// The program's one application object: start-up with the single-instance
// hand-over, the long-lived services the windows share, the idle loop, the
// recent-file list and shutdown.
#pragma once

#include "shell/SingleInstance.h"
#include "shell/StartupSettings.h"
#include "winui/afxwin.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CAudioFileMemoryCache;
class CCPTrackContainers;
class CFileUseRegistry;
class CQVTMDIFrame;
class CVSTFXMenu;
class CWaveOperationController;
class EffectPanelBitmaps;
class IdleTaskList;
class OperationProgressDisplay;
class SongContainer;
class SongTrack;
class TrackCursor;
class WorkFolder;
class HandOverReceiver;
class ImportProgressDisplays;
class MainFrameHandOverSink;

// The nine UI fonts, by index.
enum AppFont {
    UiPointFont = 0,
    UiFont12,
    UiFont12Alt,
    UiFont10,
    UiFont12Bold,
    UiFont16BoldAlt,
    VerdanaFont9,
    UiFont11,
    ArialFont9,
    kAppFontCount
};

// The recent-file commands, one per entry of the 15-entry list.
inline constexpr UINT kRecentFileFirstCommand = 57616;
inline constexpr UINT kRecentFileLastCommand = 57631;
inline constexpr int kRecentFileCount = 15;
// Exit: closes the main window, as its close box does.
inline constexpr UINT kAppExitCommand = 57665;

class CQVTMDIApp : public CWinApp {
public:
    CQVTMDIApp();
    ~CQVTMDIApp() override;
    CQVTMDIApp(const CQVTMDIApp&) = delete;
    CQVTMDIApp& operator=(const CQVTMDIApp&) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL RunIdleTasks(UINT budgetMs, LONG idleCount, BOOL baseResult);

    // Opens the path in a wave editor; there are no document objects (null).
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;
    // Asks the frame; on agreement writes the frame's placement to the profile.
    BOOL SaveAllModified() override;

    int StopInputMonitor();
    void StartInputMonitor();
    BOOL IsWmpCdEngine() const { return startup_.BurnCD_EngineMode == 0; }
    BOOL IsCdWriterEngine() const { return startup_.BurnCD_EngineMode == 1; }

    // Null for an index out of range or a font that could not be made.
    CFont* GetFont(int index);
    const std::string& GetUiFaceName() const { return uiFaceName_; }
    const std::string& GetUiFaceNameAlt() const { return uiFaceNameAlt_; }
    BOOL IsJapaneseUi() const { return japaneseUi_; }
    BOOL MenusRightAligned() const { return menusRightAligned_; }
    // The values the settings pages change while the program runs.
    StartupSettings& GetStartupSettings() { return startup_; }

    IdleTaskList* GetIdleTaskList() const { return idleTasks_.get(); }
    CWaveOperationController* GetAudioController() const { return audioController_.get(); }
    CFileUseRegistry* GetFileUseRegistry() const { return fileUseRegistry_.get(); }
    CAudioFileMemoryCache* GetMemoryCache() const { return memoryCache_.get(); }
    EffectPanelBitmaps* GetEffectPanelBitmaps() const { return effectPanelBitmaps_.get(); }
    // The Effects menu the editors carry; null before start-up builds it.
    CVSTFXMenu* GetEffectsMenu() const { return effectsMenu_.get(); }
    SongContainer* GetSongContainer() const { return songContainer_.get(); }
    SongContainer* GetSecondSongContainer() const { return secondSongContainer_.get(); }
    CCPTrackContainers* GetTrackContainers() const { return trackContainers_.get(); }

    // The work folder, with its trailing '/', cut to the buffer size.
    void GetWorkFolder(LPSTR buffer, DWORD size) const;
    // path: MAX_PATH bytes, read and rewritten; 0 or the system error.
    DWORD SetWorkFolder(LPSTR path);
    // Sets the folder and tells the user when it cannot be used, with the
    // offer to choose another one now.
    void CheckWorkFolder(LPSTR path, BOOL offerRetry);

    // The file paths of the command line, in order (switches never).
    const std::vector<std::string>& GetCommandLinePaths() const { return commandLinePaths_; }

protected:
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    void CreateFonts();
    void RestoreFramePlacement(CQVTMDIFrame* frame);
    // The layer keeps a maximised window's normal rectangle to itself, so the
    // application notes it whenever the frame shows in the normal state.
    void NoteFrameNormalRect();
    std::string FormatFramePlacement();
    void OpenCommandLineFiles();
    void StartHandOverReceiver(CQVTMDIFrame* frame);
    void StopHandOverReceiver();

    std::string uiFaceName_, uiFaceNameAlt_;
    std::array<std::unique_ptr<CFont>, kAppFontCount> fonts_;
    BOOL japaneseUi_ = FALSE;
    BOOL menusRightAligned_ = FALSE;
    StartupSettings startup_{};
    std::vector<std::string> commandLinePaths_;

    std::unique_ptr<SongContainer> songContainer_, secondSongContainer_;
    std::unique_ptr<CCPTrackContainers> trackContainers_;
    std::array<std::unique_ptr<SongTrack>, 4> songTracks_;
    std::array<std::unique_ptr<TrackCursor>, 4> trackCursors_;

    SingleInstanceMutex instanceMutex_;
    // Serves later starts of the program while this one holds the instance.
    std::unique_ptr<MainFrameHandOverSink> handOverSink_;
    std::unique_ptr<HandOverReceiver> handOverReceiver_;
    std::unique_ptr<IdleTaskList> idleTasks_;
    std::unique_ptr<CWaveOperationController> audioController_;
    std::unique_ptr<CFileUseRegistry> fileUseRegistry_;
    std::unique_ptr<CAudioFileMemoryCache> memoryCache_;
    std::unique_ptr<EffectPanelBitmaps> effectPanelBitmaps_;
    std::unique_ptr<CVSTFXMenu> effectsMenu_;
    std::unique_ptr<ImportProgressDisplays> importDisplays_;
    std::unique_ptr<OperationProgressDisplay> operationProgress_;
    UINT timerPeriod_ = 0; // raised at start-up, 0 while not
    RECT frameNormalRect_{};
    bool frameNormalRectKnown_ = false;
};

// The application object, or null outside the program (and between tests).
CQVTMDIApp* GetQvtApp();
// The application's audio controller; null without the application.
CWaveOperationController* AppAudioController();
