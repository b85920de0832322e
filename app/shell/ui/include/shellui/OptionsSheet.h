// The Options property sheet: general, recording, folder and CD writer pages,
// and the touch page where the system has a ready touch digitizer.
#pragma once

#include "shellui/DialogBases.h"
#include "shellui/FolderSettingsPage.h"
#include "shellui/GeneralSettingsPages.h"
#include "shellui/IDPushButton.h"
#include "shellui/TouchSettingPage.h"
#include "shellui/CdrSettingPage.h"

#include <memory>

// Indexes of the pages, for the first page to show.
inline constexpr UINT kOptionsGeneralPage = 0;
inline constexpr UINT kOptionsRecordingPage = 1;
inline constexpr UINT kOptionsFolderPage = 2;

class CQVTAppOptionPropSheet : public CQVTPropertySheet {
public:
    CQVTAppOptionPropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CQVTAppOptionPropSheet() override;

    BOOL OnInitDialog() override;
    // Help opens the program's manual, as every help command does.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CQVTGeneralSettingPage& GeneralPage() { return general_; }
    CQVTRecModeSettingPage& RecordingPage() { return recording_; }
    CQVTWorkDirSettingDialog& FolderPage() { return folder_; }

private:
    CQVTGeneralSettingPage general_;
    CQVTRecModeSettingPage recording_;
    CQVTWorkDirSettingDialog folder_;
    CQVTCdrSettingDlg cdWriter_;
    std::unique_ptr<CQVTTouchSettingPage> touch_; // only with a ready digitizer
    CQVTIDPushButton buttons_;
};
