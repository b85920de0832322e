// The application object's life outside start-up and shutdown: construction,
// the fonts, the idle loop, input monitoring and the work folder.
#include "shellui/AppObject.h"

#include "AppWorkFolderPrompt.h"
#include "shellui/FrameHandOver.h"
#include "shellui/ShortcutTables.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "shellui/EffectPanelBitmaps.h"
#include "playback/FileUseRegistry.h"
#include "shellui/PluginHost.h"
#include "midi/CopyPasteContainers.h"
#include "midi/MidiPlayerState.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"
#include "midi/SongServices.h"
#include "playback/WaveOperationController.h"

#include "document/ImportFileFilters.h"
#include "document/ImportProgress.h"
#include "playback/OperationProgressDisplay.h"
#include "playback/AudioFileMemoryCache.h"
#include "shell/CommandUpdatePacer.h"
#include "shell/HandOver.h"
#include "shell/IdleTaskList.h"
#include "shell/WorkFolder.h"
#include "shell/WorkFolderCheck.h"
#include "win32/timeapi.h"
#include "winui/Resources.h"

#include "resource_shell_dialogs.h"

namespace {

CQVTMDIApp* qvtApp = nullptr;

// Beside the frame's own timers (301, 303).
constexpr UINT_PTR kCommandUpdateTimer = 305;

// The process has one application object.
CommandUpdatePacer commandUpdates;

// A tick once the period is over wakes the loop for the pass put off, should
// nothing else arrive by then.
void OweCommandUpdate(CWnd* frame)
{
    if (!frame || !::IsWindow(frame->m_hWnd))
        return;
    ::SetTimer(frame->m_hWnd, kCommandUpdateTimer, commandUpdates.PeriodMs(),
               [](HWND window, UINT, UINT_PTR id, DWORD) { ::KillTimer(window, id); });
}

// Face names are kept to 32 characters, as their buffers held them.
std::string FaceName(UINT id)
{
    std::string face = winui::LoadResourceString(id);
    if (face.size() > 31)
        face.resize(31);
    return face;
}

struct FontSpec {
    AppFont index;
    int pixels; // 0: the point font
    int weight;
    BYTE charset;
    bool alternateFace;
    const char* fixedFace; // null: a UI face
};

// In the order they are made.
constexpr FontSpec kFonts[] = {
    {UiFont12, 12, FW_NORMAL, SHIFTJIS_CHARSET, false, nullptr},
    {UiFont12Alt, 12, FW_NORMAL, SHIFTJIS_CHARSET, true, nullptr},
    {UiFont10, 10, FW_NORMAL, SHIFTJIS_CHARSET, false, nullptr},
    {UiFont12Bold, 12, FW_BOLD, SHIFTJIS_CHARSET, false, nullptr},
    {UiFont11, 11, FW_NORMAL, SHIFTJIS_CHARSET, false, nullptr},
    {VerdanaFont9, 9, FW_NORMAL, DEFAULT_CHARSET, false, "Verdana"},
    {UiPointFont, 0, FW_NORMAL, DEFAULT_CHARSET, false, nullptr},
    {UiFont16BoldAlt, 16, FW_BOLD, SHIFTJIS_CHARSET, true, nullptr},
    {ArialFont9, 9, FW_NORMAL, DEFAULT_CHARSET, false, "Arial"},
};


} // namespace

BEGIN_MESSAGE_MAP(CQVTMDIApp, CWinApp)
ON_UPDATE_COMMAND_UI(kRecentFileFirstCommand, &CQVTMDIApp::OnUpdateRecentFileMenu)
ON_COMMAND_EX_RANGE(kRecentFileFirstCommand, kRecentFileLastCommand, &CQVTMDIApp::OnOpenRecentFile)
ON_COMMAND(kAppExitCommand, &CQVTMDIApp::OnAppExit)
END_MESSAGE_MAP()

CQVTMDIApp* GetQvtApp()
{
    return qvtApp;
}

CWaveOperationController* AppAudioController()
{
    return qvtApp ? qvtApp->GetAudioController() : nullptr;
}

