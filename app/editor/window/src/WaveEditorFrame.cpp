#include "editorwindow/WaveEditorFrame.h"

#include "document/AutomationPlayer.h"
#include "document/EditClipboard.h"
#include "editor/DocumentCommands.h"
#include "editor/OpenFile.h"
#include "editorviews/WaveColours.h"
#include "editorwindow/OverwriteMode.h"
#include "effectpanels/RestorationWindow.h"
#include "playback/ActiveDocument.h"
#include "pluginhost/EffectsMenu.h"
#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/BeatSetBar.h"
#include "shellui/MainFrame.h"
#include "shellui/ShortcutFile.h"
#include "shellui/MarkerListBar.h"
#include "shellui/PathParts.h"
#include "shellui/TouchInput.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/FormatDialogs.h"
#include "winui/Icon.h"
#include "winui/WndClass.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CQVTWaveEditFrame, CQVTWaveEditMan)

namespace {

// Every editor shows the one menu; it goes with the last of them.
HMENU editorMenu = nullptr;
int editorMenuUsers = 0;

// Process > Effects: the application's plug-in Effects menu stands in the
// place of the resource's popup, keeping its text, for every editor.
constexpr int kProcessPopup = 4;
constexpr UINT kEffectsItem = 8;

void AttachEffectsMenu(HMENU menu)
{
    CQVTMDIApp* app = GetQvtApp();
    CVSTFXMenu* effects = app ? app->GetEffectsMenu() : nullptr;
    HMENU process = menu ? ::GetSubMenu(menu, kProcessPopup) : nullptr;
    if (!effects || !effects->GetSafeHmenu() || !process)
        return;
    char text[64] = {};
    ::GetMenuString(process, kEffectsItem, text, sizeof text, MF_BYPOSITION);
    ::ModifyMenu(process, kEffectsItem, MF_BYPOSITION | MF_POPUP,
                 reinterpret_cast<UINT_PTR>(effects->GetSafeHmenu()), text);
}

// The Effects menu is the application's: it outlives the editors' menu.
void DetachEffectsMenu(HMENU menu)
{
    CQVTMDIApp* app = GetQvtApp();
    CVSTFXMenu* effects = app ? app->GetEffectsMenu() : nullptr;
    HMENU process = ::GetSubMenu(menu, kProcessPopup);
    if (effects && process && ::GetSubMenu(process, static_cast<int>(kEffectsItem)) == effects->GetSafeHmenu())
        ::RemoveMenu(process, kEffectsItem, MF_BYPOSITION);
}

} // namespace

CQVTWaveEditFrame::CQVTWaveEditFrame()
{
    model_.SetListener(this);
    positionInfo_ = ReadIntSetting("WAVE_EDIT_SETTING", "CURSOR_TIME", 0, kSettingsFileName, TRUE);
    WriteIntSetting("WAVE_EDIT_SETTING", "CURSOR_TIME", positionInfo_, kSettingsFileName, TRUE);
    if (!editorMenu) {
        editorMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(IDR_WAVE_EDITOR));
        AttachEffectsMenu(editorMenu);
    }
    ++editorMenuUsers;
    m_hMenuShared = editorMenu;
}

CQVTWaveEditFrame::~CQVTWaveEditFrame()
{
    model_.SetListener(nullptr);
    if (--editorMenuUsers == 0 && editorMenu) {
        DetachEffectsMenu(editorMenu);
        ::DestroyMenu(editorMenu);
        editorMenu = nullptr;
    }
}

BOOL CQVTWaveEditFrame::CreateEditorWindow(CQVTMDIFrame* frame, LPCSTR title, const RECT& rect, LPCSTR path,
                                           BOOL addToRecent, BOOL maximised, const void* initialContent)
{
    // A path cut to the buffers would name another file.
    if (path && std::strlen(path) >= MAX_PATH)
        return FALSE;
    path_ = path ? path : "";
    addToRecent_ = addToRecent;
    initialContent_ = initialContent;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
    if (maximised)
        style |= WS_MAXIMIZE;
    // The editors' class: double clicks, the arrow, no background of its
    // own (the panes cover it) and the program's icon.
    static const bool registered = [this] {
        WNDCLASS editorClass;
        editorClass.style = CS_DBLCLKS | CS_BYTEALIGNWINDOW;
        editorClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        editorClass.hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
        editorClass.lpszClassName = GetClassName();
        return AfxRegisterClass(&editorClass) != FALSE;
    }();
    (void)registered;
    creating_ = true;
    const BOOL created = Create(nullptr, title, style, rect, frame);
    creating_ = false;
    return created;
}

void CQVTWaveEditFrame::PostNcDestroy()
{
    if (!creating_)
        CQVTWaveEditMan::PostNcDestroy();
}

