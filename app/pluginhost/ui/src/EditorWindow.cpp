#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/PluginSettingsDialog.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindows.h"
#include "pluginhostui/HeaderBarFiles.h"
#include "pluginhostui/PresetBrowser.h"
#include "pluginhostui/Vst3HeaderPresets.h"
#include "resource_pluginhost_ui.h"
#include "shellui/AppObject.h"
#include "winui/NativeHost.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CVstFXGuiWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_COMMAND(CVstFXGuiWindow::kRenameId, &CVstFXGuiWindow::OnRenameEnd)
ON_COMMAND_RANGE(CVstFXGuiWindow::kFirstProgramCommand, CVstFXGuiWindow::kLastProgramCommand,
                 &CVstFXGuiWindow::OnProgramCommand)
ON_MESSAGE(UWM_SWITCH_STATE, &CVstFXGuiWindow::OnSwitch)
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = RGB(61, 58, 63);
constexpr int kProgramNameBuffer = 256;

LPCSTR FrameClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
    return name;
}

CFont* UiFont()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(UiFont12) : nullptr;
}

std::string CurrentProgramName(PluginInstance* instance)
{
    char name[kProgramNameBuffer] = {};
    instance->GetProgramName(instance->CurrentProgram(), name);
    name[kProgramNameBuffer - 1] = '\0';
    return name;
}

} // namespace

CVstFXGuiWindow::CVstFXGuiWindow(BOOL hasEditor, PluginInstance* instance) : hasEditor_(hasEditor), instance_(instance)
{
}

CVstFXGuiWindow::~CVstFXGuiWindow()
{
    delete hosted_;
    delete generic_;
}

BOOL CVstFXGuiWindow::CreateEditorWindow(CWnd* parent, LPCSTR title)
{
    return CreateEx(0, FrameClass(), title, WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0), parent, 0);
}

int CVstFXGuiWindow::GetBarWidth() const
{
    return bar_.GetSafeHandle() ? GetBitmapWidth(bar_) : 366;
}

int CVstFXGuiWindow::GetBarHeight() const
{
    return bar_.GetSafeHandle() ? GetBitmapHeight(bar_) : 30;
}

CQVTBitmapSwitch2* CVstFXGuiWindow::Switch(UINT id)
{
    for (CQVTBitmapSwitch2* s : {&loadProgram_, &saveProgram_, &loadBank_, &saveBank_, &bypass_, &previousProgram_,
                                 &nextProgram_, &information_})
        if (s->m_hWnd && static_cast<UINT>(s->GetDlgCtrlID()) == id)
            return s;
    return nullptr;
}

void CVstFXGuiWindow::CreateSwitch(CQVTBitmapSwitch2& control, UINT id, const CRect& rect, CQVTBitmap* off,
                                   CQVTBitmap* on, int state)
{
    control.Create(rect, this, off, on, id, rect, FALSE, nullptr);
    if (state >= 0)
        control.SetCheck(state, FALSE);
}

int CVstFXGuiWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    savedDisplayCount_ = -1;

    rename_.Create(0, nameArea_, this, kRenameId);
    rename_.enterCommandId = kRenameId;
    if (CFont* font = UiFont())
        rename_.SetFont(font, TRUE);
    rename_.ShowWindow(SW_HIDE);

    fileLoad_.LoadResource(IDB_FILE_LOAD);
    fileSave_.LoadResource(IDB_FILE_SAVE);
    next_.LoadResource(IDB_PROGRAM_NEXT);
    previous_.LoadResource(IDB_PROGRAM_PREVIOUS);
    powerOn_.LoadResource(IDB_POWER_ON);
    powerOff_.LoadResource(IDB_POWER_OFF);
    info_.LoadResource(IDB_PLUGIN_INFO);
    presetBrowse_.LoadResource(IDB_PRESET_BROWSE);
    presetSave_.LoadResource(IDB_PRESET_SAVE);
    CreateSwitch(bypass_, kBypass, CRect(4, 6, 23, 23), &powerOff_, &powerOn_, 1);
    CreateSwitch(previousProgram_, kPreviousProgram, CRect(168, 6, 182, 23), &previous_, &previous_, 0);
    CreateSwitch(nextProgram_, kNextProgram, CRect(183, 6, 197, 23), &next_, &next_, 0);

    // A VST 3 plug-in has preset files where a VST 2 one has banks and programs.
    if (IsVst3()) {
        bar_.LoadResource(IDB_PLUGIN_BAR_VST3);
        CreateSwitch(loadBank_, kLoadBank, CRect(200, 6, 221, 23), &presetBrowse_, &presetBrowse_, 1);
        CreateSwitch(saveBank_, kSaveBank, CRect(223, 6, 244, 23), &presetSave_, &presetSave_, 1);
    } else {
        bar_.LoadResource(IDB_PLUGIN_BAR);
        CreateSwitch(loadProgram_, kLoadProgram, CRect(291, 9, 302, 20), &fileLoad_, &fileLoad_, 1);
        CreateSwitch(saveProgram_, kSaveProgram, CRect(306, 9, 317, 20), &fileSave_, &fileSave_, 1);
        CreateSwitch(loadBank_, kLoadBank, CRect(231, 9, 242, 20), &fileLoad_, &fileLoad_, 1);
        CreateSwitch(saveBank_, kSaveBank, CRect(246, 9, 257, 20), &fileSave_, &fileSave_, 1);
    }
    CreateSwitch(information_, kInformation, CRect(338, 6, 359, 23), &info_, &info_, -1);

    CSize size;
    if (hasEditor_) {
        size = OpenHostedEditor();
    }
    if (!hosted_) {
        generic_ = new CVstDefEitorChild(instance_);
        generic_->CreateChild(this);
        size = CSize(generic_->GetBackgroundWidth(), generic_->GetBackgroundHeight());
        PlaceFrame(size.cx, size.cy);
        generic_->SetWindowPos(nullptr, 0, GetBarHeight(), size.cx, size.cy, SWP_NOZORDER);
        generic_->ShowWindow(SW_SHOW);
    }
    editorSize_ = size;
    RefreshProgramName();
    SetTimer(kDisplayPollTimer, 200, nullptr);
    if (hosted_)
        SetTimer(kEditorIdleTimer, 20, nullptr);
    initialised_ = TRUE;
    RefreshProgramName();
    return 0;
}

// The plug-in's editor inside a child of ours. Some plug-ins give their
// size only once the editor is open, so it is asked after opening; a
// plug-in that cannot open one (no display) gets the generic editor.
CSize CVstFXGuiWindow::OpenHostedEditor()
{
    hosted_ = new CVstEitorChild;
    hosted_->instance = instance_;
    if (!hosted_->CreateChild(this) || hosted_->NativeParent() == 0) {
        hosted_->instance = nullptr;
        delete hosted_;
        hosted_ = nullptr;
        return {};
    }
    const intptr_t opened =
        instance_->Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hosted_->NativeParent())));
    winui::InstallLenientXErrorHandler();
    ERect* rect = nullptr;
    instance_->Dispatch(effEditGetRect, 0, 0, &rect);
    if (opened == 0 && rect == nullptr) {
        hosted_->instance = nullptr;
        delete hosted_;
        hosted_ = nullptr;
        return {};
    }
    int w = rect ? rect->right - rect->left : 0;
    int h = rect ? rect->bottom - rect->top : 0;
    w = std::max(w, GetBarWidth());
    PlaceFrame(w, h);
    hosted_->SetWindowPos(nullptr, 0, GetBarHeight(), w, h, SWP_NOZORDER);
    hosted_->ShowWindow(SW_SHOW);
    return CSize(w, h);
}

// Centred on the main frame's client area, sized to hold the bar and the
// editor in its client area.
void CVstFXGuiWindow::PlaceFrame(int width, int height)
{
    CRect outer, inner;
    GetWindowRect(&outer);
    GetClientRect(&inner);
    const int frameW = outer.Width() - inner.Width();
    const int frameH = outer.Height() - inner.Height();
    CRect main(0, 0, 0, 0);
    if (CWnd* frame = AfxGetMainWnd())
        frame->GetClientRect(&main);
    const int x = (main.Width() - width) / 2;
    const int y = (main.Height() - height) / 2;
    SetWindowPos(nullptr, x, y, width + frameW, height + GetBarHeight() + frameH, SWP_NOZORDER);
}

