// The frame's commands of the File, Tool, Settings, Window and Help menus,
// and the enable rules they share.
#include "shellui/MainFrame.h"

#include "shellui/AudioOpenDialog.h"
#include "document/ImportFileFilters.h"
#include "resource_app.h"
#include "resource_frame.h"
#include "resource_options.h"
#include "shell/SettingsStore.h"
#include "shellui/AccelDialog.h"
#include "shellui/AppObject.h"
#include "shellui/ColourSettings.h"
#include "shellui/HelpTopics.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/OptionsSheet.h"
#include "shellui/PerformanceWnd.h"
#include "shellui/ShellErrorText.h"
#include "shellui/SplashAndAbout.h"
#include "shellui/AudioDeviceCheck.h"
#include "shellui/MemInfoDialog.h"
#include "playbackdevices/DeviceSettings.h"
#include "shellui/FrameDialogs.h"
#include "shellui/WavePortCapsDialog.h"
#include "shellui/WavePortSetting.h"
#include "shellui/TransportPanel.h"
#include "shellui/WaveEditor.h"
#include "playback/AudioFileMemoryCache.h"
#include "winui/ShellApi.h"


#include <string>
#include <vector>

namespace {

constexpr DWORD kOpenNameBufferSize = 16384;

} // namespace

void CQVTMDIFrame::OnUpdateWhenAudioIdle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsPlayerBusy());
}

void CQVTMDIFrame::OnUpdateNever(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CQVTMDIFrame::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CQVTMDIFrame::OnUpdateAppExit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanQuitNow());
}

void CQVTMDIFrame::OnFileNew()
{
    OpenWaveEditor(nullptr, FALSE, 0, nullptr);
}

void CQVTMDIFrame::OnFileOpen()
{
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, GetOpenFileFilter(),
                         this);
    dialog.SetPreviewOutput(GetOutputDeviceId(), AppAudioController());
    dialog.m_ofn.lpstrInitialDir = GetWaveFileFolderPath();
    dialog.m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    std::vector<char> names(kOpenNameBufferSize, '\0');
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kOpenNameBufferSize;
    if (dialog.DoModal() != IDOK)
        return;
    for (POSITION position = dialog.GetStartPosition(); position != nullptr;) {
        const CString path = dialog.GetNextPathName(position);
        if (!PathFitsOrTell(path.GetString()))
            continue;
        const int result = OpenFile(path.GetString(), TRUE);
        if (result == 0)
            ShowOpenFailed(path.GetString());
        else if (result == -1)
            break;
    }
}

void CQVTMDIFrame::OnUpdateFileClose(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetActiveWaveEditor() != nullptr);
}

void CQVTMDIFrame::OnFileClose()
{
    if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
        editor->SendMessage(WM_CLOSE);
}

CQVTCDWriteWnd* CQVTMDIFrame::OpenPlaylistWindow()
{
    CString title;
    if (!title.LoadString(IDS_PLAYLIST_TITLE)) {
        ShowMessageBox(this, IDS_EDITOR_OPEN_FAILED, 0, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CQVTCDWriteWnd* playlist = MakePlaylistWindow();
    if (!playlist->CreateWithDrive(this, title.Left(63).GetString())) {
        if (playlist->m_hWnd == nullptr)
            delete playlist;
        return nullptr;
    }
    m_pPlaylist = playlist;
    return playlist;
}

void CQVTMDIFrame::OnToolPlaylist()
{
    if (m_pPlaylist == nullptr) {
        OpenPlaylistWindow();
        return;
    }
    BOOL maximised = FALSE;
    MDIGetActive(&maximised);
    m_pPlaylist->BringWindowToTop();
    m_pPlaylist->ShowWindow(maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    MDIActivate(m_pPlaylist);
}

void CQVTMDIFrame::OnUpdateToolCdImport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsCdImportBuilt() && m_pPlaylist == nullptr && !IsPlayerBusy());
}

// The commands of subsystems not built yet are greyed rather than silent.
void CQVTMDIFrame::OnUpdateToolPlaylist(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CQVTCDWriteWnd::IsBuilt() && !IsPlayerBusy());
}