void CQVTWaveEditFrame::SetViewMode(int mode)
{
    if (mode >= 0 && mode <= 2)
        viewMode_ = mode;
}

int CQVTWaveEditFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTWaveEditMan::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        app->GetIdleTaskList()->AddWindow(this);
    LoadRewindForwardKeys();
    return 0;
}

BOOL CQVTWaveEditFrame::OnCreateClient(LPCREATESTRUCT lpcs, void* pContext)
{
    if (!splitter_.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE))
        return FALSE;
    const int height = std::max(0, lpcs->cy);
    const int width = std::max(0, lpcs->cx);
    if (!splitter_.CreateView(0, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow1), CSize(width, height / 4), pContext) ||
        !splitter_.CreateView(1, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow2), CSize(width, height - height / 4),
                              pContext))
        return FALSE;
    auto* upper = dynamic_cast<CQVTWaveEditorManagerWindow1*>(splitter_.GetPane(0, 0));
    auto* lower = dynamic_cast<CQVTWaveEditorManagerWindow2*>(splitter_.GetPane(1, 0));
    if (!upper || !lower)
        return FALSE;
    upper->SetView(&overview_);
    lower->SetView(&edit_);
    edit_.SetModel(&model_);
    edit_.SetHost(this);
    overview_.SetShownBy(&edit_);
    overview_.SetEnvelopeSource(this, &model_.Automation());
    overview_.SetOnPress([this](bool envelope) { SetEnvelopeEditMode(envelope); });
    overview_.SetOnMarkDrag([this](std::int64_t first) {
        edit_.ScrollToFrame(first, TRUE);
        edit_.TakeScrollPositions();
        edit_.Invalidate(FALSE);
        ShowShownStretch();
    });
    overview_.SetOnRange([this](std::int64_t start, std::int64_t end) {
        edit_.ZoomToRange(start, end);
        ShowShownStretch();
    });
    overview_.SetOnClick([this](std::int64_t frame) {
        edit_.CenterOnFrame(frame);
        ShowShownStretch();
    });
    std::int64_t start = -1, end = -1;
    model_.GetPlayRange(&start, &end);
    if (!upper->Attach(this, start, end) || !lower->Attach(this, start, end))
        return FALSE;
    overviewPane_ = upper;
    editPane_ = lower;
    model_.playCursor = -1;
    model_.modified = false;
    model_.mixerStatePending = false;
    return TRUE;
}

BOOL CQVTWaveEditFrame::LoadInitialContent()
{
    if (path_.empty()) {
        // A new document, made from the clipboard the caller handed over.
        if (initialContent_) {
            CreateDocumentFromClipboard(*static_cast<const EditClipboard*>(initialContent_));
        } else {
            CreateNewDocument();
        }
        return TRUE;
    }
    OpenOptions options;
    options.monitor = Controller();
    options.chooseDecodeFormat = [this](int* rate, int* bits) {
        CQVTDecordFormatDialog dialog(this);
        if (dialog.DoModal() != IDOK)
            return false;
        *rate = dialog.GetRate();
        *bits = dialog.GetBits();
        return true;
    };
    OpenedViewState view;
    if (OpenFileInEditor(model_, path_.c_str(), options, &view) != 1)
        return FALSE;
    model_.sourcePath = path_;
    LockSourceOrTell();
    SetDocumentTitle(path_);
    const PathParts parts = SplitPathParts(path_.c_str());
    SetLastEditorFileFolder(parts.drive + parts.folder);
    if (addToRecent_)
        AfxGetApp()->AddToRecentFileList(path_.c_str());
    AttachDocumentToViews(TRUE);
    // The bars were bound while the document was still empty.
    OnMarkersChanged();
    return TRUE;
}

void CQVTWaveEditFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    BindBars(bActivate != FALSE);
    FeedSharedState(bActivate != FALSE);
    SpectrumFollowsActivation(bActivate != FALSE);
    CQVTWaveEditMan::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate && editPane_)
        if (CTouchPointMap* touch = GetTouchPointMap())
            touch->SetTargetWindow(&edit_);
}

void CQVTWaveEditFrame::FeedSharedState(bool active)
{
    // What is heard follows the active editor's envelopes.
    if (!active) {
        if (GetAutomationPlayer().GetTrack() == &model_.Automation())
            GetAutomationPlayer().SetTrack(nullptr);
        return;
    }
    GetAutomationPlayer().SetTrack(&model_.Automation());
    const BeatInfo& beat = model_.Beat();
    if (beat.valid)
        if (CQVTMDIFrame* frame = GetMainFrame())
            if (CQVTBeatSetBar* bar = frame->GetBeatSetBar(); bar && bar->m_hWnd)
                bar->SetBeat(beat.meter, beat.tempo, beat.origin);
    SetCurrentTempo(beat.valid ? beat.tempo : BeatInfo{}.tempo);
    ShowInsertOverwriteState();
}

