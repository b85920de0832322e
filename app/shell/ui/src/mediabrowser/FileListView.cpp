#include "shellui/FileListView.h"

#include "shellui/ResourceText.h"

#include "document/MediaServices.h"
#include "shell/SettingsStore.h"
#include "shell/Volumes.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/PathParts.h"
#include "winui/ListSortMark.h"

#include "resource_mainframe.h"
#include "resource_mediabrowser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sys/statvfs.h>

namespace {

constexpr char kSection[] = "ExplorerBarSettings";
constexpr UINT kListId = 12400;
constexpr UINT kFolderChanged = WM_APP + 0x118;
constexpr COLORREF kImageMask = RGB(128, 0, 128);

struct ColumnSpec {
    UINT title;
    const char* widthKey;
    int defaultChars;
};
constexpr std::array<ColumnSpec, 6> kColumns{{
    {IDS_FILELIST_FILE, "FileListWidth_File", 20},
    {IDS_FILELIST_FORMAT, "FileListWidth_Tittle", 25},
    {IDS_FILELIST_TYPE, "FileListWidth_Type", 10},
    {IDS_FILELIST_SIZE, "FileListWidth_Size", 8},
    {IDS_FILELIST_TIMESTAMP, "FileListWidth_Data", 15},
    {IDS_FILELIST_INFO, "FileListWidth_Info", 20},
}};

bool WmaAvailable()
{
    return wvIsWMAAvailable() != 0;
}

FileListItem DriveRecord(const Volume& volume)
{
    FileListItem item;
    item.name = volume.mountPoint;
    item.fullPath = volume.mountPoint;
    item.isContainer = true;
    switch (volume.kind) {
    case VolumeKind::Removable: item.format = LoadResourceText(IDS_DRIVE_REMOVABLE), item.image = kImageRemovable; break;
    case VolumeKind::Network: item.format = LoadResourceText(IDS_DRIVE_NETWORK), item.image = kImageNetwork; break;
    case VolumeKind::Cd: item.format = LoadResourceText(IDS_DRIVE_CD), item.image = kImageCd; break;
    case VolumeKind::Ram: item.format = LoadResourceText(IDS_DRIVE_RAM), item.image = kImageHardDisk; break;
    case VolumeKind::Fixed: item.format = LoadResourceText(IDS_DRIVE_LOCAL), item.image = kImageHardDisk; break;
    }
    struct statvfs info {};
    if ((volume.kind == VolumeKind::Fixed || volume.kind == VolumeKind::Network) &&
        ::statvfs(volume.mountPoint.c_str(), &info) == 0) {
        item.hasSize = true;
        item.size = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    }
    return item;
}

} // namespace

CQVTFileListView::CQVTFileListView()
    : worker_([](const std::string& path, std::string* format, std::string* info) {
          return ReadFileInfoTexts(path, WmaAvailable(), format, info);
      })
{
}

CQVTFileListView::~CQVTFileListView()
{
    worker_.Stop();
}

