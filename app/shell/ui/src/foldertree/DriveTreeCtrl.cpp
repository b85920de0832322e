#include "shellui/DriveTreeCtrl.h"

#include "shellui/FileListModel.h"
#include "shellui/FileTreeView.h"
#include "shellui/OptionsMessages.h"
#include "shell/WorkFolderCheck.h"
#include "shellui/Subfolders.h"

#include "resource_mediabrowser.h"
#include "resource_options.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "winui/Cursor.h"
#include "winui/Session.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace {

constexpr COLORREF kImageMask = RGB(128, 0, 128);
constexpr DWORD_PTR kDriveData = 1;

DriveSource& Source()
{
    static DriveSource source;
    return source;
}

std::vector<Volume> FixedVolumes()
{
    if (Source())
        return Source()();
    std::vector<Volume> fixed;
    for (const Volume& volume : MountedVolumes())
        if (volume.kind == VolumeKind::Fixed)
            fixed.push_back(volume);
    return fixed;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsUnder(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// A name the user may give a folder: one component, never "." or "..".
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string MakeNewFolderName(const std::string& parent)
{
    const std::string base = winui::LoadResourceString(IDS_NEW_FOLDER_NAME);
    for (int n = 1; n <= 9998; ++n) {
        const std::string candidate = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        if (!Exists(parent + candidate))
            return candidate;
    }
    return {};
}

} // namespace

DriveSource SetDriveSource(DriveSource source)
{
    DriveSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

int CQVTDriveTreeCtrl::FillDrives(CWnd* notify)
{
    notify_ = notify;
    if (!images_.m_hImageList) {
        images_.m_hImageList = ImageList_LoadImage(nullptr, MAKEINTRESOURCE(IDB_FILE_TREE_IMAGES), 16, 0, kImageMask,
                                                   IMAGE_BITMAP, LR_DEFAULTCOLOR);
        SetImageList(images_.m_hImageList, TVSIL_NORMAL);
    }
    int added = 0;
    for (const Volume& volume : FixedVolumes())
        added += AddDriveItem(volume) ? 1 : 0;
    return added;
}

BOOL CQVTDriveTreeCtrl::AddDriveItem(const Volume& volume)
{
    const HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                      DriveNodeLabel(volume).c_str(), kImageHardDisk, kImageHardDisk, 0, 0, kDriveData,
                                      TVI_ROOT, TVI_LAST);
    if (!item)
        return FALSE;
    const int drive = static_cast<int>(drives_.size());
    drives_.emplace_back(item, volume.mountPoint);
    AddDummyChildIfSubfolders(item, volume.mountPoint);
    watchers_.Start(drive, volume.mountPoint, m_hWnd, kDriveChanged);
    return TRUE;
}

std::vector<std::string> CQVTDriveTreeCtrl::DriveRoots() const
{
    std::vector<std::string> roots;
    for (const auto& drive : drives_)
        roots.push_back(drive.second);
    return roots;
}

BOOL CQVTDriveTreeCtrl::IsDrive(HTREEITEM item) const
{
    return DriveOf(item) >= 0 && !GetParentItem(item);
}

int CQVTDriveTreeCtrl::DriveOf(HTREEITEM item) const
{
    for (HTREEITEM up = item; up; up = GetParentItem(up)) {
        if (GetParentItem(up))
            continue;
        for (std::size_t i = 0; i < drives_.size(); ++i)
            if (drives_[i].first == up)
                return static_cast<int>(i);
    }
    return -1;
}

std::string CQVTDriveTreeCtrl::GetItemPath(HTREEITEM item) const
{
    if (!GetParentItem(item))
        if (const int drive = DriveOf(item); drive >= 0)
            return drives_[static_cast<std::size_t>(drive)].second;
    return GetItemText(item);
}

std::string CQVTDriveTreeCtrl::GetItemFullPath(HTREEITEM item) const
{
    std::vector<std::string> parts;
    for (HTREEITEM up = item; up; up = GetParentItem(up))
        parts.push_back(GetItemPath(up));
    std::string path;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += *part;
    }
    return path;
}

void CQVTDriveTreeCtrl::AddDummyChildIfSubfolders(HTREEITEM item, const std::string& path)
{
    if (const int drive = DriveOf(item); drive >= 0)
        watchers_.Watch(drive, path);
    if (HasSubfolders(path))
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageHardDisk, kImageHardDisk, 0, 0,
                   0, item, TVI_LAST);
}

