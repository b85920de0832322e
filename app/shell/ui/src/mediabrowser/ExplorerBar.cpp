#include "shellui/ExplorerBar.h"

#include "shellui/ResourceText.h"

#include "document/AutomationPlayer.h"
#include "document/FileKinds.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/LastUsedFolders.h"
#include "shell/AppFolders.h"
#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/DialogBases.h"

#include "resource_frame.h"
#include "resource_mediabrowser.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

IMPLEMENT_DYNAMIC(CQVTExplorerBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(CQVTExplorerBar, CSizingControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_COMMAND(CQVTExplorerBar::kAdd, &CQVTExplorerBar::OnAdd)
ON_COMMAND(CQVTExplorerBar::kDelete, &CQVTExplorerBar::OnDelete)
ON_COMMAND(CQVTExplorerBar::kPlayback, &CQVTExplorerBar::OnPlayback)
ON_UPDATE_COMMAND_UI(CQVTExplorerBar::kAdd, &CQVTExplorerBar::OnUpdateAdd)
ON_UPDATE_COMMAND_UI(CQVTExplorerBar::kDelete, &CQVTExplorerBar::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(CQVTExplorerBar::kPlayback, &CQVTExplorerBar::OnUpdatePlayback)
END_MESSAGE_MAP()

namespace {

constexpr char kSection[] = "ExplorerBarSettings";
constexpr UINT kSplitterId = 59790;
constexpr int kBoxRight = 160;
constexpr int kTopBand = 25;
// Room either side of a button's caption.
constexpr int kButtonTextPad = 6;

void MediaBrowserIdleTask(void* bar)
{
    if (CQVTFileListView* list = static_cast<CQVTExplorerBar*>(bar)->GetList())
        list->RefreshUpdatedRows();
}

// The name the box shows for a folder: its last component without the
// extension, or the whole path for the root.
std::string FolderDisplayName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name.empty() ? path : name;
}

std::string KeyName(const char* form, std::size_t n)
{
    char key[48];
    std::snprintf(key, sizeof key, form, static_cast<int>(n));
    return key;
}

} // namespace

BOOL IsPreviewableKind(int kind)
{
    switch (kind) {
    case -1:
    case EDFILE_RAW:
    case EDFILE_OGG:
    case EDFILE_FLAC:
    case EDFILE_DSF:
    case EDFILE_DSDIFF:
    case EDFILE_WSD: return FALSE;
    default: return TRUE;
    }
}

BOOL CreateMediaBrowserBar(CQVTExplorerBar* bar, CWnd* frame)
{
    return bar->CreateBar(frame);
}

BOOL CQVTExplorerBar::CreateBar(CWnd* frame)
{
    m_szMinHorz = m_szMinVert = m_szMinFloat = CSize(400, 200);
    return Create(LoadResourceText(IDS_MEDIA_BROWSER_TITLE).c_str(), frame, CSize(870, 380), TRUE, ExplorerBarId,
                  WS_CHILD | CBRS_TOP);
}

CQVTExplorerBar::CQVTExplorerBar() : musicFolder_(MusicFolder())
{
    CClientDC dc(nullptr);
    const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc.GetSafeHdc(), "A", 1, &size);
    ::SelectObject(dc.GetSafeHdc(), old);
    if (size.cx > 0)
        charWidth_ = static_cast<int>(size.cx);
}

CQVTExplorerBar::~CQVTExplorerBar()
{
    SetFileTreePath(folder_);
}

CQVTFileTreeView* CQVTExplorerBar::GetTree() const
{
    auto* pane = splitter_.m_hWnd ? dynamic_cast<CQVTFileTreeManagerWindow*>(splitter_.GetPane(0, 0)) : nullptr;
    return pane ? &pane->GetTree() : nullptr;
}

CQVTFileListView* CQVTExplorerBar::GetList() const
{
    auto* pane = splitter_.m_hWnd ? dynamic_cast<CQVTFileListManagerWindow*>(splitter_.GetPane(0, 1)) : nullptr;
    return pane ? &pane->GetList() : nullptr;
}

int CQVTExplorerBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateContents())
        return -1;
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        idleTaskAdded_ = app->GetIdleTaskList()->AddCallback(MediaBrowserIdleTask, this);
    return 0;
}

