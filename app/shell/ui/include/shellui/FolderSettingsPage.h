// The "Folder Settings" page of the options sheet: the work folder and the
// list of VST 2 plug-in folders ("Settings"/"VSTPath0".."VSTPath31").
#pragma once

#include "shellui/DialogBases.h"

#include <string>

inline constexpr int kMaxVstFolders = 32;
inline constexpr UINT_PTR kDefaultButtonTimer = 105;

// Refused: the place is not allowed or the list is full (the user was told);
// NotAdded: an empty or over-long path.
enum class VstFolderAdd { Added, Refused, NotAdded };

class CQVTWorkDirSettingDialog : public CQVTPropertyPage {
public:
    CQVTWorkDirSettingDialog();

    BOOL OnInitDialog() override;
    BOOL ApplyPage() override;

    // What Add does with the folder the user chose.
    VstFolderAdd AddVstFolder(const std::string& path);

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnDefault();
    afx_msg void OnBrowse();
    afx_msg void OnAddFolder();
    afx_msg void OnDeleteFolder();
    afx_msg void OnDeleteAllFolders();
    afx_msg void OnChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCapacityFor(const std::string& path);
    void StoreVstFolders();
    void RescanPlugins();

    std::string capacityFormat_;
    UINT_PTR timer_ = 0;
    BOOL listChanged_ = FALSE;
    BOOL addUsed_ = FALSE;
};