void CQVTMDIFrame::OnUpdateToolBatch(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsBatchProcessBuilt() && !IsPlayerBusy());
}

void CQVTMDIFrame::OnUpdateSettingsPlugins(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPluginSettingsBuilt() && !IsPlayerBusy());
}

void CQVTMDIFrame::OnToolCdImport()
{
    if (IsPlayerBusy())
        return;
    RunCdImport(this);
}

void CQVTMDIFrame::OnUpdateToolPodImport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPodImportBuilt() && !IsPlayerBusy());
}

void CQVTMDIFrame::OnToolPodImport()
{
    if (IsPlayerBusy())
        return;
    std::vector<std::string> files;
    if (RunPodImport(this, &files) != IDOK)
        return;
    for (const std::string& file : files)
        OpenWaveEditor(file.c_str(), TRUE, 0, nullptr);
}

void CQVTMDIFrame::OnToolBatch()
{
    RunBatchProcess(this);
}

void CQVTMDIFrame::OnSettingsDevices()
{
    CQVTWavePortSetting(this).DoModal();
    InitAudioDevices();
}

void CQVTMDIFrame::OnSettingsDeviceInfo()
{
    CQVTWavePortCapsDlg(this).DoModal();
}

void CQVTMDIFrame::OnSettingsColours()
{
    if (ColorSettingsOpen == 1)
        return;
    auto* dialog = new CColorSettingDialog(this);
    if (dialog->m_hWnd == nullptr)
        delete dialog;
}

void CQVTMDIFrame::OnSettingsShortcuts()
{
    RunShortcutSettingsDialog(this);
}

void CQVTMDIFrame::ReloadShortcutKeys()
{
    ReloadFrameShortcuts();
    for (HWND h : UnownedChildrenBottomUp()) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (auto* child = dynamic_cast<CQVTMDIChildWindow*>(wnd))
            child->RebuildAccelerators();
        if (CQVTWaveEditMan* editor = AsWaveEditor(wnd))
            editor->LoadRewindForwardKeys();
    }
    DrawMenuBar();
}

void CQVTMDIFrame::OnSettingsOptions()
{
    CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION, this);
    sheet.DoModal();
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->UpdatePlayOptionSwitches();
}

void CQVTMDIFrame::OnSettingsPlugins()
{
    RunPluginSettings(this);
}

void CQVTMDIFrame::OnUpdateWindowCloseAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CQVTMDIFrame::OnWindowCloseAll()
{
    CloseAllChildren();
}

void CQVTMDIFrame::OnUpdateHelpPerformance(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsPerformanceMonitorOpen());
}

void CQVTMDIFrame::OnHelpPerformance()
{
    ShowPerformanceMonitor();
}

void CQVTMDIFrame::OnHelpMemory()
{
    AudioFileCacheUsage usage;
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetMemoryCache())
        app->GetMemoryCache()->GetUsage(&usage);
    CQVTMemInfoDialog(this, usage.withImage.count, usage.withImage.bytes, usage.withoutImage.count,
                      usage.withoutImage.bytes)
        .DoModal();
}

void CQVTMDIFrame::OnHelpManual()
{
    // One manual serves both languages and every help command.
    ShowProgramManual(this);
}

void CQVTMDIFrame::OnHelpCommand(UINT)
{
    OnHelpManual();
}

void CQVTMDIFrame::OnHelpAbout()
{
    CQVTAboutDialog(this).DoModal();
}

void CQVTMDIFrame::OnToggleSelectStartPlay()
{
    StartupSettings& settings = OptionsStartupSettings();
    settings.SelectStartPlay = settings.SelectStartPlay ? 0 : 1;
    WriteIntSetting("Settings", "SelectStartPlay", settings.SelectStartPlay, kSettingsFileName, TRUE);
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->UpdatePlayOptionSwitches();
}

void CQVTMDIFrame::OnUpdateStopAndReturn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPlayerBusy() && !(m_transportPanel && m_transportPanel->m_bPreviewPlaying) && !IsRestorationPreviewPlaying());
}

void CQVTMDIFrame::OnStopAndReturn()
{
    if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
        editor->StopAndReturn();
}
