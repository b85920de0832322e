// The visible window of a file dialog: the folder chain, the file list with
// its view, the name and the type, and the rules of accepting what the user
// chose.
#pragma once

#include "winui/FileDialog.h"
#include "winui/ImageList.h"
#include "winui/ListCtrl.h"

#include <string>
#include <vector>

namespace winui::detail {

class FileDialogWindow : public CDialog {
public:
    FileDialogWindow(CFileDialog& owner, bool open, CWnd* parent);
    ~FileDialogWindow() override;
    FileDialogWindow(const FileDialogWindow&) = delete;
    FileDialogWindow& operator=(const FileDialogWindow&) = delete;

    const std::string& Folder() const { return folder_; }
    bool Ended() const { return ended_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnListSelChange(int index);
    void OnListDblClk(int index);
    afx_msg void OnViewSelChange();
    afx_msg void OnViewChanged();
    afx_msg void OnFolderSelChange();
    afx_msg void OnTypeSelChange();
    afx_msg void OnUp();
    afx_msg void OnHome();
    LRESULT OnScript(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct Entry {
        std::string name;
        bool folder;
    };

    void Navigate(const std::string& folder);
    CListCtrl* Items() const;
    void PrepareList();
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
    // The name of the entry last chosen in the list, byte for byte, and the
    // name box's text for it: a name that is not UTF-8 shows otherwise.
    std::string chosenName_;
    std::string chosenShown_;
    bool ended_ = false;
    HIMAGELIST smallImages_ = nullptr;
    HIMAGELIST largeImages_ = nullptr;
    HIMAGELIST thumbnails_ = nullptr; // made while the list shows thumbnails
    bool showsThumbnails_ = false;
};

// A folder (image 0) and a page (image 1), size pixels square.
HIMAGELIST MakeFileDialogImages(int size);
// Appends the picture file, scaled into one image of the list, on white;
// its index, or -1 when the file is no picture.
int AddThumbnail(HIMAGELIST images, const std::string& path);

// The error of the last file dialog of this thread.
void SetFileDialogError(DWORD error);
FileDialogResponder CurrentFileDialogResponder();

} // namespace winui::detail