void CQVTDriveTreeCtrl::UpdateDummyChild(HTREEITEM item, const std::string& path)
{
    const bool has = HasSubfolders(path);
    if (has && !ItemHasChildren(item)) {
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageHardDisk, kImageHardDisk, 0, 0,
                   0, item, TVI_LAST);
        Invalidate();
    } else if (!has && ItemHasChildren(item)) {
        DeleteChildren(item);
    }
}

void CQVTDriveTreeCtrl::DeleteChildren(HTREEITEM item)
{
    while (const HTREEITEM child = GetChildItem(item))
        DeleteItem(child);
}

HTREEITEM CQVTDriveTreeCtrl::AddFolderItem(HTREEITEM parent, const std::string& name, const std::string& path)
{
    const HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name.c_str(),
                                      kImageFolder, kImageOpenFolder, 0, 0, 0, parent, TVI_SORT);
    if (item)
        AddDummyChildIfSubfolders(item, path);
    return item;
}

int CQVTDriveTreeCtrl::FillChildren(HTREEITEM item, const std::string& path)
{
    std::vector<std::string> names;
    if (!ReadSubfolders(path, &names, false)) {
        if (IsDrive(item))
            InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageHardDisk, kImageHardDisk,
                       0, 0, 0, item, TVI_LAST);
        return 0;
    }
    for (const std::string& name : names)
        AddFolderItem(item, name, JoinFolderPath(path, name));
    return static_cast<int>(names.size());
}

BOOL CQVTDriveTreeCtrl::OnItemExpanding(const NMTREEVIEW& note)
{
    const HTREEITEM item = note.itemNew.hItem;
    const std::string path = GetItemFullPath(item);
    if (!IsDrive(item) && !IsFolder(path)) {
        DeleteItem(item);
        return TRUE;
    }
    DeleteChildren(item);
    if (note.action == TVE_EXPAND)
        return FillChildren(item, path) == 0;
    if (IsDrive(item))
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "", kImageHardDisk, kImageHardDisk, 0, 0,
                   0, item, TVI_LAST);
    else
        AddDummyChildIfSubfolders(item, path);
    return FALSE;
}

void CQVTDriveTreeCtrl::OnSelChanged(const NMTREEVIEW& note)
{
    const HTREEITEM item = note.itemNew.hItem;
    if (!item)
        return;
    const std::string path = GetItemFullPath(item);
    if (!IsDrive(item) && !IsFolder(path)) {
        DeleteItem(item);
        return;
    }
    if (!GetItemState(item, TVIS_EXPANDED) || !ItemHasChildren(item))
        UpdateDummyChild(item, path);
    SetSelectedPath(path);
}

void CQVTDriveTreeCtrl::SetSelectedPath(const std::string& path)
{
    selected_ = path;
    if (notify_ && notify_->m_hWnd)
        notify_->SendMessage(kSelectedPathChanged);
}

BOOL CQVTDriveTreeCtrl::SelectPath(const std::string& path, BOOL select)
{
    CWaitCursor wait;
    // The drive whose mount point holds the path most closely.
    HTREEITEM item = nullptr;
    std::size_t longest = 0;
    for (const auto& [driveItem, mountPoint] : drives_) {
        if (IsUnder(path, mountPoint) && (!item || mountPoint.size() > longest)) {
            item = driveItem;
            longest = mountPoint.size();
        }
    }
    if (!item)
        return FALSE;
    // Names as they are on disk: on a case-sensitive file system another
    // case names another folder.
    for (const std::string& component : Components(path.substr(longest))) {
        Expand(item, TVE_EXPAND);
        HTREEITEM child = GetChildItem(item);
        while (child && GetItemText(child) != component)
            child = GetNextSiblingItem(child);
        if (!child)
            return FALSE;
        item = child;
    }
    Expand(item, TVE_EXPAND);
    if (select)
        SelectItem(item);
    return TRUE;
}