BOOL CQVTFileListView::CreateList(CWnd* parent, MediaBrowserHost* host, UINT id)
{
    host_ = host;
    CRect client;
    parent->GetClientRect(&client);
    if (!Create(WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, parent, id))
        return FALSE;
    if (!worker_.Start()) {
        DestroyWindow();
        return FALSE;
    }
    const int charWidth = host ? host->CharWidth() : 7;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const int width = ReadIntSetting(kSection, kColumns[c].widthKey, kColumns[c].defaultChars * charWidth,
                                         kSettingsFileName, TRUE);
        InsertColumn(static_cast<int>(c), LoadResourceText(kColumns[c].title).c_str(), LVCFMT_LEFT, width);
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    images_.m_hImageList = ImageList_LoadImage(nullptr, MAKEINTRESOURCE(IDB_FILE_TREE_IMAGES), 16, 0, kImageMask,
                                               IMAGE_BITMAP, LR_DEFAULTCOLOR);
    SetImageList(images_.m_hImageList, LVSIL_SMALL);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CQVTFileListView::SetFolder(const std::string& path)
{
    if (worker_.IsBusy())
        worker_.Pause();
    selectedRow_ = selectedSequence_ = -1;
    worker_.SetSelectedSequence(-1);
    // A relisting of the folder keeps its watch, and with it the watch's pace.
    const bool relisting = relisting_ && path == folder_;
    folder_ = path;
    if (!relisting)
        watcher_.Stop();
    if (path.empty()) {
        ListDrives();
        return;
    }
    if (!relisting)
        watcher_.Watch(path, m_hWnd, kFolderChanged, ++watchTag_);
    FileListing listing = ListFolder(path, WmaAvailable(), OptionsJapaneseUi() != FALSE);
    worker_.Records() = std::move(listing.items);
    worker_.SetEntryCount(listing.entryCount);
    ShowRows();
    refreshPending_ = listing.filesSeen;
    if (listing.filesSeen)
        worker_.BeginReading();
}

void CQVTFileListView::ListDrives()
{
    std::vector<FileListItem>& records = worker_.Records();
    records.clear();
    for (const Volume& volume : MountedVolumes()) {
        FileListItem item = DriveRecord(volume);
        item.sequence = static_cast<int>(records.size());
        records.push_back(std::move(item));
    }
    worker_.SetEntryCount(static_cast<int>(records.size()));
    refreshPending_ = FALSE;
    ShowRows();
}

void CQVTFileListView::ShowRows()
{
    std::vector<FileListItem> shown = worker_.Records();
    SortFileListItems(shown, sortKey_);
    DeleteAllItems();
    for (const FileListItem& record : shown) {
        const int row = InsertItem(GetItemCount(), record.name.c_str(), record.image);
        if (row < 0)
            continue;
        SetItemData(row, static_cast<DWORD_PTR>(record.sequence));
        for (int column = 1; column < static_cast<int>(kColumns.size()); ++column)
            SetItemText(row, column, FileListCellText(record, column).c_str());
        if (record.sequence == selectedSequence_)
            SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    WidenColumnsToFit();
}

void CQVTFileListView::WidenColumnsToFit()
{
    // Wide enough for every text and title, never narrower than set, and at
    // most 60 characters.
    const int widest = 60 * (host_ ? host_->CharWidth() : 7);
    for (int column = 0; column < static_cast<int>(kColumns.size()); ++column) {
        const int set = GetColumnWidth(column);
        if (set >= widest)
            continue;
        SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
        SetColumnWidth(column, std::min(std::max(set, GetColumnWidth(column)), widest));
    }
}

const FileListItem* CQVTFileListView::RecordOfRow(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    const auto sequence = static_cast<std::size_t>(GetItemData(row));
    auto& records = const_cast<FileListWorker&>(worker_).Records();
    return sequence < records.size() ? &records[sequence] : nullptr;
}

void CQVTFileListView::SortByColumn(int column)
{
    sortKey_ = NextFileListSortKey(sortKey_, column);
    SendMessage(LVM_SETSORTMARK, static_cast<WPARAM>(std::abs(sortKey_) - 1), sortKey_ > 0 ? 1 : 0);
    const bool busy = worker_.IsBusy();
    if (busy)
        worker_.Pause();
    ShowRows();
    if (busy)
        worker_.Resume();
}

BOOL CQVTFileListView::FindSelectedItem()
{
    const int row = GetNextItem(-1, LVNI_SELECTED);
    const FileListItem* record = RecordOfRow(row);
    if (!record) {
        selectedPath_.clear();
        selectedRow_ = selectedSequence_ = -1;
        return FALSE;
    }
    selectedRow_ = row;
    selectedSequence_ = record->sequence;
    // The path as found on disk: the shown name may be re-cased.
    selectedPath_ = record->fullPath;
    return TRUE;
}

void CQVTFileListView::OnFolderChanged()
{
    const std::string selected = selectedPath_;
    relisting_ = TRUE;
    SetFolder(folder_);
    for (int row = 0; row < GetItemCount(); ++row) {
        if (RecordOfRow(row)->fullPath == selected) {
            SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            FindSelectedItem();
            worker_.ReadSelectionFirst(selectedSequence_);
            break;
        }
    }
    relisting_ = FALSE;
}

void CQVTFileListView::OnSelectionChanged()
{
    if (relisting_)
        return;
    if (!CheckPathLimits(selectedPath_.c_str(), TRUE) || !host_)
        return;
    if (!IsBrowserAudioFile(selectedPath_, true) || RecordOfRow(selectedRow_)->isContainer) {
        host_->SetSelectedFile(FALSE, selectedPath_, TRUE);
        return;
    }
    worker_.ReadSelectionFirst(selectedSequence_);
    host_->SetSelectedFile(TRUE, selectedPath_, TRUE);
}

void CQVTFileListView::OnDoubleClick()
{
    if (!FindSelectedItem() || !host_)
        return;
    if (host_->HasSelectedFile())
        host_->OpenSelected();
    else
        host_->SelectTreePath(selectedPath_);
}

void CQVTFileListView::OpenSelectedFile()
{
    if (!FindSelectedItem())
        return;
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->OpenWaveEditor(selectedPath_.c_str(), 1, 0, nullptr);
}

void CQVTFileListView::RefreshUpdatedRows()
{
    if (!refreshPending_)
        return;
    // One pass more after the worker has parked.
    refreshPending_ = worker_.IsBusy();
    const std::vector<FileListWorker::Update> updates = worker_.TakeUpdates();
    for (const FileListWorker::Update& update : updates) {
        for (int row = 0; row < GetItemCount(); ++row) {
            if (static_cast<int>(GetItemData(row)) != update.sequence)
                continue;
            SetItemText(row, 1, update.format.c_str());
            SetItemText(row, 5, update.info.c_str());
            break;
        }
    }
    if (!updates.empty())
        WidenColumnsToFit();
}

void CQVTFileListView::ShowContextMenu(CPoint point)
{
    UINT align = TPM_LEFTALIGN;
    if (point.x == -1 && point.y == -1) {
        const int row = GetNextItem(-1, LVNI_SELECTED);
        CRect label;
        if (row < 0)
            return;
        const int half = GetItemRect(row, &label, LVIR_LABEL) ? label.Height() / 2 : 5;
        point = CPoint(label.left + half, label.top + half);
        ClientToScreen(&point);
    } else if (const CQVTMDIApp* app = GetQvtApp(); app && app->MenusRightAligned()) {
        align = TPM_RIGHTALIGN;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_FILELIST_MENU))
        return;
    CWnd* owner = GetMainFrame();
    if (CMenu* popup = menu.GetSubMenu(0); popup && owner)
        popup->TrackPopupMenu(align | TPM_RIGHTBUTTON, point.x, point.y, owner);
}

void CQVTFileListView::OnListNotify(const NMHDR& header)
{
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        const bool selectedNow = (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
        if (selectedNow && FindSelectedItem())
            OnSelectionChanged();
        break;
    }
    case NM_DBLCLK: OnDoubleClick(); break;
    case LVN_COLUMNCLICK: SortByColumn(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem); break;
    case LVN_BEGINDRAG: BeginDrag(); break;
    default: break;
    }
}

