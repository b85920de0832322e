#include "pluginhostui/EffectDialog.h"

#include "editor/WaveEditorModel.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EffectPreview.h"
#include "pluginhostui/HiddenEffectDialog.h"
#include "resource_pluginhost_ui.h"
#include "shellui/PluginHost.h"
#include "winui/NativeHost.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVVSTFXEDitorDlg, CPluginBarWindow)
ON_WM_CREATE()
ON_WM_TIMER()
ON_COMMAND(CQVVSTFXEDitorDlg::kTogglePreviewCommand, &CQVVSTFXEDitorDlg::OnTogglePreviewCommand)
ON_MESSAGE(kWaveOperationEndMessage, &CQVVSTFXEDitorDlg::OnOperationEnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CQVVSTFXEDitorDlg* Active = nullptr;

const HeaderBarLayout kBarLayout{.barImage = IDB_EFFECT_BAR,
                                 .vst3BarImage = IDB_EFFECT_BAR_VST3,
                                 .nameArea = CRect(27, 7, 164, 23),
                                 .nameAt = CPoint(31, 8),
                                 .renameId = CQVVSTFXEDitorDlg::kRenameId,
                                 .renameCommand = CQVVSTFXEDitorDlg::kRenameCommand,
                                 .bypass = CRect(5, 6, 24, 23),
                                 .previous = CRect(170, 6, 184, 23),
                                 .next = CRect(185, 6, 199, 23),
                                 .presetBrowse = CRect(352, 6, 373, 23),
                                 .presetSave = CRect(376, 6, 397, 23),
                                 .loadBank = CRect(370, 10, 381, 21),
                                 .saveBank = CRect(385, 10, 396, 21),
                                 .loadProgram = CRect(429, 10, 440, 21),
                                 .saveProgram = CRect(444, 10, 455, 21),
                                 // Ten-pixel strips from the bar's plain part.
                                 .stripSource = 199,
                                 .stripWidth = 10,
                                 .defaultWidth = 465};

LPCSTR DialogClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   ::GetSysColorBrush(COLOR_BTNFACE));
    return name;
}

} // namespace

CQVVSTFXEDitorDlg* ActiveEffectDialog()
{
    return Active;
}

CQVVSTFXEDitorDlg::CQVVSTFXEDitorDlg(EffectDialogOwner* owner, PluginSlot* slot, std::string pluginName,
                                     std::int64_t start, std::int64_t end, int channelMode)
    : owner_(owner), slot_(slot), pluginName_(std::move(pluginName)), range_{start, end, channelMode}
{
}

CQVVSTFXEDitorDlg::~CQVVSTFXEDitorDlg()
{
    delete hosted_;
    delete generic_;
}

PluginInstance* CQVVSTFXEDitorDlg::Instance() const
{
    return slot_ && slot_->Loaded() ? slot_->instance.get() : nullptr;
}

BOOL CQVVSTFXEDitorDlg::CreateDialogWindow(CWnd* mainFrame)
{
    if (mainFrame && mainFrame->IsWindowEnabled()) {
        mainFrame->EnableWindow(FALSE);
        disabledOwner_ = mainFrame;
    }
    if (!CreateEx(0, DialogClass(), pluginName_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0),
                  mainFrame, 0)) {
        LeaveModal();
        return FALSE;
    }
    return TRUE;
}

void CQVVSTFXEDitorDlg::LeaveModal()
{
    if (disabledOwner_ && disabledOwner_->m_hWnd)
        disabledOwner_->EnableWindow(TRUE);
    disabledOwner_ = nullptr;
}

CQVTBitmapSwitch2* CQVVSTFXEDitorDlg::Switch(UINT id)
{
    for (CQVTBitmapSwitch2* s : {&preview_, &applySwitch_, &closeSwitch_})
        if (s->m_hWnd && static_cast<UINT>(s->GetDlgCtrlID()) == id)
            return s;
    return bar_.Switch(id);
}

int CQVVSTFXEDitorDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    bar_.Create(this, Instance(), kBarLayout);
    previewOff_.LoadResource(IDB_PREVIEW_OFF);
    previewOn_.LoadResource(IDB_PREVIEW_ON);
    previewDisabled_.LoadResource(IDB_PREVIEW_DISABLED);
    apply_.LoadResource(IDB_EFFECT_APPLY);
    close_.LoadResource(IDB_EFFECT_CLOSE);
    PluginHeaderBar::CreateSwitch(preview_, this, kPreview, CRect(209, 7, 248, 23), &previewOff_, &previewOn_, 0);
    preview_.SetDisabledBitmap(&previewDisabled_);
    PluginHeaderBar::CreateSwitch(applySwitch_, this, kApply, CRect(251, 7, 290, 23), &apply_, &apply_, -1);
    PluginHeaderBar::CreateSwitch(closeSwitch_, this, kClose, CRect(293, 7, 332, 23), &close_, &close_, -1);

    OpenEditor();
    savedDisplayCount_ = -1;
    PluginInstance* instance = Instance();
    if (instance && instance->uniqueId() == kNoPreviewId) {
        AfxMessageBox(IDS_EFFECT_CANNOT_PREVIEW, MB_OK);
        preview_.EnableSwitch(FALSE);
    }
    SetTimer(kIdleTimer, 10, nullptr);
    CString suffix;
    suffix.LoadString(IDS_EFFECT_WAVE_EDITOR);
    SetWindowText((pluginName_ + " " + suffix.GetString()).c_str());
    Active = this;
    initialised_ = TRUE;
    RefreshProgramName();
    return 0;
}

// The plug-in's own editor when it has one and it opens, else the generic one.
void CQVVSTFXEDitorDlg::OpenEditor()
{
    PluginInstance* instance = Instance();
    const bool hasEditor = instance && instance->effect() && (instance->effect()->flags & effFlagsHasEditor) != 0;
    if (hasEditor) {
        hosted_ = new CVstEitorChild;
        hosted_->instance = instance;
        ERect* rect = nullptr;
        if (hosted_->CreateChild(this) && hosted_->NativeParent() != 0) {
            instance->Dispatch(effEditOpen, 0, 0,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(hosted_->NativeParent())));
            winui::InstallLenientXErrorHandler();
            instance->Dispatch(effEditGetRect, 0, 0, &rect);
        }
        if (rect != nullptr) {
            const int w = std::max(rect->right - rect->left, GetBarWidth());
            const int h = rect->bottom - rect->top;
            PlaceFrame(w, h);
            hosted_->SetWindowPos(nullptr, 0, GetBarHeight(), w, h, SWP_NOZORDER);
            hosted_->ShowWindow(SW_SHOW);
            hosted_->BringEditorToTop();
            EditorWindowMap::Register(hosted_->m_hWnd, kPreviewSlot);
            instance->editorOpen = 1;
            return;
        }
        hosted_->instance = nullptr;
        delete hosted_;
        hosted_ = nullptr;
    }
    generic_ = new CVstDefEitorChild(instance);
    generic_->CreateChild(this);
    PlaceFrame(std::max(generic_->GetBackgroundWidth(), GetBarWidth()), generic_->GetBackgroundHeight());
    generic_->SetWindowPos(nullptr, 0, GetBarHeight(), generic_->GetBackgroundWidth(),
                           generic_->GetBackgroundHeight(), SWP_NOZORDER);
    generic_->ShowWindow(SW_SHOW);
    if (instance)
        instance->editorOpen = 1;
}

void CQVVSTFXEDitorDlg::PlaceFrame(int width, int height)
{
    CRect outer, inner;
    GetWindowRect(&outer);
    GetClientRect(&inner);
    const int w = width + outer.Width() - inner.Width();
    const int h = height + GetBarHeight() + outer.Height() - inner.Height();
    CRect main(0, 0, w, h);
    if (CWnd* frame = AfxGetMainWnd())
        frame->GetWindowRect(&main);
    SetWindowPos(nullptr, main.left + main.Width() / 2 - w / 2, main.top + main.Height() / 2 - h / 2, w, h,
                 SWP_NOZORDER);
}

BOOL CQVVSTFXEDitorDlg::ResizeEditor(int width, int height)
{
    if (!initialised_ || !hosted_ || width <= 0 || height <= 0)
        return FALSE;
    CRect outer, inner;
    GetWindowRect(&outer);
    GetClientRect(&inner);
    const int w = std::max(width, GetBarWidth());
    SetWindowPos(nullptr, 0, 0, w + outer.Width() - inner.Width(),
                 height + GetBarHeight() + outer.Height() - inner.Height(), SWP_NOZORDER | SWP_NOMOVE);
    hosted_->SetWindowPos(nullptr, 0, GetBarHeight(), w, height, SWP_NOZORDER);
    return TRUE;
}

void CQVVSTFXEDitorDlg::RefreshProgramName()
{
    if (initialised_ && Instance())
        bar_.ReadProgramName(true);
}

