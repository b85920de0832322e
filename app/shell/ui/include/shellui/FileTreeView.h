// The media browser's folder tree: a "Music" root for the user's music
// folder and a "Computer" root with one node per drive; folders are read
// when they are opened, and a node that has subfolders shows its button
// through an empty placeholder child.
#pragma once

#include "shell/Volumes.h"
#include "shellui/MediaBrowserHost.h"
#include "shellui/SinglePaneWnd.h"
#include "winui/afxwin.h"

#include <string>

// What a node is, its item data.
enum FileTreeNodeKind : DWORD_PTR {
    kTreeFolder = 0,
    kTreeDrive = 1,
    kTreeSearchFailed = 2, // the placeholder of a root whose folder cannot be read
    kTreeComputer = 7,
    kTreeMusic = 8,
};

// "Data (/mnt/data)", "Local Disk(/)", "Removable Disk(/media/me/STICK)".
std::string DriveNodeLabel(const Volume& volume);

class CQVTFileTreeView : public CTreeCtrl {
public:
    BOOL CreateTree(CWnd* parent, MediaBrowserHost* host, UINT id);

    // The music folder's root (when the system names one) and the computer's.
    void BuildRoots();
    // Opens and selects the nodes down to the path; FALSE when no root holds it.
    BOOL SelectPath(const std::string& path);
    // Builds the roots again and selects the selected folder again, opened
    // when it was.
    void Refresh();
    std::string GetSelectedPath() const;
    std::string GetNodePath(HTREEITEM node) const;
    // One line up for a positive delta, else one line down.
    void ScrollOneLine(int delta);

    // The container passes the tree's notifications on.
    BOOL OnItemExpanding(const NMTREEVIEW& note);
    void OnSelectionChanged(const NMTREEVIEW& note);

protected:
    virtual void OnFolderSelected(const std::string& path);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string GetNodeSegment(HTREEITEM node) const;
    BOOL AddDriveNode(HTREEITEM parent, const Volume& volume);
    BOOL AddPlaceholderIfSubfolders(HTREEITEM node, const std::string& folder);
    int FillSubfolders(HTREEITEM node, const std::string& folder);
    BOOL WalkComponents(HTREEITEM first, const std::string& rest);

    MediaBrowserHost* host_ = nullptr;
    CImageList images_;
    std::string musicFolder_;
    BOOL rebuilding_ = FALSE;
};

// The tree's container, the left pane of the bar's splitter.
class CQVTFileTreeManagerWindow : public CQVTSinglePaneWnd {
    DECLARE_DYNCREATE(CQVTFileTreeManagerWindow)
public:
    BOOL CreateTree(MediaBrowserHost* host);
    CQVTFileTreeView& GetTree() { return tree_; }

protected:
    CWnd& Control() override { return tree_; }
    BOOL OnControlNotify(const NMHDR& header, LRESULT* result) override;

private:
    CQVTFileTreeView tree_;
};
