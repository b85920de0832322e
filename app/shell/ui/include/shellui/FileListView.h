// The media browser's file list: the current folder's subfolders and audio
// files (or, for the empty folder, the drives) in six sortable columns, with
// the files' formats filled in by the attribute worker as it reads them. A
// change in the listed folder lists it again; a row dragged out of the bar
// onto the main window opens.
#pragma once

#include "shellui/FileListWorker.h"
#include "shellui/FolderWatcher.h"
#include "shellui/MediaBrowserHost.h"
#include "shellui/SinglePaneWnd.h"
#include "winui/afxwin.h"

#include <string>

class CQVTFileListView : public CListCtrl {
public:
    CQVTFileListView();
    ~CQVTFileListView() override;

    // The list as a child of the parent with its columns and worker; FALSE
    // when the window or the worker cannot be made.
    BOOL CreateList(CWnd* parent, MediaBrowserHost* host, UINT id);

    // Lists the folder; the empty path lists the drives.
    void SetFolder(const std::string& path);
    const std::string& GetFolder() const { return folder_; }
    // The selected row's path; FALSE with none selected.
    BOOL FindSelectedItem();
    const std::string& GetSelectedPath() const { return selectedPath_; }
    void OpenSelectedFile();
    // Shows the texts the worker has stored since the last call.
    void RefreshUpdatedRows();
    int GetSortKey() const { return sortKey_; }
    void SortByColumn(int column);
    // The record shown in the row, null for none.
    const FileListItem* RecordOfRow(int row) const;

    // The container passes the list's notifications on.
    void OnListNotify(const NMHDR& header);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ListDrives();
    void ShowRows();
    void OnSelectionChanged();
    void OnDoubleClick();
    void WidenColumnsToFit();
    void ShowContextMenu(CPoint point);
    // The watched folder changed: listed again, the same file selected.
    void OnFolderChanged();
    void BeginDrag();
    // Off the bar and over the main window: where a dragged row opens.
    BOOL IsDropPoint(CPoint screen) const;
    void EndDrag(CPoint screen);

    MediaBrowserHost* host_ = nullptr;
    FileListWorker worker_;
    FolderWatcher watcher_;
    // Tells the current watch's messages from those an earlier one left queued.
    WPARAM watchTag_ = 0;
    std::string folder_;
    std::string selectedPath_;
    int selectedRow_ = -1;
    int selectedSequence_ = -1;
    int sortKey_ = 1;
    BOOL refreshPending_ = FALSE;
    BOOL relisting_ = FALSE;
    BOOL dragging_ = FALSE;
    CImageList images_;
};

// The list's container, the right pane of the bar's splitter.
class CQVTFileListManagerWindow : public CQVTSinglePaneWnd {
    DECLARE_DYNCREATE(CQVTFileListManagerWindow)
public:
    BOOL CreateList(MediaBrowserHost* host);
    CQVTFileListView& GetList() { return list_; }

protected:
    CWnd& Control() override { return list_; }
    BOOL OnControlNotify(const NMHDR& header, LRESULT* result) override;

private:
    CQVTFileListView list_;
};