void CQVTWaveEditFrame::BindBars(bool bind)
{
    if (bind == barsBound_)
        return;
    barsBound_ = bind;
    AttachMarkerListToEditor(bind ? this : nullptr);
    AttachUndoHistoryToEditor(bind ? this : nullptr);
}

void CQVTWaveEditFrame::OnDestroy()
{
    BindBars(false);
    // The touch map outlives the frame: it must not keep pointing at its window.
    if (CTouchPointMap* touch = GetTouchPointMap(); touch && touch->GetTargetWindow() == &edit_)
        touch->SetTargetWindow(nullptr);
    // A recording ends here too, and the status bar stops reading it.
    StopRestorationPreviewOf(this);
    StopTransport();
    HandOverSourceLock();
    WriteIntSetting("WindowSettings", "MAXIMIZED", IsZoomed() ? 1 : 0, kSettingsFileName, TRUE);
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        app->GetIdleTaskList()->RemoveWindow(this);
    CQVTWaveEditMan::OnDestroy();
    // A window that never finished its creation was never counted.
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && !creating_) {
        frame->OnWaveEditorDestroyed();
        frame->UpdateCutPasteCrossfadeWindow();
    }
}

void CQVTWaveEditFrame::LockSourceOrTell()
{
    if (sourceLock_.Acquire(model_.workPath))
        return;
    // Read-only (for us, or for everyone, which holds for root too), or
    // attributes that cannot be read: write-protected.
    struct stat info {};
    const bool writable = ::stat(model_.workPath.c_str(), &info) == 0 &&
                          (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                          ::access(model_.workPath.c_str(), W_OK) == 0;
    AfxMessageBox(writable ? IDS_EDITOR_SOURCE_ALREADY_OPEN : IDS_EDITOR_SOURCE_READ_ONLY, MB_OK | MB_ICONEXCLAMATION);
}

int CQVTWaveEditFrame::CountReferenceEditors() const
{
    int count = 0;
    CQVTMDIFrame* frame = GetMainFrame();
    for (CQVTWaveEditMan* other = frame ? frame->FindBottomWaveEditor() : nullptr; other;
         other = frame->FindPreviousWaveEditor(other)) {
        const auto* editor = dynamic_cast<CQVTWaveEditFrame*>(other);
        count += editor && editor != this && !editor->OwnsSourceLock() && editor->model_.workPath == model_.workPath;
    }
    return count + 1;
}

void CQVTWaveEditFrame::HandOverSourceLock()
{
    const bool owned = sourceLock_.Held();
    sourceLock_.Release();
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame || model_.workPath.empty())
        return;
    bool handed = !owned;
    for (CQVTWaveEditMan* other = frame->FindBottomWaveEditor(); other; other = frame->FindPreviousWaveEditor(other)) {
        auto* editor = dynamic_cast<CQVTWaveEditFrame*>(other);
        if (!editor || editor == this || editor->model_.workPath != model_.workPath)
            continue;
        if (owned && editor->OwnsSourceLock())
            continue;
        if (!handed && editor->windowNumber_ > 0)
            handed = editor->sourceLock_.Acquire(model_.workPath);
        int number = editor->windowNumber_;
        if (windowNumber_ < number)
            --number;
        editor->SetDocumentTitle(editor->model_.sourcePath, number);
    }
}

void CQVTWaveEditFrame::AttachDocumentToViews(BOOL refit)
{
    if (!editPane_ || !overviewPane_)
        return;
    WaveDocument* document = &model_.Document();
    for (CQVTWaveEditor* view : {static_cast<CQVTWaveEditor*>(&edit_), static_cast<CQVTWaveEditor*>(&overview_)}) {
        view->AttachDocument(document);
        if (refit)
            view->FitToWindow();
        view->InvalidateWaveAndRulers();
    }
    edit_.SetCursorFrame(model_.GetCursorFrame());
    editPane_->Invalidate(FALSE);
    SpectrumFollowsEditor(true);
}

void CQVTWaveEditFrame::SetDocumentTitle(const std::string& path, int number)
{
    const PathParts parts = SplitPathParts(path.c_str());
    std::string title = parts.name + parts.extension;
    windowNumber_ = OwnsSourceLock() ? 0 : number < 0 ? CountReferenceEditors() : number;
    if (!OwnsSourceLock() && !path.empty()) {
        CString reference;
        reference.Format(IDS_EDITOR_REFERENCE_TITLE, windowNumber_);
        title += reference.GetString();
    }
    SetWindowText(title.c_str());
    // The Window menu lists the documents by their titles.
    if (const HWND client = ::GetParent(m_hWnd))
        ::SendMessage(client, WM_MDIREFRESHMENU, 0, 0);
}

