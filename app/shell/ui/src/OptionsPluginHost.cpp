#include "shellui/options_plugins.h"

#include "resource_options.h"
#include "shellui/AppObject.h"
#include "shellui/PluginHost.h"

void RebuildEffectsMenu()
{
    if (CQVTMDIApp* app = GetQvtApp())
        if (CVSTFXMenu* menu = app->GetEffectsMenu())
            menu->Rebuild();
}