BOOL CQVTExplorerBar::CreateContents()
{
    if (!box_.Create(CRect(0, 0, kBoxRight, 21), this, kBookmarkBox))
        return FALSE;
    LoadBookmarks();
    font_ = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (!font_) {
        if (!ownFont_.CreatePointFont(80, "MS Sans Serif"))
            return FALSE;
        font_ = &ownFont_;
    }
    const struct {
        CButton* button;
        UINT text;
        UINT id;
        CRect place;
        BOOL enabled;
    } buttons[] = {{&add_, IDS_BROWSER_ADD, kAdd, CRect(164, 0, 218, 21), TRUE},
                   {&delete_, IDS_BROWSER_DELETE, kDelete, CRect(220, 0, 274, 21), FALSE},
                   {&playback_, IDS_BROWSER_PLAYBACK, kPlayback, CRect(282, 0, 336, 21), FALSE}};
    // The places suit the design's narrow font; a button widens to show its
    // longest caption ("Stop" shares the Playback button) and pushes the rest.
    int shift = 0;
    for (const auto& b : buttons) {
        CRect place = b.place;
        place.OffsetRect(shift, 0);
        int widest = TextWidth(LoadResourceText(b.text));
        if (b.id == kPlayback)
            widest = std::max(widest, TextWidth(LoadResourceText(IDS_BROWSER_STOP)));
        const int grow = std::max(widest + 2 * kButtonTextPad - place.Width(), 0);
        place.right += grow;
        shift += grow;
        if (!b.button->Create(LoadResourceText(b.text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place, this, b.id))
            return FALSE;
        b.button->SetFont(font_);
        b.button->EnableWindow(b.enabled);
    }
    splitter_.bar = this;
    if (!splitter_.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kSplitterId) ||
        !splitter_.CreateView(0, 0, RUNTIME_CLASS(CQVTFileTreeManagerWindow), CSize(0, 0), nullptr) ||
        !splitter_.CreateView(0, 1, RUNTIME_CLASS(CQVTFileListManagerWindow), CSize(0, 0), nullptr))
        return FALSE;
    auto* treePane = dynamic_cast<CQVTFileTreeManagerWindow*>(splitter_.GetPane(0, 0));
    auto* listPane = dynamic_cast<CQVTFileListManagerWindow*>(splitter_.GetPane(0, 1));
    if (!treePane || !listPane || !treePane->CreateTree(this) || !listPane->CreateList(this))
        return FALSE;
    folder_ = GetFileTreePath().substr(0, 259);
    treePane->GetTree().SelectPath(folder_);
    splitter_.SetColumnInfo(0, std::max(ReadIntSetting(kSection, "FileTreeWidth", 217, kSettingsFileName, TRUE), 0),
                            0);
    splitter_.RecalcLayout();
    return TRUE;
}

int CQVTExplorerBar::TextWidth(const std::string& text) const
{
    const HDC dc = ::GetDC(m_hWnd);
    const HGDIOBJ old = ::SelectObject(dc, font_->GetSafeHandle());
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return extent.cx;
}

