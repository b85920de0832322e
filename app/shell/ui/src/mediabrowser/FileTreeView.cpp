#include "shellui/FileTreeView.h"

#include "shellui/ResourceText.h"

#include "shell/AppFolders.h"
#include "shellui/FileListModel.h"
#include "shellui/Subfolders.h"

#include "resource_mediabrowser.h"

#include <vector>

namespace {

constexpr COLORREF kImageMask = RGB(128, 0, 128);
constexpr UINT kTreeId = 12401;

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

bool IsUnder(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

} // namespace

std::string DriveNodeLabel(const Volume& volume)
{
    const std::string place = "(" + volume.mountPoint + ")";
    switch (volume.kind) {
    case VolumeKind::Removable: return LoadResourceText(IDS_DRIVE_REMOVABLE) + place;
    case VolumeKind::Network: return LoadResourceText(IDS_DRIVE_NETWORK) + place;
    case VolumeKind::Ram: return LoadResourceText(IDS_DRIVE_RAM) + place;
    case VolumeKind::Cd:
        return volume.label.empty() ? LoadResourceText(IDS_DRIVE_CD) + place : volume.label + " " + place;
    case VolumeKind::Fixed:
    default: return volume.label.empty() ? LoadResourceText(IDS_DRIVE_LOCAL) + place : volume.label + " " + place;
    }
}

BOOL CQVTFileTreeView::CreateTree(CWnd* parent, MediaBrowserHost* host, UINT id)
{
    host_ = host;
    CRect client;
    parent->GetClientRect(&client);
    if (!Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, client,
                parent, id))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    images_.m_hImageList = ImageList_LoadImage(nullptr, MAKEINTRESOURCE(IDB_FILE_TREE_IMAGES), 16, 0, kImageMask,
                                               IMAGE_BITMAP, LR_DEFAULTCOLOR);
    SetImageList(images_.m_hImageList, TVSIL_NORMAL);
    BuildRoots();
    return TRUE;
}

void CQVTFileTreeView::BuildRoots()
{
    musicFolder_ = MusicFolder();
    if (!musicFolder_.empty()) {
        const HTREEITEM music = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                           LoadResourceText(IDS_ROOT_MUSIC).c_str(), kImageMusicFolder, kImageMusicFolder, 0,
                                           0, kTreeMusic, TVI_ROOT, TVI_LAST);
        AddPlaceholderIfSubfolders(music, musicFolder_);
    }
    const HTREEITEM computer =
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, LoadResourceText(IDS_ROOT_COMPUTER).c_str(),
                   kImageComputer, kImageComputer, 0, 0, kTreeComputer, TVI_ROOT, TVI_LAST);
    for (const Volume& volume : MountedVolumes())
        AddDriveNode(computer, volume);
}

BOOL CQVTFileTreeView::AddDriveNode(HTREEITEM parent, const Volume& volume)
{
    int image = kImageHardDisk;
    switch (volume.kind) {
    case VolumeKind::Removable: image = kImageRemovable; break;
    case VolumeKind::Network: image = kImageNetwork; break;
    case VolumeKind::Cd: image = kImageCd; break;
    default: break;
    }
    const HTREEITEM node = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                      DriveNodeLabel(volume).c_str(), image, image, 0, 0, kTreeDrive, parent, TVI_LAST);
    if (!node)
        return FALSE;
    // Removable media and discs are not read until they are opened.
    if (volume.kind == VolumeKind::Removable || volume.kind == VolumeKind::Cd)
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageFolder, kImageFolder, 0, 0,
                   kTreeFolder, node, TVI_LAST);
    else
        AddPlaceholderIfSubfolders(node, volume.mountPoint);
    return TRUE;
}

BOOL CQVTFileTreeView::AddPlaceholderIfSubfolders(HTREEITEM node, const std::string& folder)
{
    std::vector<std::string> names;
    if (!ReadSubfolders(folder, &names, true) || names.empty())
        return FALSE;
    InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageFolder, kImageFolder, 0, 0,
               kTreeFolder, node, TVI_SORT);
    return TRUE;
}

int CQVTFileTreeView::FillSubfolders(HTREEITEM node, const std::string& folder)
{
    std::vector<std::string> names;
    if (!ReadSubfolders(folder, &names, false)) {
        if (!GetParentItem(node))
            InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageFolder, kImageFolder, 0, 0,
                       kTreeSearchFailed, node, TVI_LAST);
        return 0;
    }
    for (const std::string& name : names) {
        // The name as it is on disk: on a case-sensitive file system a
        // re-cased name would name another folder, or none.
        const HTREEITEM child = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name.c_str(),
                                           kImageFolder, kImageOpenFolder, 0, 0, kTreeFolder, node, TVI_SORT);
        AddPlaceholderIfSubfolders(child, JoinFolderPath(folder, name));
    }
    return static_cast<int>(names.size());
}

std::string CQVTFileTreeView::GetNodeSegment(HTREEITEM node) const
{
    switch (GetItemData(node)) {
    case kTreeMusic: return musicFolder_;
    case kTreeComputer: return {};
    case kTreeDrive: {
        const std::string text = GetItemText(node);
        const std::size_t open = text.rfind('(');
        const std::size_t close = text.rfind(')');
        return open != std::string::npos && close != std::string::npos && close > open
                   ? text.substr(open + 1, close - open - 1)
                   : text;
    }
    default: return GetItemText(node);
    }
}

