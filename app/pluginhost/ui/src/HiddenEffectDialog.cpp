#include "pluginhostui/HiddenEffectDialog.h"

#include "playback/OperationRequest.h"
#include "pluginhost/HostCallbacks.h"
#include "pluginhost/PluginHost.h"

#include <atomic>
#include <cstdio>

BEGIN_MESSAGE_MAP(CQVVSTFXEDitorDlgHide, CWnd)
ON_WM_CREATE()
ON_MESSAGE(CQVVSTFXEDitorDlgHide::kSwitchMessage, &CQVVSTFXEDitorDlgHide::OnSwitchMessage)
ON_MESSAGE(CQVVSTFXEDitorDlgHide::kCloseMessage, &CQVVSTFXEDitorDlgHide::OnCloseMessage)
ON_MESSAGE(kWaveOperationEndMessage, &CQVVSTFXEDitorDlgHide::OnOperationEnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CQVVSTFXEDitorDlgHide* Active = nullptr;
// What the bridge's threads may read: the window to post to, the instance
// it edits, and whether the preview runs. Written on the UI thread.
std::atomic<HWND> ActiveWindow{nullptr};
std::atomic<const PluginInstance*> ActiveInstance{nullptr};
std::atomic<bool> ActivePreviewing{false};

LPCSTR HiddenClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   ::GetSysColorBrush(COLOR_BTNFACE));
    return name;
}

void Forget(const CQVVSTFXEDitorDlgHide* dialog)
{
    if (Active != dialog)
        return;
    Active = nullptr;
    ActiveWindow = nullptr;
    ActiveInstance = nullptr;
    ActivePreviewing = false;
}

} // namespace

CQVVSTFXEDitorDlgHide* ActiveHiddenEffectDialog()
{
    return Active;
}

CQVVSTFXEDitorDlgHide::CQVVSTFXEDitorDlgHide(EffectDialogOwner* owner, PluginSlot* slot, std::string pluginName,
                                             const EffectRange& range)
    : owner_(owner), slot_(slot), pluginName_(std::move(pluginName)), range_(range)
{
}

PluginInstance* CQVVSTFXEDitorDlgHide::Instance() const
{
    return slot_ && slot_->Loaded() ? slot_->instance.get() : nullptr;
}

bool CQVVSTFXEDitorDlgHide::EditsInstance(const PluginInstance* instance) const
{
    return instance && Instance() == instance;
}

BOOL CQVVSTFXEDitorDlgHide::CreateHidden(CWnd* mainFrame)
{
    mainFrame_ = mainFrame;
    if (!CreateEx(0, HiddenClass(), pluginName_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0),
                  mainFrame, 0))
        return FALSE;
    ShowWindow(SW_HIDE);
    PluginInstance* instance = Instance();
    if (!instance)
        return TRUE;
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", pluginName_.c_str());
    instance->Dispatch(effEditOpen, 0, 0, name);
    instance->editorOpen = 1;
    PlaceBridgeFrame();
    return TRUE;
}

int CQVVSTFXEDitorDlgHide::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ShowWindow(SW_HIDE);
    // The effect editing is modal, though its window is the bridge's.
    if (mainFrame_ && mainFrame_->m_hWnd)
        mainFrame_->EnableWindow(FALSE);
    return 0;
}

// The bridge's editor frame, centred over the main frame.
void CQVVSTFXEDitorDlgHide::PlaceBridgeFrame()
{
    PluginInstance* instance = Instance();
    if (!instance || !mainFrame_ || !mainFrame_->m_hWnd)
        return;
    CRect main;
    mainFrame_->GetWindowRect(&main);
    const int cx = main.left + main.Width() / 2;
    const int cy = main.top + main.Height() / 2;
    ERect frame{};
    instance->Dispatch(effVendorSpecific, kGetFrameRect, 0, &frame);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    frame.left = static_cast<int16_t>(cx - w / 2);
    frame.right = static_cast<int16_t>(frame.left + w);
    frame.top = static_cast<int16_t>(cy - h / 2);
    frame.bottom = static_cast<int16_t>(frame.top + h);
    instance->Dispatch(effVendorSpecific, kSetFrameRect, 0, &frame);
}

void CQVVSTFXEDitorDlgHide::PublishPreviewing()
{
    if (Active == this)
        ActivePreviewing = Previewing();
}

// The cursor timer runs as the visible dialog's, though nothing here follows it.
void CQVVSTFXEDitorDlgHide::TogglePreview()
{
    if (!owner_)
        return;
    if (Previewing())
        previewRun_.Stop(*owner_, *this);
    else
        previewRun_.Start(*owner_, *this, range_);
    PublishPreviewing();
}