void CQVTExplorerBar::LoadBookmarks()
{
    names_.clear(), paths_.clear(), loadedNames_.clear(), loadedPaths_.clear();
    const int count = ReadIntSetting(kSection, "FileListBookmarkCount", -1, kSettingsFileName, TRUE);
    if (count == -1) {
        // Never saved: the defaults, all written at the end.
        if (!musicFolder_.empty()) {
            names_.push_back(LoadResourceText(IDS_ROOT_MUSIC));
            paths_.push_back(musicFolder_);
        }
        names_.push_back(LoadResourceText(IDS_ROOT_COMPUTER));
        paths_.push_back("");
    } else {
        for (int n = 1; n <= count; ++n) {
            loadedNames_.push_back(ReadStringSettingCString(kSection, KeyName("FileListBookmarkName%d", n).c_str(),
                                                            "", kSettingsFileName, TRUE));
            loadedPaths_.push_back(ReadStringSettingCString(kSection, KeyName("FileListBookmarkPath%d", n).c_str(),
                                                            "", kSettingsFileName, TRUE));
        }
        names_ = loadedNames_;
        paths_ = loadedPaths_;
    }
    for (const std::string& name : names_)
        box_.AddString(name);
}

void CQVTExplorerBar::SaveBookmarks()
{
    WriteIntSetting(kSection, "FileListBookmarkCount", static_cast<int>(names_.size()), kSettingsFileName, TRUE);
    const std::size_t common = std::min(names_.size(), loadedNames_.size());
    auto write = [](std::size_t n, const std::string& name, const std::string& path) {
        WriteStringSetting(kSection, KeyName("FileListBookmarkName%d", n).c_str(), name.c_str(), kSettingsFileName,
                           TRUE);
        WriteStringSetting(kSection, KeyName("FileListBookmarkPath%d", n).c_str(), path.c_str(), kSettingsFileName,
                           TRUE);
    };
    for (std::size_t i = 0; i < common; ++i)
        if (names_[i] != loadedNames_[i] || paths_[i] != loadedPaths_[i])
            write(i + 1, names_[i], paths_[i]);
    for (std::size_t i = common; i < names_.size(); ++i)
        write(i + 1, names_[i], paths_[i]);
    for (std::size_t i = common; i < loadedNames_.size(); ++i) {
        WriteStringSetting(kSection, KeyName("FileListBookmarkName%d", i + 1).c_str(), nullptr, kSettingsFileName,
                           TRUE);
        WriteStringSetting(kSection, KeyName("FileListBookmarkPath%d", i + 1).c_str(), nullptr, kSettingsFileName,
                           TRUE);
    }
}

void CQVTExplorerBar::OnDestroy()
{
    if (box_.m_hWnd)
        SaveBookmarks();
    if (splitter_.m_hWnd) {
        int width = 0, minimum = 0;
        splitter_.GetColumnInfo(0, width, minimum);
        WriteIntSetting(kSection, "FileTreeWidth", width, kSettingsFileName, TRUE);
    }
    StopPreview(FALSE);
    if (CQVTMDIApp* app = GetQvtApp(); idleTaskAdded_ && app && app->GetIdleTaskList())
        app->GetIdleTaskList()->RemoveCallback(MediaBrowserIdleTask, this);
    idleTaskAdded_ = FALSE;
    CSizingControlBar::OnDestroy();
}

void CQVTExplorerBar::OnSize(UINT nType, int cx, int cy)
{
    CSizingControlBar::OnSize(nType, cx, cy);
    box_.CloseEditor();
    if (box_.m_hWnd)
        box_.MoveWindow(0, 0, kBoxRight, 21);
    if (splitter_.m_hWnd)
        splitter_.MoveWindow(0, kTopBand, std::max(cx, 0), std::max(cy - kTopBand, 0));
}

void CQVTExplorerBar::ShowFolder(const std::string& path)
{
    folder_ = path;
    if (CQVTFileListView* list = GetList())
        list->SetFolder(path);
    if (navigating_)
        return;
    const auto match = std::find(paths_.begin(), paths_.end(), path);
    const int index = match == paths_.end() ? -1 : static_cast<int>(match - paths_.begin());
    box_.SetCurSel(index < box_.GetCount() ? index : -1);
    EnableDelete(match != paths_.end());
    if (path.empty())
        box_.SetText(LoadResourceText(IDS_ROOT_COMPUTER));
    else if (!musicFolder_.empty() && strcasecmp(path.c_str(), musicFolder_.c_str()) == 0)
        box_.SetText(LoadResourceText(IDS_ROOT_MUSIC));
    else
        box_.SetText(FolderDisplayName(path));
}

