// The folder chooser's tree: the computer's fixed drives and their folders,
// read when opened (an item with subfolders shows its button through an
// empty child), kept up to date while it shows, and a "New folder" the user
// names in place. Created on its own (Create) the tree shows buttons and
// lines and fills itself; in a dialog the dialog fills it.
#pragma once

#include "shell/Volumes.h"
#include "shellui/DriveWatchers.h"
#include "winui/afxwin.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CQVTDriveTreeCtrl : public CTreeCtrl {
public:
    // Posted by the watchers with the drive's index.
    static constexpr UINT kDriveChanged = 0x800;
    // Sent to the notify window when the selected path changed.
    static constexpr UINT kSelectedPathChanged = 0xA00;

    // Adds the drives, starts their watchers; the number of drives added.
    int FillDrives(CWnd* notify);
    // Opens the items down to the path and, with select, selects the last;
    // FALSE when a part of the path has no item.
    BOOL SelectPath(const std::string& path, BOOL select);
    virtual void SetSelectedPath(const std::string& path);
    std::string GetSelectedPath() const { return selected_; }
    // Makes "New Folder" (or "New Folder (n)") in the selected folder,
    // selects it and opens its label for the user's name.
    void NewFolder();

    std::string GetItemPath(HTREEITEM item) const;
    std::string GetItemFullPath(HTREEITEM item) const;
    // The mount points of the listed drives, in their order.
    std::vector<std::string> DriveRoots() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The tree's own notifications, handled before its parent hears them.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL OnTreeNotify(const NMHDR& header, LRESULT* result);
    BOOL AddDriveItem(const Volume& volume);
    void AddDummyChildIfSubfolders(HTREEITEM item, const std::string& path);
    void UpdateDummyChild(HTREEITEM item, const std::string& path);
    HTREEITEM AddFolderItem(HTREEITEM parent, const std::string& name, const std::string& path);
    int FillChildren(HTREEITEM item, const std::string& path);
    void DeleteChildren(HTREEITEM item);
    BOOL OnItemExpanding(const NMTREEVIEW& note);
    void OnSelChanged(const NMTREEVIEW& note);
    void OnEndLabelEdit(const NMTVDISPINFO& note);
    void OnDriveChanged(int drive);
    void RefreshSubtree(HTREEITEM item, const std::string& path);
    int DriveOf(HTREEITEM item) const;
    BOOL IsDrive(HTREEITEM item) const;
    void StartLabelEdit();

    std::string selected_;
    BOOL labelEditAllowed_ = FALSE;
    std::string newParent_;
    std::string newName_;
    CImageList images_;
    std::vector<std::pair<HTREEITEM, std::string>> drives_; // item, mount point
    DriveWatchers watchers_;
    CWnd* notify_ = nullptr;
};

// Where the tree's drives come from: the fixed volumes mounted now unless a
// source was set (tests list folders of their own). Returns the source it
// replaces.
using DriveSource = std::function<std::vector<Volume>()>;
DriveSource SetDriveSource(DriveSource source);
