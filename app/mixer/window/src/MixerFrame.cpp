#include "mixerwindow/MixerFrame.h"

#include "mixer/HostMixerState.h"
#include "mixerwindow/ChainSaveDialog.h"
#include "mixerwindow/FxChainFolder.h"
#include "mixerwindow/MixerFreeze.h"

#include "document/AutomationPlayer.h"
#include "editor/MixerStateLink.h"
#include "editorwindow/WaveEditorFrame.h"

#include "pluginhost/PluginHost.h"
#include "shell/AppFolders.h"
#include "shell/IdleTaskList.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

namespace {

CQVTAudioChMixerFrame* TheMixer = nullptr;

IdleTaskList* Idle()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetIdleTaskList() : nullptr;
}

void EmptyRack()
{
    if (PluginHost* host = GetPluginHost())
        for (int i = 0; i < kRackSlots; ++i)
            host->LoadSlotPlugin("None", "", 44100, i, 0);
}

} // namespace

CQVTAudioChMixerFrame::~CQVTAudioChMixerFrame()
{
    if (TheMixer == this)
        TheMixer = nullptr;
}

BOOL CQVTAudioChMixerFrame::Create(CWnd* owner, LPCSTR, LPCSTR title, DWORD style, const RECT& rect)
{
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, title, style, rect, owner, 0);
}

int CQVTAudioChMixerFrame::OnCreateFrame()
{
    CRect client;
    GetClientRect(&client);
    if (!client_.CreateClient(this, client))
        return -1;
    // The frame around the strips is whatever the caption and borders take:
    // measured once the frame has a size of its own.
    const CSize extent = client_.StripsExtent();
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - extent.cx) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - extent.cy) / 2;
    SetWindowPos(nullptr, x, y, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect outer;
    GetWindowRect(&outer);
    GetClientRect(&client);
    SetWindowPos(nullptr, x, y, extent.cx + outer.Width() - client.Width(), extent.cy + outer.Height() - client.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&client);
    client_.MoveWindow(&client, TRUE);
    TheMixer = this;
    if (IdleTaskList* idle = Idle())
        idle->AddFunction(&IdleTask);

    InitAppFolders();
    chainPopup_.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, WS_POPUP | WS_CLIPCHILDREN, FALSE, TRUE);
    SetChainFolder(PrepareFxChainFolder(DocumentsFolder()));
    return 0;
}

void CQVTAudioChMixerFrame::SetChainFolder(const std::string& folder)
{
    watcher_.Stop();
    chainFolder_ = folder;
    RebuildChainList();
    watcher_.Start(chainFolder_, m_hWnd, WM_QA_CHAIN_FOLDER_CHANGED);
}

void CQVTAudioChMixerFrame::IdleTask()
{
    if (!TheMixer || !TheMixer->client_.GetSafeHwnd())
        return;
    TheMixer->client_.SyncStripsFromState();
    if (PluginHost* host = GetPluginHost())
        host->IdlePlugins();
    // A hidden mixer shows no slot or meter; its next idle pass once shown catches up.
    if (TheMixer->IsWindowVisible()) {
        TheMixer->client_.RefreshSlots();
        TheMixer->client_.RefreshMeters();
    }
}

void CQVTAudioChMixerFrame::ApplyChainData(const void* data, int length, DWORD rate)
{
    HostMixerState* state = GetHostMixerState();
    if (!state)
        return;
    state->ApplyState(static_cast<const unsigned char*>(data), data ? length : 0, rate);
    chainName_ = state->ChainName();
    chainIndex_ = -1;
    for (std::size_t i = 0; i < chainList_.size(); ++i)
        if (chainList_[i] == chainName_)
            chainIndex_ = static_cast<int>(i);
    if (client_.GetSafeHwnd()) {
        client_.SyncStripsFromState();
        RepaintMixer();
    }
}