void CQVTWaveEditFrame::ShowShownStretch()
{
    if (!overviewPane_)
        return;
    overview_.DiscardBackBuffer();
    overview_.Invalidate(FALSE);
}

void CQVTWaveEditFrame::OnDocumentChanged(bool refit)
{
    AttachDocumentToViews(refit ? TRUE : FALSE);
    if (barsBound_)
        RefreshUndoHistory();
}

void CQVTWaveEditFrame::OnMarkersChanged()
{
    if (barsBound_)
        RefreshMarkerList();
    if (editPane_)
        edit_.ShowSelection();
}

void CQVTWaveEditFrame::OnSelectionChanged(std::int64_t, std::int64_t, int)
{
    if (!editPane_)
        return;
    edit_.ShowSelection();
    editPane_->RedrawInfo();
}

void CQVTWaveEditFrame::OnCursorMoved(std::int64_t frame)
{
    if (!editPane_)
        return;
    FollowScrubCursor();
    // While audio runs the cursor timer draws the moving cursor column by
    // column; a whole picture per tick would leave no time for input.
    if (!IsPlaying()) {
        edit_.SetCursorFrame(frame);
        edit_.ShowSelection();
        AnalyseAt(frame);
    }
    // The line reads the view's cursor: after the view has it.
    editPane_->RedrawInfo();
}

BeatInfo CQVTWaveEditFrame::GetBeatInfo() const
{
    return const_cast<WaveEditorModel&>(model_).Beat();
}

void CQVTWaveEditFrame::GatherInfoLine(InfoLineState* state)
{
    DWORD rate = 0;
    WORD bits = 0, channels = 0;
    model_.Document().GetFormat(&state->length, &rate, &bits, &channels);
    state->rate = rate;
    state->bits = bits;
    state->channels = channels;
    state->beats = model_.Beat();
}

BOOL CQVTWaveEditFrame::OnWheel(UINT flags, short delta, CPoint)
{
    if (IsPlayerBusy() || (flags & MK_LBUTTON))
        return FALSE;
    wheelSum_ += delta;
    const int step = (flags & MK_SHIFT) ? 10 : 1;
    // A turn away from the user moves the cursor back.
    if (wheelSum_ >= WHEEL_DELTA) {
        wheelSum_ = 0;
        MoveCursorByPixels(-step);
    } else if (wheelSum_ <= -WHEEL_DELTA) {
        wheelSum_ = 0;
        MoveCursorByPixels(step);
    }
    return TRUE;
}

BOOL CQVTWaveEditFrame::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return OnWheel(nFlags, zDelta, pt);
}

void CQVTWaveEditFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Ctrl moves the selection's end by a pixel column, Alt its start; a
    // held key moves ten with Shift.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, alt = ::GetKeyState(VK_MENU) < 0;
    if ((nChar == VK_RIGHT || nChar == VK_LEFT) && (ctrl || alt) && editPane_) {
        const bool repeated = (nFlags & 0x4000) != 0;
        const int pixels = repeated && ::GetKeyState(VK_SHIFT) < 0 ? 10 : 1;
        edit_.ExtendSelectionByPixels(nChar == VK_RIGHT, ctrl, pixels);
        return;
    }
    if (TransportKeyDown(nChar, nFlags))
        return;
    CQVTWaveEditMan::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTWaveEditFrame::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt held: the key is the editor's.
    if (nFlags & 0x2000)
        OnKeyDown(nChar, nRepCnt, nFlags);
    else
        CQVTWaveEditMan::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTWaveEditFrame::MoveCursorByPixels(int pixels)
{
    if (!editPane_)
        return;
    model_.ClearSelection();
    const std::int64_t x = edit_.FrameToX(model_.GetCursorFrame()) + pixels;
    std::int64_t frame = edit_.XToFrame(x, false, true);
    // Below one frame per pixel a column still moves by a frame.
    if (frame == model_.GetCursorFrame())
        frame += pixels;
    model_.SetCursorFrame(frame);
}

BOOL CQVTWaveEditFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The edit window sees a command before its frame.
    if (editPane_ && edit_.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CQVTWaveEditMan::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

CQVTWaveEditMan* MakeWaveEditFrame()
{
    return new CQVTWaveEditFrame;
}

WaveDocument* ActiveEditorDocument()
{
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    return editor ? &editor->Model().Document() : nullptr;
}

} // namespace

void RegisterWaveEditorFrame()
{
    SetWaveEditorMaker(MakeWaveEditFrame);
    // Input monitoring runs at the active document's rate.
    SetActiveDocumentFunction(ActiveEditorDocument);
}