void CQVTExplorerBar::SelectTreePath(const std::string& path)
{
    if (CQVTFileTreeView* tree = GetTree())
        tree->SelectPath(path);
}

void CQVTExplorerBar::RefreshTree()
{
    if (CQVTFileTreeView* tree = GetTree())
        tree->Refresh();
}

BOOL CQVTExplorerBar::CanPreview() const
{
    return audioSelected_ && previewable_;
}

void CQVTExplorerBar::SetSelectedFile(BOOL isAudio, const std::string& path, BOOL follow)
{
    audioSelected_ = isAudio;
    if (isAudio) {
        selectedPath_ = path;
        // Detected once: the update handlers ask on every idle pass.
        previewable_ = IsPreviewableKind(DetectEditorFileKind(path.c_str(), nullptr));
    }
    playback_.EnableWindow(CanPreview());
    if (!previewing_)
        return;
    const BOOL next = follow && CanPreview();
    StopPreview(!next);
    if (next)
        TogglePreview();
}

void CQVTExplorerBar::OpenSelected()
{
    if (CQVTFileListView* list = GetList())
        list->OpenSelectedFile();
}

BOOL CQVTExplorerBar::StartPreview(const std::string& path)
{
    CWaveOperationController* controller = AppAudioController();
    const int kind = DetectEditorFileKind(path.c_str(), nullptr);
    // The engine reads these kinds as they are; the others would need a
    // decoded copy first.
    if (!controller || (kind != EDFILE_WAVE && kind != EDFILE_AIFF && kind != EDFILE_AU))
        return FALSE;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(GetOutputSampleRateSetting());
    format.wBitsPerSample = static_cast<WORD>(GetOutputBitsSetting());
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.sourceFile = path.c_str();
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.rangeStart = 0;
    request.rangeEnd = kOpenEnd;
    request.levels = kUnityLevels;
    request.loopCount = 1; // 0 would repeat the file until stopped
    request.notifyWindow = m_hWnd;
    const int result = controller->StartOutputOperation(&request);
    if (result > 0)
        return TRUE;
    char text[201] = {};
    controller->GetOperationErrorText(result, text, sizeof text);
    ShowMessageBox(this, text, 0, MB_OK);
    return FALSE;
}

void CQVTExplorerBar::TogglePreview()
{
    if (!audioSelected_)
        return;
    if (previewing_) {
        StopPreview(TRUE);
        return;
    }
    if (!previewable_ || !StartPreview(selectedPath_))
        return;
    previewing_ = TRUE;
    SetPreviewState(FALSE);
    SetAutomationPlaybackEnabled(FALSE);
}

void CQVTExplorerBar::StopPreview(BOOL resetButton)
{
    SetAutomationPlaybackEnabled(TRUE);
    if (!previewing_)
        return;
    previewing_ = FALSE;
    if (CWaveOperationController* controller = AppAudioController())
        controller->StopOutputOperation(TRUE);
    if (resetButton)
        SetPreviewState(TRUE);
}

void CQVTExplorerBar::SetPreviewState(BOOL idle)
{
    if (CQVTFileTreeView* tree = GetTree())
        tree->EnableWindow(idle);
    if (playback_.m_hWnd)
        playback_.SetWindowText(LoadResourceText(idle ? IDS_BROWSER_PLAYBACK : IDS_BROWSER_STOP).c_str());
}

