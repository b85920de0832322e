#include "pluginhostui/EffectDialog.h"

#include "editor/WaveEditorModel.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EffectPreview.h"
#include "pluginhostui/HeaderBarFiles.h"
#include "pluginhostui/HiddenEffectDialog.h"
#include "pluginhostui/PresetBrowser.h"
#include "pluginhostui/Vst3HeaderPresets.h"
#include "resource_pluginhost_ui.h"
#include "shellui/AppObject.h"
#include "winui/NativeHost.h"
#include "winui/Session.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVVSTFXEDitorDlg, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_COMMAND(CQVVSTFXEDitorDlg::kRenameCommand, &CQVVSTFXEDitorDlg::OnRenameEnd)
ON_COMMAND(CQVVSTFXEDitorDlg::kTogglePreviewCommand, &CQVVSTFXEDitorDlg::OnTogglePreviewCommand)
ON_COMMAND_RANGE(31000, 31500, &CQVVSTFXEDitorDlg::OnProgramCommand)
ON_MESSAGE(UWM_SWITCH_STATE, &CQVVSTFXEDitorDlg::OnSwitch)
ON_MESSAGE(kWaveOperationEndMessage, &CQVVSTFXEDitorDlg::OnOperationEnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = RGB(61, 58, 63);
CQVVSTFXEDitorDlg* Active = nullptr;

LPCSTR DialogClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   ::GetSysColorBrush(COLOR_BTNFACE));
    return name;
}

CFont* UiFont()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(UiFont12) : nullptr;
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

int CQVVSTFXEDitorDlg::GetBarWidth() const
{
    return bar_.GetSafeHandle() ? GetBitmapWidth(bar_) : 465;
}

int CQVVSTFXEDitorDlg::GetBarHeight() const
{
    return bar_.GetSafeHandle() ? GetBitmapHeight(bar_) : 30;
}

CQVTBitmapSwitch2* CQVVSTFXEDitorDlg::Switch(UINT id)
{
    for (CQVTBitmapSwitch2* s : {&loadProgram_, &saveProgram_, &loadBank_, &saveBank_, &preview_, &applySwitch_,
                                 &bypass_, &closeSwitch_, &previousProgram_, &nextProgram_})
        if (s->m_hWnd && static_cast<UINT>(s->GetDlgCtrlID()) == id)
            return s;
    return nullptr;
}

void CQVVSTFXEDitorDlg::CreateSwitch(CQVTBitmapSwitch2& control, UINT id, const CRect& rect, CQVTBitmap* off,
                                     CQVTBitmap* on, int state)
{
    control.Create(rect, this, off, on, id, rect, FALSE, nullptr);
    if (state >= 0)
        control.SetCheck(state, FALSE);
}

int CQVVSTFXEDitorDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    rename_.Create(0, nameArea_, this, kRenameId);
    rename_.enterCommandId = kRenameCommand;
    if (CFont* font = UiFont())
        rename_.SetFont(font, TRUE);
    rename_.ShowWindow(SW_HIDE);

    fileLoad_.LoadResource(IDB_FILE_LOAD);
    fileSave_.LoadResource(IDB_FILE_SAVE);
    next_.LoadResource(IDB_PROGRAM_NEXT);
    previous_.LoadResource(IDB_PROGRAM_PREVIOUS);
    powerOn_.LoadResource(IDB_POWER_ON);
    powerOff_.LoadResource(IDB_POWER_OFF);
    previewOff_.LoadResource(IDB_PREVIEW_OFF);
    previewOn_.LoadResource(IDB_PREVIEW_ON);
    previewDisabled_.LoadResource(IDB_PREVIEW_DISABLED);
    apply_.LoadResource(IDB_EFFECT_APPLY);
    close_.LoadResource(IDB_EFFECT_CLOSE);
    presetBrowse_.LoadResource(IDB_PRESET_BROWSE);
    presetSave_.LoadResource(IDB_PRESET_SAVE);
    if (IsVst3()) {
        CreateSwitch(loadBank_, kLoadBank, CRect(352, 6, 373, 23), &presetBrowse_, &presetBrowse_, 1);
        CreateSwitch(saveBank_, kSaveBank, CRect(376, 6, 397, 23), &presetSave_, &presetSave_, 1);
    } else {
        CreateSwitch(loadProgram_, kLoadProgram, CRect(429, 10, 440, 21), &fileLoad_, &fileLoad_, 1);
        CreateSwitch(saveProgram_, kSaveProgram, CRect(444, 10, 455, 21), &fileSave_, &fileSave_, 1);
        CreateSwitch(loadBank_, kLoadBank, CRect(370, 10, 381, 21), &fileLoad_, &fileLoad_, 1);
        CreateSwitch(saveBank_, kSaveBank, CRect(385, 10, 396, 21), &fileSave_, &fileSave_, 1);
    }
    CreateSwitch(preview_, kPreview, CRect(209, 7, 248, 23), &previewOff_, &previewOn_, 0);
    preview_.SetDisabledBitmap(&previewDisabled_);
    CreateSwitch(applySwitch_, kApply, CRect(251, 7, 290, 23), &apply_, &apply_, -1);
    CreateSwitch(closeSwitch_, kClose, CRect(293, 7, 332, 23), &close_, &close_, -1);
    CreateSwitch(bypass_, kBypass, CRect(5, 6, 24, 23), &powerOff_, &powerOn_, 1);
    CreateSwitch(previousProgram_, kPreviousProgram, CRect(170, 6, 184, 23), &previous_, &previous_, 0);
    CreateSwitch(nextProgram_, kNextProgram, CRect(185, 6, 199, 23), &next_, &next_, 0);
    bar_.LoadResource(IsVst3() ? IDB_EFFECT_BAR_VST3 : IDB_EFFECT_BAR);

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
            EditorWindowMap()[hosted_->m_hWnd] = instance;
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

