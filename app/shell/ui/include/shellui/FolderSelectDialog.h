// "Specify Folder": the program's own folder chooser: the tree of the fixed
// drives and their folders, the chosen path in an edit, the free space on
// its drive, and "New folder", which makes a folder in the selected one for
// the user to name in place. Without a display, a script answers for the
// user (SetFolderDialogScript); with neither the dialog cancels.
#pragma once

#include "shellui/DialogBases.h"
#include "shellui/DriveTreeCtrl.h"

#include <functional>
#include <string>

class CQVTDirectorySelectDialog : public CQVTDialog {
public:
    CQVTDirectorySelectDialog(CWnd* pParent, BOOL showCapacity);

    // A caption in place of the template's, before DoModal.
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // The folder to open on, before DoModal.
    void SetSelectedPath(const std::string& path) { tree_.SetSelectedPath(path); }
    // With the check, OK makes sure the folder exists (offering to create it).
    void SetCheckOnOk(BOOL check) { checkOnOk_ = check; }
    // After IDOK: the chosen path (the edit's text).
    std::string GetSelectedPath() const { return chosen_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVTDriveTreeCtrl& Tree() { return tree_; }

protected:
    afx_msg void OnPathChanged();
    afx_msg void OnNewFolder();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCapacityFor(const std::string& path);
    BOOL IsOnListedDrive(const std::string& path) const;

    CQVTDriveTreeCtrl tree_;
    std::string capacityFormat_;
    std::string chosen_;
    std::string caption_;
    BOOL showCapacity_;
    BOOL showNewFolder_ = TRUE;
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