void CQVTDriveTreeCtrl::NewFolder()
{
    const HTREEITEM parentItem = GetSelectedItem();
    if (!parentItem)
        return; // nowhere to make it
    std::string parent = GetItemFullPath(parentItem);
    if (parent.empty() || parent.back() != '/')
        parent += '/';
    const std::string name = MakeNewFolderName(parent);
    if (name.empty()) {
        OptionsMessage(IDS_FOLDER_CREATE_FAILED, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!CreateDirectoryA((parent + name).c_str(), nullptr)) {
        OptionsMessageText(SystemErrorText(GetLastError()), MB_OK | MB_ICONINFORMATION);
        return;
    }
    newParent_ = parent;
    newName_ = name;
    AddFolderItem(parentItem, name, parent + name);
    selected_ = parent + name;
    SelectPath(selected_, TRUE);
    SetFocus();
    StartLabelEdit();
}

void CQVTDriveTreeCtrl::StartLabelEdit()
{
    labelEditAllowed_ = TRUE;
    if (!EditLabel(GetSelectedItem()))
        labelEditAllowed_ = FALSE;
}

void CQVTDriveTreeCtrl::OnEndLabelEdit(const NMTVDISPINFO& note)
{
    if (!note.item.pszText || !*note.item.pszText || newName_ == note.item.pszText)
        return;
    const std::string typed = note.item.pszText;
    const std::string from = newParent_ + newName_;
    const std::string to = newParent_ + typed;
    // A slash would move the folder elsewhere rather than rename it.
    if (!IsPlainName(typed)) {
        OptionsMessageText(SystemErrorText(ERROR_INVALID_PARAMETER), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MoveFileA(from.c_str(), to.c_str())) {
        SetItemText(note.item.hItem, typed.c_str());
        newName_ = typed;
        SetSelectedPath(to);
        return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        OptionsMessageText(FormatStringId(IDS_FOLDER_NAME_EXISTS, newName_), MB_OK | MB_ICONERROR);
        if (GetSelectedItem() == note.item.hItem)
            StartLabelEdit();
        return;
    }
    OptionsMessageText(SystemErrorText(error), MB_OK | MB_ICONINFORMATION);
}

void CQVTDriveTreeCtrl::OnDriveChanged(int drive)
{
    watchers_.Taken(drive);
    if (drive < 0 || static_cast<std::size_t>(drive) >= drives_.size())
        return;
    const auto& [item, root] = drives_[static_cast<std::size_t>(drive)];
    RefreshSubtree(item, root);
}

void CQVTDriveTreeCtrl::RefreshSubtree(HTREEITEM item, const std::string& path)
{
    if (GetItemState(item, TVIS_EXPANDED) && ItemHasChildren(item)) {
        std::set<std::string> kept;
        for (HTREEITEM child = GetChildItem(item); child;) {
            const HTREEITEM next = GetNextSiblingItem(child);
            const std::string name = GetItemText(child);
            if (IsFolder(JoinFolderPath(path, name)))
                kept.insert(name);
            else
                DeleteItem(child);
            child = next;
        }
        std::vector<std::string> names;
        ReadSubfolders(path, &names, false);
        for (const std::string& name : names)
            if (!kept.count(name))
                AddFolderItem(item, name, JoinFolderPath(path, name));
        for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
            RefreshSubtree(child, JoinFolderPath(path, GetItemText(child)));
        return;
    }
    if (!IsDrive(item)) {
        UpdateDummyChild(item, path);
        Expand(item, TVE_COLLAPSE);
    }
}

BOOL CQVTDriveTreeCtrl::OnTreeNotify(const NMHDR& header, LRESULT* result)
{
    switch (header.code) {
    case TVN_ITEMEXPANDING:
        *result = OnItemExpanding(reinterpret_cast<const NMTREEVIEW&>(header));
        return TRUE;
    case TVN_SELCHANGED:
        OnSelChanged(reinterpret_cast<const NMTREEVIEW&>(header));
        *result = 0;
        return TRUE;
    case TVN_BEGINLABELEDIT:
        // Only the edits the tree starts itself.
        *result = !labelEditAllowed_;
        labelEditAllowed_ = FALSE;
        return TRUE;
    case TVN_ENDLABELEDIT:
        OnEndLabelEdit(reinterpret_cast<const NMTVDISPINFO&>(header));
        *result = FALSE; // the item's text follows the rename, never the typing
        return TRUE;
    default: return FALSE;
    }
}

BOOL CQVTDriveTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && OnTreeNotify(*reinterpret_cast<const NMHDR*>(lParam), pResult))
        return TRUE;
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CQVTDriveTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
    return CTreeCtrl::PreCreateWindow(cs);
}

LRESULT CQVTDriveTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kDriveChanged: OnDriveChanged(static_cast<int>(wParam)); return 0;
    // Only a tree created on its own hears its creation: it fills itself.
    case WM_CREATE: {
        const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
        if (result != -1)
            FillDrives(nullptr);
        return result;
    }
    case WM_DESTROY: watchers_.StopAll(); break;
    default: break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}