std::string CQVTFileTreeView::GetNodePath(HTREEITEM node) const
{
    if (!node)
        return {};
    std::string path = GetNodeSegment(node);
    for (HTREEITEM up = GetParentItem(node); up; up = GetParentItem(up)) {
        std::string segment = GetNodeSegment(up);
        if (!segment.empty() && segment.back() != '/')
            segment += '/';
        path = segment + path;
    }
    return path;
}

std::string CQVTFileTreeView::GetSelectedPath() const
{
    return GetNodePath(GetSelectedItem());
}

BOOL CQVTFileTreeView::OnItemExpanding(const NMTREEVIEW& note)
{
    if (note.action != TVE_EXPAND || rebuilding_)
        return FALSE;
    const HTREEITEM node = note.itemNew.hItem;
    rebuilding_ = TRUE;
    SelectItem(node);
    BOOL refuse = FALSE;
    if (GetItemData(node) != kTreeComputer) {
        while (HTREEITEM child = GetChildItem(node))
            DeleteItem(child);
        refuse = FillSubfolders(node, GetNodePath(node)) == 0;
    }
    rebuilding_ = FALSE;
    return refuse;
}

void CQVTFileTreeView::OnSelectionChanged(const NMTREEVIEW& note)
{
    if (host_)
        host_->SetSelectedFile(FALSE, "", FALSE);
    if (note.itemNew.hItem)
        OnFolderSelected(GetNodePath(note.itemNew.hItem));
}

void CQVTFileTreeView::OnFolderSelected(const std::string& path)
{
    if (host_)
        host_->ShowFolder(path);
}

BOOL CQVTFileTreeView::WalkComponents(HTREEITEM first, const std::string& rest)
{
    BOOL matched = FALSE;
    HTREEITEM node = first;
    for (const std::string& component : SplitComponents(rest)) {
        while (node && GetItemText(node) != component)
            node = GetNextSiblingItem(node);
        if (!node)
            break;
        Expand(node, TVE_EXPAND);
        SelectItem(node);
        matched = TRUE;
        node = GetChildItem(node);
    }
    return matched;
}

BOOL CQVTFileTreeView::SelectPath(const std::string& path)
{
    HTREEITEM music = nullptr, computer = nullptr;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root))
        (GetItemData(root) == kTreeMusic ? music : computer) = root;
    if (music && !musicFolder_.empty() && IsUnder(path, musicFolder_)) {
        Expand(music, TVE_EXPAND);
        SelectItem(music);
        WalkComponents(GetChildItem(music), path.substr(musicFolder_.size()));
        return TRUE;
    }
    if (!computer)
        return FALSE;
    Expand(computer, TVE_EXPAND);
    // The drive whose mount point holds the path most closely.
    HTREEITEM drive = nullptr;
    std::size_t longest = 0;
    for (HTREEITEM d = GetChildItem(computer); d; d = GetNextSiblingItem(d)) {
        const std::string mountPoint = GetNodeSegment(d);
        if (IsUnder(path, mountPoint) && mountPoint.size() >= longest) {
            drive = d;
            longest = mountPoint.size();
        }
    }
    SelectItem(computer);
    if (!drive)
        return FALSE;
    Expand(drive, TVE_EXPAND);
    SelectItem(drive);
    WalkComponents(GetChildItem(drive), path.substr(longest));
    return TRUE;
}

void CQVTFileTreeView::Refresh()
{
    const HTREEITEM selected = GetSelectedItem();
    const std::string path = GetNodePath(selected);
    const BOOL wasExpanded = selected && GetItemState(selected, TVIS_EXPANDED);
    rebuilding_ = TRUE;
    DeleteAllItems();
    rebuilding_ = FALSE;
    BuildRoots();
    if (!SelectPath(path))
        return;
    if (const HTREEITEM again = GetSelectedItem(); again && !wasExpanded)
        Expand(again, TVE_COLLAPSE);
}

void CQVTFileTreeView::ScrollOneLine(int delta)
{
    const HTREEITEM first = GetFirstVisibleItem();
    if (!first)
        return;
    HTREEITEM target = nullptr;
    if (delta > 0) {
        target = GetPrevVisibleItem(first);
    } else {
        target = first;
        for (UINT step = 0; target && step < GetVisibleCount(); ++step)
            target = GetNextVisibleItem(target);
    }
    if (target)
        EnsureVisible(target);
}

LRESULT CQVTFileTreeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL) {
        ScrollOneLine(static_cast<short>(HIWORD(wParam)));
        return 0;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CQVTFileTreeManagerWindow, CQVTSinglePaneWnd)

BOOL CQVTFileTreeManagerWindow::CreateTree(MediaBrowserHost* host)
{
    return tree_.CreateTree(this, host, kTreeId);
}

BOOL CQVTFileTreeManagerWindow::OnControlNotify(const NMHDR& header, LRESULT* result)
{
    const auto& note = reinterpret_cast<const NMTREEVIEW&>(header);
    if (header.code == TVN_ITEMEXPANDING) {
        *result = tree_.OnItemExpanding(note);
        return TRUE;
    }
    if (header.code == TVN_SELCHANGED) {
        tree_.OnSelectionChanged(note);
        return TRUE;
    }
    return FALSE;
}
