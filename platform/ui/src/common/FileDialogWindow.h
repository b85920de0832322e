// The visible window of a file dialog: the folder chain, the file list, the
// name and the type, and the rules of accepting what the user chose.
#pragma once

#include "winui/FileDialog.h"

#include <string>
#include <vector>

namespace winui::detail {

class FileDialogWindow : public CDialog {
public:
    FileDialogWindow(CFileDialog& owner, bool open, CWnd* parent);

    const std::string& Folder() const { return folder_; }
    bool Ended() const { return ended_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    afx_msg void OnListSelChange();
    afx_msg void OnListDblClk();
    afx_msg void OnFolderSelChange();
    afx_msg void OnTypeSelChange();
    LRESULT OnScript(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct Entry {
        std::string name;
        bool folder;
    };

    void Navigate(const std::string& folder);
    void FillList();
    void Notify(UINT code);
    void Accept();
    bool Finish(const std::vector<std::string>& paths);
    std::string Resolve(const std::string& name) const;
    std::vector<std::string> NamesTyped() const;
    int Ask(const std::string& text, UINT type);
    void End(int result);

    CFileDialog& owner_;
    bool open_;
    res::Dialog tpl_{};
    res::Dialog childTpl_{};
    std::vector<std::pair<std::string, std::string>> filters_;
    std::string folder_;
    std::string pattern_; // typed wildcards in place of the type's
    std::vector<Entry> entries_;
    bool ended_ = false;
};

// The error of the last file dialog of this thread.
void SetFileDialogError(DWORD error);
FileDialogResponder CurrentFileDialogResponder();

} // namespace winui::detail
