#include "shellui/neighbours/options_pages.h"
#include "shellui/neighbours/options_plugins.h"

#include "resource_options.h"

CQVTCdrSettingDlg::CQVTCdrSettingDlg() : CQVTPropertyPage(IDD_CDR_SETTINGS) {}

CQVTTouchSettingPage::CQVTTouchSettingPage() : CQVTPropertyPage(IDD_TOUCH_SETTINGS) {}

BOOL TouchDigitizerReady()
{
    return (GetSystemMetrics(SM_DIGITIZER) & (NID_READY | NID_MULTI_INPUT)) != 0;
}

void PluginHostRescanAll() {}

void PluginHostRescan(BOOL) {}

void RebuildEffectsMenu() {}
