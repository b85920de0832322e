// "Specify Folder": the program's own folder chooser. The list is a tree cut
// along one path: the folders from the root down to the open one, indented
// by depth, then its subfolders; a double click opens any of them, "New
// folder" makes one in the open folder. Without a display, a script answers for the
// user (SetFolderDialogScript); with neither the dialog cancels.
#pragma once

#include "shellui/DialogBases.h"

#include <functional>
#include <string>
#include <vector>

class CQVTDirectorySelectDialog : public CQVTDialog {
public:
    CQVTDirectorySelectDialog(CWnd* pParent, BOOL showCapacity);

    // The folder to open on, before DoModal.
    void SetSelectedPath(const std::string& path) { selected_ = path; }
    // With the check, OK makes sure the folder exists (offering to create it).
    void SetCheckOnOk(BOOL check) { checkOnOk_ = check; }
    // After IDOK: the chosen path (the edit's text).
    std::string GetSelectedPath() const { return chosen_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shows the subfolders of the folder; FALSE when it cannot be read.
    BOOL OpenFolder(const std::string& folder);
    // Makes "New Folder" (or "New Folder (n)") in the listed folder, selects
    // it and returns its path; empty on failure (the user was told).
    std::string NewFolder();

protected:
    afx_msg void OnListSelChange();
    afx_msg void OnListDoubleClick();
    afx_msg void OnPathChanged();
    afx_msg void OnNewFolder();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCapacityFor(const std::string& path);
    std::string ListEntryPath(int index) const;

    std::string capacityFormat_;
    std::string selected_;
    std::string chosen_;
    std::string listed_;
    std::vector<std::string> entries_; // the path of each list entry
    BOOL showCapacity_;
    BOOL checkOnOk_ = FALSE;
};

// Called once the dialog shows, instead of the user; it works the dialog by
// its controls (while the dialog shows, it has not ended). Returns the script
// it replaces.
using FolderDialogScript = std::function<void(CQVTDirectorySelectDialog&)>;
FolderDialogScript SetFolderDialogScript(FolderDialogScript script);

// The free space of the path's file system after the disk margin, as the
// capacity lines show it ("0KB" when it cannot be asked).
std::string GetFreeSpaceText(const std::string& path);