void CQVTAudioChMixerFrame::RebuildChainList()
{
    const std::vector<std::string> names = ListFxChainNames(chainFolder_);
    chainList_.assign(names.begin(), names.end());
    if (chainName_.empty())
        return;
    for (std::size_t i = 0; i < chainList_.size(); ++i)
        if (chainList_[i] == chainName_)
            chainIndex_ = static_cast<int>(i);
}

void CQVTAudioChMixerFrame::RepaintMixer()
{
    if (client_.GetSafeHwnd())
        client_.Invalidate(FALSE);
}

void CQVTAudioChMixerFrame::ResetChain()
{
    EmptyRack();
    chainIndex_ = -1;
    chainName_.clear();
    if (HostMixerState* state = GetHostMixerState())
        state->SetChainName("");
    RepaintMixer();
}

BOOL CQVTAudioChMixerFrame::LoadChainByName(const std::string& name, int index)
{
    ParsedFxChain chain;
    const FxChainFileResult result =
        IsSafeChainName(name) ? ReadFxChainFile(FxChainFilePath(chainFolder_, name), &chain)
                              : FxChainFileResult::CannotOpen;
    if (result != FxChainFileResult::Ok) {
        const std::string text = result == FxChainFileResult::NotCompatible
                                     ? std::string("This file is not compatible")
                                     : "The FX chain \"" + name + "\" cannot be read.";
        MessageBox(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    const std::uint32_t rate = editor ? static_cast<std::uint32_t>(editor->GetSampleRate()) : 44100;
    if (PluginHost* host = GetPluginHost())
        LoadRackSlots(*host, chain, rate);
    chainName_ = name;
    chainIndex_ = index;
    if (HostMixerState* state = GetHostMixerState())
        state->SetChainName(name);
    RepaintMixer();
    return TRUE;
}

void CQVTAudioChMixerFrame::ShowChainMenu(CPoint screen)
{
    if (chainList_.empty() || !chainPopup_.GetSafeHwnd())
        return;
    chainPopup_.SetWindowPos(nullptr, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    chainPopup_.ResetTree();
    chainPopup_.InsertPath(0, kChainResetCommand, "Reset", 0, FALSE, kPopupTreeLast);
    for (std::size_t i = 0; i < chainList_.size(); ++i)
        chainPopup_.InsertPath(chainList_[i] == chainName_ ? kPopupTreeSelect : 0,
                               kChainFirstCommand + static_cast<UINT>(i), chainList_[i], 0, FALSE, kPopupTreeLast);
    chainPopup_.FitToContent(TRUE, TRUE);
    chainPopup_.ShowWindow(SW_SHOW);
    chainPopup_.GetTree().SetFocus();
}

void CQVTAudioChMixerFrame::OnChainCommand(UINT command)
{
    if (command == kChainResetCommand) {
        ResetChain();
        return;
    }
    // The index follows the name picked, whatever the list became meanwhile.
    const std::string name = chainPopup_.GetSelectedPath();
    for (std::size_t i = 0; i < chainList_.size(); ++i)
        if (chainList_[i] == name) {
            LoadChainByName(name, static_cast<int>(i));
            return;
        }
}

void CQVTAudioChMixerFrame::SelectPreviousChain()
{
    if (chainList_.empty() || chainIndex_ < 0)
        return;
    if (chainIndex_ == 0) {
        ResetChain();
        return;
    }
    const int index = std::min(chainIndex_, static_cast<int>(chainList_.size())) - 1;
    LoadChainByName(chainList_[static_cast<std::size_t>(index)], index);
}

void CQVTAudioChMixerFrame::SelectNextChain()
{
    if (chainList_.empty() || chainIndex_ >= static_cast<int>(chainList_.size()) - 1)
        return;
    const int index = chainIndex_ + 1;
    LoadChainByName(chainList_[static_cast<std::size_t>(index)], index);
}

BOOL CQVTAudioChMixerFrame::SaveChainNamed(const std::string& name)
{
    if (!IsSafeChainName(name)) {
        MessageBox("A chain name cannot contain \"/\", \"\\\" or be \"..\".", nullptr, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    PluginHost* host = GetPluginHost();
    const FxChainSlots slots = host ? CaptureRackSlots(*host) : FxChainSlots{};
    if (WriteFxChainFile(FxChainFilePath(chainFolder_, name), slots) != FxChainFileResult::Ok) {
        MessageBox("Write failed.", nullptr, MB_OK);
        return FALSE;
    }
    chainName_ = name;
    if (HostMixerState* state = GetHostMixerState())
        state->SetChainName(name);
    RebuildChainList();
    RepaintMixer();
    return TRUE;
}

void CQVTAudioChMixerFrame::SaveChainAs()
{
    CQVTFXChainSaveDialog dialog(this, chainFolder_, chainList_);
    if (dialog.DoModal() == IDOK && !dialog.EnteredName().empty())
        SaveChainNamed(dialog.EnteredName());
    RepaintMixer();
}

void CQVTAudioChMixerFrame::RunFreeze()
{
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    if (!editor || editor->Model().Document().GetLength() <= 0 || IsPlayerBusy())
        return;
    CQVTFreezeSettingDialog dialog(&client_);
    if (dialog.DoModal() != IDOK)
        return;
    FreezeWith(CQVTFreezeSettingDialog::ApplyEffects());
}

void CQVTAudioChMixerFrame::FreezeWith(bool applyEffects)
{
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    CWaveOperationController* controller = AppAudioController();
    CQVTAudioMixerUnit* output = client_.Strip(0);
    if (!editor || !controller || !output)
        return;
    const bool volumePan = output->GetSwitchState(kReadId) != 0;
    std::string error;
    const HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const FreezeResult result = FreezeDocument(*editor, *controller, applyEffects, volumePan, &error);
    ::SetCursor(cursor);
    if (result == FreezeResult::Failed)
        MessageBox(error.c_str(), nullptr, MB_OK | MB_ICONERROR);
    if (result != FreezeResult::Frozen)
        return;
    if (volumePan) {
        CClientDC dc(&client_);
        output->SetControlValue(kFaderId, 1.0f, &dc);
        output->SetControlValue(kPanId, 0.5f, &dc);
        client_.StripValuesChanged();
    }
    // The undo record kept the chain as it was; the document now keeps it frozen.
    CaptureMixerState(editor->Model());
    if (volumePan && GetAutomationPlayer().IsReadEnabled()) {
        CAutomationTrack& track = editor->Model().Automation();
        AutomationEditGuard guard(&track);
        track.Clear();
    }
    editor->AttachDocumentToViews(FALSE);
    editor->RepaintViews();
    RepaintMixer();
}

LRESULT CQVTAudioChMixerFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrameWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreateFrame();
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            if (CQVTMDIFrame* frame = GetMainFrame())
                frame->ShowMixer(FALSE);
            else
                ShowWindow(SW_HIDE);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (CQVTMDIFrame* frame = GetMainFrame())
            frame->ShowMixer(FALSE);
        else
            ShowWindow(SW_HIDE);
        return 0;
    case WM_QA_CHAIN_FOLDER_CHANGED:
        RebuildChainList();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) >= kChainResetCommand && LOWORD(wParam) <= 10000 && lParam == 0) {
            OnChainCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_DESTROY:
        if (IdleTaskList* idle = Idle())
            idle->RemoveFunction(&IdleTask);
        watcher_.Stop();
        if (chainPopup_.GetSafeHwnd())
            chainPopup_.DestroyWindow();
        if (TheMixer == this)
            TheMixer = nullptr;
        break;
    default:
        break;
    }
    return CQVTAudioChMixer60::WindowProc(message, wParam, lParam);
}

void RegisterMixerWindow()
{
    SetMixerWindowMaker([]() -> CQVTAudioChMixer60* { return new CQVTAudioChMixerFrame; });
}