bool CQVVSTFXEDitorDlg::IsVst3() const
{
    PluginInstance* instance = Instance();
    return instance && instance->vst3() != nullptr;
}

bool CQVVSTFXEDitorDlg::ShowsVst3Presets() const
{
    return IsVst3() && Instance()->ProgramCount() == 0;
}

CVST3PresetBrowser* CQVVSTFXEDitorDlg::OpenBrowserAt(const CRect& clientRect)
{
    CRect at = clientRect;
    ClientToScreen(&at);
    return OpenPresetBrowser(Instance()->vst3(), at);
}

void CQVVSTFXEDitorDlg::RefreshProgramName()
{
    PluginInstance* instance = Instance();
    if (!initialised_ || !instance)
        return;
    if (ShowsVst3Presets()) {
        programName_ = CurrentVst3PresetName(instance->vst3());
        InvalidateRect(&nameArea_, FALSE);
        return;
    }
    char name[256] = {};
    instance->GetProgramName(instance->CurrentProgram(), name);
    name[255] = '\0';
    programName_ = name;
    InvalidateRect(&nameArea_, FALSE);
}

BOOL CQVVSTFXEDitorDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, kBackground);
    return TRUE;
}

void CQVVSTFXEDitorDlg::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bar_);
    const int bw = GetBarWidth(), bh = GetBarHeight();
    dc.BitBlt(0, 0, bw, bh, &memory, 0, 0, SRCCOPY);
    CRect client;
    GetClientRect(&client);
    if (client.Width() > bw) {
        // Ten-pixel strips from the bar's plain part, then its last five columns.
        for (int x = bw - 5; x < client.Width(); x += 10)
            dc.BitBlt(x, 0, 10, bh, &memory, 199, 0, SRCCOPY);
        dc.BitBlt(client.Width() - 5, 0, 5, bh, &memory, bw - 5, 0, SRCCOPY);
    }
    memory.SelectObject(old);
    CFont* font = UiFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(31, 8, programName_);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CQVVSTFXEDitorDlg::OnTimer(UINT_PTR nIDEvent)
{
    PluginInstance* instance = Instance();
    if (instance && instance->displayChangeCount != savedDisplayCount_) {
        RefreshProgramName();
        savedDisplayCount_ = instance->displayChangeCount;
    }
    if (nIDEvent == kCursorTimer && previewing_ && owner_)
        owner_->EffectUpdatePlayCursor();
    if (nIDEvent == kIdleTimer)
        if (PluginHost* host = GetPluginHost())
            host->IdlePlugins();
}

void CQVVSTFXEDitorDlg::HideRename()
{
    if (rename_.m_hWnd && rename_.IsWindowVisible())
        rename_.ShowWindow(SW_HIDE);
}

void CQVVSTFXEDitorDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    HideRename();
    PluginInstance* instance = Instance();
    if (!nameArea_.PtInRect(point) || !instance) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (ShowsVst3Presets()) {
        OpenBrowserAt(nameArea_);
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    const int current = instance->CurrentProgram();
    for (int i = 0; i < instance->ProgramCount() && i <= 500; ++i) {
        char name[256] = {};
        instance->GetProgramName(i, name);
        name[255] = '\0';
        menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0), 31000 + static_cast<UINT>(i), name);
    }
    CPoint at(nameArea_.left, nameArea_.top);
    ClientToScreen(&at);
    CQVTMDIApp* app = GetQvtApp();
    const bool right = app && app->MenusRightAligned();
    menu.TrackPopupMenu((right ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_RIGHTBUTTON, right ? at.x - 3 : at.x + 3,
                        at.y + 3, this);
}

void CQVVSTFXEDitorDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!nameArea_.PtInRect(point)) {
        CWnd::OnRButtonDown(nFlags, point);
        return;
    }
    rename_.SetLimitText(24);
    rename_.SetWindowText(programName_.c_str());
    const int end = rename_.GetWindowTextLength();
    rename_.SetSel(end, end);
    rename_.SetFocus();
    rename_.ShowWindow(SW_SHOW);
}

void CQVVSTFXEDitorDlg::OnRenameEnd()
{
    std::string text;
    rename_.GetWindowText(text);
    if (PluginInstance* instance = Instance())
        instance->SetProgramName(instance->CurrentProgram(), text.c_str());
    rename_.ShowWindow(SW_HIDE);
    if (GetFocus() != this)
        SetFocus();
    RefreshProgramName();
}

void CQVVSTFXEDitorDlg::OnProgramCommand(UINT id)
{
    if (PluginInstance* instance = Instance())
        instance->SetCurrentProgram(static_cast<int32_t>(id - 31000));
    RefreshProgramName();
}

void CQVVSTFXEDitorDlg::OnTogglePreviewCommand()
{
    TogglePreview();
}

LRESULT CQVVSTFXEDitorDlg::OnSwitch(WPARAM wParam, LPARAM lParam)
{
    HideRename();
    PluginInstance* instance = Instance();
    if (!instance)
        return 0;
    const int count = instance->ProgramCount();
    const auto files = [this, instance](HeaderFileAction action) {
        if (previewing_)
            return;
        if (RunHeaderFileAction(this, instance, action)) {
            RefreshProgramName();
            Invalidate(TRUE);
        }
    };
    const UINT id = static_cast<UINT>(wParam);
    if (IsVst3() && (id == kLoadBank || id == kSaveBank)) {
        if (previewing_)
            return 0;
        if (id == kLoadBank) {
            CRect at;
            loadBank_.GetWindowRect(&at);
            ScreenToClient(&at);
            OpenBrowserAt(at);
            Invalidate(FALSE);
        } else {
            RunHeaderFileAction(this, instance, HeaderFileAction::SavePreset);
        }
        return 0;
    }
    switch (id) {
    case kLoadBank:
        files(HeaderFileAction::LoadBank);
        break;
    case kSaveBank:
        files(HeaderFileAction::SaveBank);
        break;
    case kLoadProgram:
        files(HeaderFileAction::LoadProgram);
        break;
    case kSaveProgram:
        files(HeaderFileAction::SaveProgram);
        break;
    case kPreview:
        instance->Reset();
        TogglePreview();
        break;
    case kApply:
        if (!previewing_) {
            instance->Reset();
            ApplyToDocument();
        }
        break;
    case kBypass:
        instance->SetBypass((lParam & 0xFFFF) == 0 ? 1 : 0);
        break;
    case kClose:
        instance->Reset();
        Close();
        break;
    case kPreviousProgram:
        if (count > 0)
            instance->SetCurrentProgram(std::max(0, instance->CurrentProgram() - 1));
        else if (IsVst3())
            StepVst3Preset(instance->vst3(), -1);
        RefreshProgramName();
        break;
    case kNextProgram:
        if (count > 0)
            instance->SetCurrentProgram(std::min(count - 1, instance->CurrentProgram() + 1));
        else if (IsVst3())
            StepVst3Preset(instance->vst3(), 1);
        RefreshProgramName();
        break;
    default:
        break;
    }
    return 0;
}

void CQVVSTFXEDitorDlg::TogglePreview()
{
    if (!owner_)
        return;
    if (previewing_) {
        StopPreview();
        return;
    }
    if (!StartEffectPreview(*owner_, m_hWnd, range_))
        return;
    previewing_ = true;
    preview_.SetCheck(1, FALSE);
    SetTimer(kCursorTimer, 50, nullptr);
}

void CQVVSTFXEDitorDlg::StopPreview()
{
    if (!owner_)
        return;
    if (previewing_)
        KillTimer(kCursorTimer);
    const bool was = previewing_;
    previewing_ = false;
    if (preview_.m_hWnd)
        preview_.SetCheck(0, FALSE);
    StopEffectPreview(*owner_, was);
}

LRESULT CQVVSTFXEDitorDlg::OnOperationEnd(WPARAM wParam, LPARAM)
{
    if (!owner_ || wParam != kEndOfOutput)
        return 0;
    if (previewing_)
        KillTimer(kCursorTimer);
    const bool was = previewing_;
    previewing_ = false;
    preview_.SetCheck(0, FALSE);
    FinishEffectPreview(*owner_, was);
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
    if (previewing_)
        StopPreview();
    DestroyWindow();
}

void CQVVSTFXEDitorDlg::OnClose()
{
    Close();
}

void CQVVSTFXEDitorDlg::OnDestroy()
{
    if (previewing_)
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