CQVTMDIApp::CQVTMDIApp()
{
    qvtApp = this;
    // Libraries are found by the loader's own rules: there is no current-folder
    // search to turn off here.
    uiFaceNameAlt_ = FaceName(IDS_UI_FACE_ALT);
    uiFaceName_ = FaceName(IDS_UI_FACE);
    japaneseUi_ = GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    SelectShortcutLanguage(japaneseUi_ != FALSE);
    InitOpenFileFilter(japaneseUi_ != FALSE);
    InitExportFileFilter(japaneseUi_ != FALSE);
    // The first song keeps per-track settings records, the second does not.
    songContainer_ = std::make_unique<SongContainer>(true);
    secondSongContainer_ = std::make_unique<SongContainer>(false);
    trackContainers_ = std::make_unique<CCPTrackContainers>();
    for (std::size_t i = 0; i < songTracks_.size(); ++i) {
        songTracks_[i] = std::make_unique<SongTrack>(100, 12, 100, nullptr, -1);
        trackCursors_[i] = std::make_unique<TrackCursor>(songTracks_[i].get());
    }
    SetSongContainers(songContainer_.get(), secondSongContainer_.get());
    RegisterSongServices();
    // A track cleared while audio is busy keeps the song's selection.
    SetAudioBusyQuery([] { return IsAudioBusy(AppAudioController()) || TheMidiPlayerState().songRecording; });
    CreateFonts();
}

CQVTMDIApp::~CQVTMDIApp()
{
    for (auto& font : fonts_)
        font.reset();
    DestroyAsioDeviceEngine();
    UnregisterSongServices();
    SetAudioBusyQuery(nullptr);
    SetSongContainers(nullptr, nullptr);
    trackCursors_ = {};
    songContainer_.reset();
    secondSongContainer_.reset();
    trackContainers_.reset();
    idleTasks_.reset();
    if (AppAudioFileMemoryCache() == memoryCache_.get())
        SetAppAudioFileMemoryCache(nullptr);
    audioController_.reset();
    fileUseRegistry_.reset();
    memoryCache_.reset();
    effectPanelBitmaps_.reset();
    for (std::size_t i = 0; i < songTracks_.size(); ++i) {
        trackCursors_[i].reset();
        songTracks_[i].reset();
    }
    if (qvtApp == this)
        qvtApp = nullptr;
}

void CQVTMDIApp::CreateFonts()
{
    for (const FontSpec& entry : kFonts) {
        auto font = std::make_unique<CFont>();
        const char* face =
            entry.fixedFace ? entry.fixedFace : (entry.alternateFace ? uiFaceNameAlt_.c_str() : uiFaceName_.c_str());
        const BOOL made = entry.pixels == 0
                              ? font->CreatePointFont(90, face)
                              : font->CreateFont(-entry.pixels, 0, 0, 0, entry.weight, FALSE, FALSE, FALSE, entry.charset,
                                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                 DEFAULT_PITCH | FF_DONTCARE, face);
        if (made)
            fonts_[entry.index] = std::move(font);
    }
}

CFont* CQVTMDIApp::GetFont(int index)
{
    if (index < 0 || index >= kAppFontCount)
        return nullptr;
    return fonts_[static_cast<std::size_t>(index)].get();
}

BOOL CQVTMDIApp::OnIdle(LONG lCount)
{
    NoteFrameNormalRect();
    BOOL base = lCount < 1;
    const bool wasOwed = commandUpdates.Owed();
    if (lCount > 0 || commandUpdates.Due(timeGetTime(), GetMessageTime()))
        base = CWinApp::OnIdle(lCount);
    else if (!wasOwed)
        OweCommandUpdate(m_pMainWnd);
    return RunIdleTasks(1, lCount, base);
}

BOOL CQVTMDIApp::RunIdleTasks(UINT budgetMs, LONG idleCount, BOOL baseResult)
{
    if (!idleTasks_)
        return baseResult;
    return idleTasks_->Run(budgetMs, idleCount, baseResult);
}

int CQVTMDIApp::StopInputMonitor()
{
    return audioController_ ? audioController_->StopInputOperation(FALSE) : 0;
}

void CQVTMDIApp::StartInputMonitor()
{
    if (audioController_)
        audioController_->SetMonitoring(TRUE, 0, 0);
}

void CQVTMDIApp::OnAppExit()
{
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CQVTMDIApp::GetWorkFolder(LPSTR buffer, DWORD size) const
{
    AppWorkFolder().Get(buffer, size);
}

DWORD CQVTMDIApp::SetWorkFolder(LPSTR path)
{
    return AppWorkFolder().Set(path);
}

void CQVTMDIApp::CheckWorkFolder(LPSTR path, BOOL offerRetry)
{
    AppWorkFolderPrompt prompt;
    ::CheckWorkFolder(AppWorkFolder(), path, offerRetry != FALSE, prompt);
}