void CQVTExplorerBar::OnPreviewEnd(WPARAM slot, LPARAM serial)
{
    if (slot != kEndOfOutput)
        return;
    // A late message of an earlier preview must not stop what plays now.
    CWaveOperationController* controller = AppAudioController();
    if (!controller || !controller->IsCurrentOperation(kOutputSlot, serial))
        return;
    controller->StopOperationAndReport(0, kOutputSlot, nullptr);
    previewing_ = FALSE;
    SetPreviewState(TRUE);
    SetAutomationPlaybackEnabled(TRUE);
}

void CQVTExplorerBar::AddBookmark()
{
    const std::string name = box_.GetText();
    names_.push_back(name);
    if (const int index = box_.AddString(name); index >= 0)
        box_.SetCurSel(index);
    CQVTFileTreeView* tree = GetTree();
    paths_.push_back(tree ? tree->GetSelectedPath() : folder_);
}

void CQVTExplorerBar::DeleteBookmark()
{
    const int index = box_.GetCurSel();
    if (index < 0 || index >= static_cast<int>(names_.size()))
        return;
    char text[600];
    std::snprintf(text, sizeof text, LoadResourceText(IDS_BROWSER_DELETE_ASK).c_str(), names_[index].c_str());
    if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    box_.DeleteString(index);
    names_.erase(names_.begin() + index);
    paths_.erase(paths_.begin() + index);
    EnableDelete(FALSE);
}

void CQVTExplorerBar::OnBookmarkChosen()
{
    const int index = box_.GetCurSel();
    if (index < 0 || index >= static_cast<int>(paths_.size()))
        return;
    EnableDelete(TRUE);
    box_.SetText(names_[static_cast<std::size_t>(index)]);
    const std::string path = paths_[static_cast<std::size_t>(index)];
    if (path == folder_)
        return;
    navigating_ = TRUE;
    if (CQVTFileTreeView* tree = GetTree()) {
        tree->SelectPath(path);
        tree->Refresh();
    }
    navigating_ = FALSE;
}

void CQVTExplorerBar::EnableDelete(BOOL enable)
{
    deletable_ = enable;
    delete_.EnableWindow(enable);
}

void CQVTExplorerBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CSizingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    UpdateDialogControls(this, FALSE);
}

void CQVTExplorerBar::OnUpdateAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CQVTExplorerBar::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(deletable_);
}

void CQVTExplorerBar::OnUpdatePlayback(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(previewing_ || CanPreview());
}

void CQVTExplorerBar::OnAdd()
{
    AddBookmark();
}

void CQVTExplorerBar::OnDelete()
{
    DeleteBookmark();
}

void CQVTExplorerBar::OnPlayback()
{
    TogglePreview();
}

BOOL CQVTBrowserSplitter::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (bar)
        bar->RouteMouseWheel(nFlags, zDelta, pt);
    return TRUE;
}

void CQVTExplorerBar::RouteMouseWheel(UINT flags, short delta, CPoint point)
{
    CRect area;
    splitter_.GetWindowRect(&area);
    if (!::IsWindow(splitter_.m_hWnd) || !area.PtInRect(point))
        return;
    CRect treeArea;
    if (CWnd* treePane = splitter_.GetPane(0, 0))
        treePane->GetWindowRect(&treeArea);
    if (point.x < treeArea.right) {
        if (CQVTFileTreeView* tree = GetTree())
            tree->ScrollOneLine(delta);
    } else if (CQVTFileListView* list = GetList()) {
        list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(point.x, point.y));
    }
}

LRESULT CQVTExplorerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Turns over the box and the buttons come up here.
    case WM_MOUSEWHEEL:
        RouteMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                        CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return TRUE;
    case UWM_BOOKMARK_CHOSEN: OnBookmarkChosen(); return 0;
    case UWM_BOOKMARK_TEXT_EDITED: return 0;
    case WM_LBUTTONDOWN: box_.CloseEditor(); break;
    case kWaveOperationEndMessage: OnPreviewEnd(wParam, lParam); return 0;
    default: break;
    }
    return CSizingControlBar::WindowProc(message, wParam, lParam);
}
