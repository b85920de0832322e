#include "shellui/OptionsAppAccess.h"

#include "app/AppWorkFolderPrompt.h"
#include "shellui/AppObject.h"

#include "shell/WorkFolder.h"
#include "shell/WorkFolderCheck.h"

BOOL OptionsJapaneseUi()
{
    if (CQVTMDIApp* app = GetQvtApp())
        return app->IsJapaneseUi();
    return GetUserDefaultUILanguage() == 1041;
}

StartupSettings& OptionsStartupSettings()
{
    if (CQVTMDIApp* app = GetQvtApp())
        return app->GetStartupSettings();
    static StartupSettings own = ReadStartupSettings(OptionsJapaneseUi() != FALSE);
    return own;
}

void OptionsGetWorkFolder(LPSTR buffer, DWORD size)
{
    if (CQVTMDIApp* app = GetQvtApp())
        app->GetWorkFolder(buffer, size);
    else
        AppWorkFolder().Get(buffer, size);
}

void OptionsCheckWorkFolder(LPSTR path)
{
    if (CQVTMDIApp* app = GetQvtApp()) {
        app->CheckWorkFolder(path, FALSE);
        return;
    }
    AppWorkFolderPrompt prompt;
    CheckWorkFolder(AppWorkFolder(), path, false, prompt);
}