BOOL CVstFXGuiWindow::ResizeEditor(int width, int height)
{
    if (!initialised_ || width <= 0 || height <= 0)
        return FALSE;
    CRect outer, inner;
    GetWindowRect(&outer);
    GetClientRect(&inner);
    const int w = std::max(width, GetBarWidth());
    SetWindowPos(nullptr, 0, 0, w + outer.Width() - inner.Width(),
                 height + GetBarHeight() + outer.Height() - inner.Height(), SWP_NOZORDER | SWP_NOMOVE);
    if (hosted_)
        hosted_->SetWindowPos(nullptr, 0, GetBarHeight(), width, height, SWP_NOZORDER);
    editorSize_ = CSize(w, height);
    return TRUE;
}

void CVstFXGuiWindow::BringEditorToTop()
{
    if (hosted_)
        hosted_->BringEditorToTop();
}

bool CVstFXGuiWindow::IsVst3() const
{
    return instance_ && instance_->vst3() != nullptr;
}

bool CVstFXGuiWindow::ShowsVst3Presets() const
{
    return IsVst3() && instance_->ProgramCount() == 0;
}

CVST3PresetBrowser* CVstFXGuiWindow::OpenBrowserAt(const CRect& clientRect)
{
    CRect at = clientRect;
    ClientToScreen(&at);
    return OpenPresetBrowser(instance_->vst3(), at);
}

void CVstFXGuiWindow::RefreshProgramName()
{
    if (!initialised_ || !instance_ || !instance_->loaded())
        return;
    const std::string name = ShowsVst3Presets() ? CurrentVst3PresetName(instance_->vst3()) : CurrentProgramName(instance_);
    if (name != programName_) {
        programName_ = name;
        InvalidateRect(&nameArea_, FALSE);
    }
    if (generic_)
        generic_->RefreshParameter();
}

BOOL CVstFXGuiWindow::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, kBackground);
    return TRUE;
}

void CVstFXGuiWindow::OnPaint()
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
        // The bar's last five columns fill a wider window.
        int x = bw - 5;
        for (; x < client.Width(); x += 5)
            dc.BitBlt(x, 0, 5, bh, &memory, bw - 5, 0, SRCCOPY);
        dc.BitBlt(client.Width() - 5, 0, 5, bh, &memory, bw - 5, 0, SRCCOPY);
    }
    memory.SelectObject(old);
    CFont* font = UiFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(30, 8, programName_);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CVstFXGuiWindow::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kEditorIdleTimer) {
        if (instance_ && instance_->editorOpen)
            instance_->Dispatch(effEditIdle);
        return;
    }
    if (nIDEvent == kDisplayPollTimer && instance_ && instance_->displayChangeCount != savedDisplayCount_) {
        RefreshProgramName();
        savedDisplayCount_ = instance_->displayChangeCount;
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

void CVstFXGuiWindow::HideRename()
{
    if (rename_.m_hWnd && rename_.IsWindowVisible())
        rename_.ShowWindow(SW_HIDE);
}

void CVstFXGuiWindow::BuildProgramMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    if (!instance_)
        return;
    const int current = instance_->CurrentProgram();
    for (int i = 0; i < instance_->ProgramCount() && i <= static_cast<int>(kLastProgramCommand - kFirstProgramCommand);
         ++i) {
        char name[kProgramNameBuffer] = {};
        instance_->GetProgramName(i, name);
        name[kProgramNameBuffer - 1] = '\0';
        menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0), kFirstProgramCommand + static_cast<UINT>(i), name);
    }
}