void CQVVSTFXEDitorDlg::OnTimer(UINT_PTR nIDEvent)
{
    PluginInstance* instance = Instance();
    if (instance && instance->displayChangeCount != savedDisplayCount_) {
        RefreshProgramName();
        savedDisplayCount_ = instance->displayChangeCount;
    }
    if (nIDEvent == kCursorTimer && Previewing() && owner_)
        owner_->EffectUpdatePlayCursor();
    if (nIDEvent == kIdleTimer)
        if (PluginHost* host = GetPluginHost())
            host->IdlePlugins();
}

void CQVVSTFXEDitorDlg::OnTogglePreviewCommand()
{
    TogglePreview();
}

void CQVVSTFXEDitorDlg::OnOwnSwitch(UINT id)
{
    PluginInstance* instance = Instance();
    if (!instance)
        return;
    switch (id) {
    case kPreview:
        instance->Reset();
        TogglePreview();
        break;
    case kApply:
        if (!Previewing()) {
            instance->Reset();
            ApplyToDocument();
        }
        break;
    case kClose:
        instance->Reset();
        Close();
        break;
    default:
        break;
    }
}

void CQVVSTFXEDitorDlg::TogglePreview()
{
    if (!owner_)
        return;
    if (Previewing()) {
        StopPreview();
        return;
    }
    if (previewRun_.Start(*owner_, *this, range_))
        preview_.SetCheck(1, FALSE);
}

void CQVVSTFXEDitorDlg::StopPreview()
{
    if (!owner_)
        return;
    previewRun_.Stop(*owner_, *this);
    if (preview_.m_hWnd)
        preview_.SetCheck(0, FALSE);
}

LRESULT CQVVSTFXEDitorDlg::OnOperationEnd(WPARAM wParam, LPARAM)
{
    if (!owner_ || wParam != kEndOfOutput)
        return 0;
    previewRun_.Finish(*owner_, *this);
    preview_.SetCheck(0, FALSE);
    return 0;
}

void CQVVSTFXEDitorDlg::ApplyToDocument()
{
    if (!owner_ || !owner_->EffectController())
        return;
    KillTimer(kIdleTimer);
    std::string name = slot_ ? slot_->GetName() : pluginName_;
    if (name.empty())
        name = pluginName_;
    if (ApplyEffectWithProgress(*owner_, this, range_, name) != 1) {
        // The wait dialog gave the main frame back; this dialog is still modal.
        if (disabledOwner_ && disabledOwner_->m_hWnd)
            disabledOwner_->EnableWindow(FALSE);
        SetTimer(kIdleTimer, 10, nullptr);
        return;
    }
    if (PluginInstance* instance = Instance())
        instance->Reset();
    DestroyWindow();
}

void CQVVSTFXEDitorDlg::Close()
{
    if (Previewing())
        StopPreview();
    DestroyWindow();
}

void CQVVSTFXEDitorDlg::OnClose()
{
    Close();
}

void CQVVSTFXEDitorDlg::OnDestroy()
{
    if (Previewing())
        StopPreview();
    KillTimer(kIdleTimer);
    LeaveModal();
    CWnd::OnDestroy();
}

void CQVVSTFXEDitorDlg::PostNcDestroy()
{
    if (PluginInstance* instance = Instance())
        instance->editorOpen = 0;
    if (Active == this)
        Active = nullptr;
    delete this;
}

CQVVSTFXEDitorDlg* OpenPreviewEffectDialog(EffectDialogOwner* owner, std::int64_t start, std::int64_t end,
                                           int channelMode)
{
    PluginHost* host = GetPluginHost();
    if (!host || AnyEffectDialogOpen())
        return nullptr;
    PluginSlot& slot = host->GetSlot(kPreviewSlot);
    if (!slot.Loaded() || slot.instance->bridged() || slot.instance->editorOpen)
        return nullptr;
    auto* dialog = new CQVVSTFXEDitorDlg(owner, &slot, slot.instance->listName, start, end, channelMode);
    if (!dialog->CreateDialogWindow(AfxGetMainWnd())) {
        delete dialog;
        return nullptr;
    }
    dialog->ShowWindow(SW_SHOW);
    return dialog;
}

BOOL OpenEffectDialog(EffectDialogOwner* owner, std::int64_t start, std::int64_t end, int channelMode)
{
    PluginHost* host = GetPluginHost();
    if (host && host->GetSlot(kPreviewSlot).Loaded() && host->GetSlot(kPreviewSlot).instance->bridged())
        return OpenHiddenEffectDialog(owner, EffectRange{start, end, channelMode}) ? TRUE : FALSE;
    return OpenPreviewEffectDialog(owner, start, end, channelMode) ? TRUE : FALSE;
}

bool AnyEffectDialogOpen()
{
    return Active || ActiveHiddenEffectDialog();
}