void CQVVSTFXEDitorDlgHide::StopPreview()
{
    if (!owner_)
        return;
    previewRun_.Stop(*owner_, *this);
    PublishPreviewing();
}

LRESULT CQVVSTFXEDitorDlgHide::OnOperationEnd(WPARAM wParam, LPARAM)
{
    if (!owner_ || wParam != kEndOfOutput)
        return 0;
    previewRun_.Finish(*owner_, *this);
    PublishPreviewing();
    return 0;
}

void CQVVSTFXEDitorDlgHide::ApplyToDocument()
{
    if (!owner_ || Previewing())
        return;
    std::string name = slot_ ? slot_->GetName() : pluginName_;
    if (name.empty())
        name = pluginName_;
    const int result = ApplyEffectWithProgress(*owner_, mainFrame_, range_, name);
    // The wait dialog gave the main frame back; the editing is still modal.
    if (mainFrame_ && mainFrame_->m_hWnd)
        mainFrame_->EnableWindow(FALSE);
    if (result != 1)
        return;
    if (PluginInstance* instance = Instance())
        instance->Reset();
    DestroyWindow();
}

LRESULT CQVVSTFXEDitorDlgHide::OnSwitchMessage(WPARAM, LPARAM lParam)
{
    if (!owner_)
        return 0;
    if (lParam == 1)
        ApplyToDocument();
    else
        TogglePreview();
    return 0;
}

LRESULT CQVVSTFXEDitorDlgHide::OnCloseMessage(WPARAM, LPARAM)
{
    if (Previewing())
        StopPreview();
    if (PluginInstance* instance = Instance())
        instance->Dispatch(effVendorSpecific, kFrameClosing, 0, nullptr);
    DestroyWindow();
    return 0;
}

void CQVVSTFXEDitorDlgHide::CloseForHost()
{
    unloadOnDestroy_ = false;
    DestroyWindow();
}

void CQVVSTFXEDitorDlgHide::OnDestroy()
{
    if (mainFrame_ && mainFrame_->m_hWnd)
        mainFrame_->EnableWindow(TRUE);
    CWnd::OnDestroy();
}

// Its end empties the preview slot: the bridged plug-in goes with it.
void CQVVSTFXEDitorDlgHide::PostNcDestroy()
{
    Forget(this);
    if (Previewing())
        StopPreview();
    if (PluginInstance* instance = Instance())
        instance->editorOpen = 0;
    if (unloadOnDestroy_)
        if (PluginHost* host = GetPluginHost())
            host->LoadPreviewPlugin("None", "None", 44100);
    delete this;
}

CQVVSTFXEDitorDlgHide* OpenHiddenEffectDialog(EffectDialogOwner* owner, const EffectRange& range)
{
    PluginHost* host = GetPluginHost();
    if (!host || Active)
        return nullptr;
    PluginSlot& slot = host->GetSlot(kPreviewSlot);
    if (!slot.Loaded() || !slot.instance->bridged() || slot.instance->editorOpen)
        return nullptr;
    auto* dialog = new CQVVSTFXEDitorDlgHide(owner, &slot, slot.instance->listName, range);
    // Known before the editor opens: the bridge may ask at once.
    Active = dialog;
    ActiveInstance = slot.instance.get();
    if (!dialog->CreateHidden(AfxGetMainWnd())) {
        Forget(dialog);
        delete dialog;
        return nullptr;
    }
    ActiveWindow = dialog->m_hWnd;
    return dialog;
}

intptr_t HiddenEffectDialogRequest(const PluginInstance* instance, int32_t opcode)
{
    if (!instance || ActiveInstance.load() != instance)
        return 0;
    const HWND window = ActiveWindow.load();
    if (!window)
        return 0;
    switch (opcode) {
    case kBridgePreviewSwitch:
        ::PostMessage(window, CQVVSTFXEDitorDlgHide::kSwitchMessage, 0, 0);
        return 0;
    case kBridgeIsPreviewing:
        return ActivePreviewing.load() ? 1 : 0;
    case kBridgeApplySwitch:
        ::PostMessage(window, CQVVSTFXEDitorDlgHide::kSwitchMessage, 0, 1);
        return 0;
    case kBridgeCloseSwitch:
        ::PostMessage(window, CQVVSTFXEDitorDlgHide::kCloseMessage, 0, 1);
        return 0;
    default:
        return 0;
    }
}

void HiddenEffectDialogEditorClosed(const PluginInstance* instance)
{
    const HWND window = ActiveWindow.load();
    if (instance && window && ActiveInstance.load() == instance)
        ::PostMessage(window, WM_CLOSE, 0, 0);
}
