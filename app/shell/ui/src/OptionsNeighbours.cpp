#include "shellui/neighbours/options_pages.h"
#include "shellui/neighbours/options_plugins.h"

#include "resource_options.h"
#include "shellui/AppObject.h"
#include "shellui/neighbours/PluginHost.h"

CQVTCdrSettingDlg::CQVTCdrSettingDlg() : CQVTPropertyPage(IDD_CDR_SETTINGS) {}

void RebuildEffectsMenu()
{
    if (CQVTMDIApp* app = GetQvtApp())
        if (CVSTFXMenu* menu = app->GetEffectsMenu())
            menu->Rebuild();
}