void CQVTFileListView::BeginDrag()
{
    dragging_ = TRUE;
    SetFocus();
    SetCapture();
}

BOOL CQVTFileListView::IsDropPoint(CPoint screen) const
{
    const HWND bar = host_ ? host_->BarWindow() : nullptr;
    const HWND frame = GetMainFrameHwnd();
    CRect barRect, frameRect;
    if (!bar || !frame || !::GetWindowRect(bar, &barRect) || !::GetWindowRect(frame, &frameRect))
        return FALSE;
    return !barRect.PtInRect(screen) && frameRect.PtInRect(screen);
}

void CQVTFileListView::EndDrag(CPoint screen)
{
    dragging_ = FALSE;
    ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (IsDropPoint(screen) && host_)
        host_->OpenSelected();
}

LRESULT CQVTFileListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN:
        if (host_)
            host_->StopPreview(TRUE);
        break;
    case kFolderChanged:
        if (wParam == watchTag_)
            OnFolderChanged();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (dragging_) {
            CPoint screen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&screen);
            if (message == WM_LBUTTONUP)
                EndDrag(screen);
            else
                ::SetCursor(::LoadCursor(nullptr, IsDropPoint(screen) ? IDC_HAND : IDC_ARROW));
            return 0;
        }
        break;
    case WM_CONTEXTMENU: ShowContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
    case WM_DESTROY:
        watcher_.Stop();
        worker_.Stop();
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            WriteIntSetting(kSection, kColumns[c].widthKey, GetColumnWidth(static_cast<int>(c)), kSettingsFileName,
                            TRUE);
        refreshPending_ = FALSE;
        break;
    default: break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CQVTFileListManagerWindow, CQVTSinglePaneWnd)

BOOL CQVTFileListManagerWindow::CreateList(MediaBrowserHost* host)
{
    return list_.CreateList(this, host, kListId);
}

BOOL CQVTFileListManagerWindow::OnControlNotify(const NMHDR& header, LRESULT*)
{
    list_.OnListNotify(header);
    return TRUE;
}