void CVstFXGuiWindow::OnLButtonDown(UINT nFlags, CPoint point)
{
    HideRename();
    if (!nameArea_.PtInRect(point)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    if (ShowsVst3Presets()) {
        OpenBrowserAt(nameArea_);
        return;
    }
    CMenu menu;
    BuildProgramMenu(menu);
    CPoint at(nameArea_.left, nameArea_.top);
    ClientToScreen(&at);
    CQVTMDIApp* app = GetQvtApp();
    const bool right = app && app->MenusRightAligned();
    menu.TrackPopupMenu((right ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_RIGHTBUTTON, right ? at.x - 3 : at.x + 3,
                        at.y + 3, this);
}

void CVstFXGuiWindow::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!nameArea_.PtInRect(point)) {
        CWnd::OnRButtonDown(nFlags, point);
        return;
    }
    rename_.SetLimitText(24);
    rename_.SetWindowText(programName_.c_str());
    const int end = static_cast<int>(rename_.GetWindowTextLength());
    rename_.SetSel(end, end);
    rename_.SetFocus();
    rename_.ShowWindow(SW_SHOW);
}

void CVstFXGuiWindow::OnRenameEnd()
{
    std::string text;
    rename_.GetWindowText(text);
    if (instance_)
        instance_->SetProgramName(instance_->CurrentProgram(), text.c_str());
    RefreshProgramName();
    rename_.ShowWindow(SW_HIDE);
    if (GetFocus() != this)
        SetFocus();
}

void CVstFXGuiWindow::OnProgramCommand(UINT id)
{
    if (instance_)
        instance_->SetCurrentProgram(static_cast<int32_t>(id - kFirstProgramCommand));
    RefreshProgramName();
}

LRESULT CVstFXGuiWindow::OnSwitch(WPARAM wParam, LPARAM lParam)
{
    HideRename();
    if (!instance_)
        return 0;
    const int count = instance_->ProgramCount();
    const auto files = [this](HeaderFileAction action) {
        if (RunHeaderFileAction(this, instance_, action)) {
            RefreshProgramName();
            Invalidate(TRUE);
        }
    };
    const UINT id = static_cast<UINT>(wParam);
    if (IsVst3() && (id == kLoadBank || id == kSaveBank)) {
        if (id == kLoadBank) {
            CRect at;
            loadBank_.GetWindowRect(&at);
            ScreenToClient(&at);
            OpenBrowserAt(at);
            Invalidate(FALSE);
        } else {
            RunHeaderFileAction(this, instance_, HeaderFileAction::SavePreset);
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
    case kBypass:
        instance_->SetBypass((lParam & 0xFFFF) == 0 ? 1 : 0);
        break;
    case kPreviousProgram:
        if (count > 0)
            instance_->SetCurrentProgram(std::max(0, instance_->CurrentProgram() - 1));
        else if (IsVst3())
            StepVst3Preset(instance_->vst3(), -1);
        RefreshProgramName();
        break;
    case kNextProgram:
        if (count > 0)
            instance_->SetCurrentProgram(std::min(count - 1, instance_->CurrentProgram() + 1));
        else if (IsVst3())
            StepVst3Preset(instance_->vst3(), 1);
        RefreshProgramName();
        break;
    case kInformation:
        CQVTVSTInfoDlg(this, instance_, nullptr).DoModal();
        break;
    default:
        break;
    }
    return 0;
}

void CVstFXGuiWindow::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (initialised_) {
        CRect outer, inner;
        GetWindowRect(&outer);
        GetClientRect(&inner);
        info->ptMaxTrackSize.x = editorSize_.cx + outer.Width() - inner.Width();
        info->ptMaxTrackSize.y = editorSize_.cy + GetBarHeight() + outer.Height() - inner.Height();
    }
    CWnd::OnGetMinMaxInfo(info);
}

void CVstFXGuiWindow::OnDestroy()
{
    KillTimer(kDisplayPollTimer);
    KillTimer(kEditorIdleTimer);
    if (instance_)
        instance_->editorOpen = 0;
    CWnd::OnDestroy();
}

void CVstFXGuiWindow::PostNcDestroy()
{
    ForgetEditorWindow(this);
    delete this;
}
