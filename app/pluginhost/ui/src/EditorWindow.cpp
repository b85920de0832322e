#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/PluginSettingsDialog.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindows.h"
#include "resource_pluginhost_ui.h"
#include "winui/NativeHost.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVstFXGuiWindow, CPluginBarWindow)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const HeaderBarLayout kBarLayout{.barImage = IDB_PLUGIN_BAR,
                                 .vst3BarImage = IDB_PLUGIN_BAR_VST3,
                                 .nameArea = CRect(26, 7, 164, 24),
                                 .nameAt = CPoint(30, 8),
                                 .renameId = CVstFXGuiWindow::kRenameId,
                                 .renameCommand = CVstFXGuiWindow::kRenameId,
                                 .bypass = CRect(4, 6, 23, 23),
                                 .previous = CRect(168, 6, 182, 23),
                                 .next = CRect(183, 6, 197, 23),
                                 .presetBrowse = CRect(200, 6, 221, 23),
                                 .presetSave = CRect(223, 6, 244, 23),
                                 .loadBank = CRect(231, 9, 242, 20),
                                 .saveBank = CRect(246, 9, 257, 20),
                                 .loadProgram = CRect(291, 9, 302, 20),
                                 .saveProgram = CRect(306, 9, 317, 20),
                                 .stripSource = -1,
                                 .stripWidth = 5,
                                 .defaultWidth = 366};

LPCSTR FrameClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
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

CQVTBitmapSwitch2* CVstFXGuiWindow::Switch(UINT id)
{
    if (information_.m_hWnd && id == kInformation)
        return &information_;
    return bar_.Switch(id);
}

int CVstFXGuiWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    savedDisplayCount_ = -1;
    bar_.Create(this, instance_, kBarLayout);
    info_.LoadResource(IDB_PLUGIN_INFO);
    PluginHeaderBar::CreateSwitch(information_, this, kInformation, CRect(338, 6, 359, 23), &info_, &info_, -1);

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

void CVstFXGuiWindow::RefreshProgramName()
{
    if (!initialised_)
        return;
    bar_.ReadProgramName(false);
    if (generic_)
        generic_->RefreshParameter();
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

void CVstFXGuiWindow::OnOwnSwitch(UINT id)
{
    if (id == kInformation && instance_)
        CQVTVSTInfoDlg(this, instance_, nullptr).DoModal();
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
