#include "shellui/neighbours/options_pages.h"
#include "shellui/neighbours/options_plugins.h"

#include "resource_options.h"

CQVTCdrSettingDlg::CQVTCdrSettingDlg() : CQVTPropertyPage(IDD_CDR_SETTINGS) {}

void PluginHostRescanAll() {}

void PluginHostRescan(BOOL) {}

void RebuildEffectsMenu() {}
