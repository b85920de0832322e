// The start-up: the first instance's services, the main frame and the files
// of the command line. The system's COM, OLE and common-control set-up has
// no counterpart here, so those steps are not taken.
#include "shellui/AppObject.h"

#include "AppHandOver.h"
#include "AppImportDisplays.h"
#include "AppInterruptedSaves.h"
#include "AppOperationProgress.h"
#include "shellui/DialogColours.h"
#include "shellui/MainFrame.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "shellui/AudioDeviceCheck.h"
#include "shellui/EffectPanelBitmaps.h"
#include "playback/FileUseRegistry.h"
#include "shellui/PluginHost.h"
#include "shellui/TouchInput.h"
#include "playback/WaveOperationController.h"

#include "VxWaveCore/FormatRecord.h"
#include "document/CodecMessages.h"
#include "document/ImportProgress.h"
#include "document/WaveDocument.h"
#include "playback/AudioFileMemoryCache.h"
#include "shell/CommandLine.h"
#include "shell/DiskMargin.h"
#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shell/SystemProbes.h"
#include "shell/WorkFolder.h"
#include "editor/StaleSaveCopies.h"
#include "win32/timeapi.h"


namespace {

constexpr UINT kMainFrameResource = 128;

// The class library's own switches (printing, registration) mean nothing
// here, so its parser takes no action; the file paths come back as a list.
struct AppCommandLineInfo {
    void ParseParam(const char*, BOOL, BOOL) {}
};

} // namespace

BOOL CQVTMDIApp::InitInstance()
{
    SetRegistryKey("Brannox");
    UseWindowsDialogColor = ReadUseWindowsDialogColor();

    AppCommandLineInfo commandLine;
    commandLinePaths_.clear();
    ParseCommandLineArgs(m_argc, m_argv, commandLine, commandLinePaths_);

    if (AcquireSingleInstanceMutex(instanceMutex_, kInstanceMutexName)) {
        HandOverToRunningInstance(commandLinePaths_);
        return FALSE;
    }

    // Saves a killed run left half-done are finished before any file opens;
    // then the temporary copies such runs left go.
    const std::vector<MendedSave> mendedSaves = MendInterruptedSaves(SaveCopyRecordsFolder());
    RemoveCopiesOfEndedRuns(SaveCopyRecordsFolder());
    startup_ = ReadStartupSettings(japaneseUi_ != FALSE);
    LoadStdProfileSettings(kRecentFileCount);
    CreateAsioDeviceEngine();

    idleTasks_ = std::make_unique<IdleTaskList>();
    audioController_ = std::make_unique<CWaveOperationController>();
    fileUseRegistry_ = std::make_unique<CFileUseRegistry>();
    memoryCache_ = std::make_unique<CAudioFileMemoryCache>();
    memoryCache_->SetFormat(nullptr, CQVTWAVEFORMATEX(2, 44100, 16, 0));
    SetAppAudioFileMemoryCache(memoryCache_.get());
    auto* frame = new CQVTMDIFrame;
    effectPanelBitmaps_ = std::make_unique<EffectPanelBitmaps>();
    m_pMainWnd = frame;

    char workFolder[MAX_PATH] = {};
    ReadStringSetting("Settings", "WaveTempFilePath", "", workFolder, MAX_PATH, kSettingsFileName, TRUE);
    CheckWorkFolder(workFolder, TRUE);
    InitDiskMargin(AppWorkFolder());
    // What the document layer needs before the first file opens.
    SetEditableSizeLimit(WorkDriveMaxFileSize());
    InstallCodecMessageBoxes();
    importDisplays_ = MakeAppImportDisplays();
    SetImportProgressDisplays(importDisplays_.get());
    operationProgress_ = MakeAppOperationProgress();
    SetOperationProgressDisplay(operationProgress_.get());

    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // A frame whose window came and went has deleted itself and left the
        // main window; one that never got a window is still ours.
        if (m_pMainWnd == frame)
            delete frame;
        m_pMainWnd = nullptr;
        return FALSE;
    }

    m_nCmdShow = SW_SHOWMAXIMIZED;
    RestoreFramePlacement(frame);
    frame->ShowWindow(m_nCmdShow);
    frame->RefreshTitleAndShortcuts();
    frame->UpdateWindow();
    TellInterruptedSaves(mendedSaves);
    StartHandOverReceiver(frame);

    // The base layer's timers have no resolution to raise; the call stays
    // paired with the one at exit.
    if (timeBeginPeriod(1) == TIMERR_NOERROR)
        timerPeriod_ = 1;

    InitAudioDevices();
    frame->UpdateTitle(); // the caption names the devices the check may have chosen
    CreatePluginHost();
    effectsMenu_ = std::make_unique<CVSTFXMenu>();
    effectsMenu_->Build();
    ProbeVisualTheme();
    // Before the files open, so that their editors take touch as later ones do.
    ProbeTouchInput();
    OpenCommandLineFiles();
    menusRightAligned_ = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    return CWinApp::InitInstance();
}
