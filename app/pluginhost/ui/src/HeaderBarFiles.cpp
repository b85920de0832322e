#include "pluginhostui/HeaderBarFiles.h"

#include "pluginhost/BankFiles.h"
#include "pluginhost/PluginInstance.h"
#include "vst3host/VSTHandle.h"
#include "resource_pluginhost.h"
#include "resource_pluginhost_ui.h"
#include "shellui/FileDialogs.h"

#include <filesystem>

namespace {

struct ActionText {
    BOOL open;
    DWORD flags;
    LPCSTR extension;
    UINT filter;
    UINT title;
};

ActionText TextOf(HeaderFileAction action)
{
    switch (action) {
    case HeaderFileAction::LoadBank:
        return {TRUE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "*.fxb", IDS_FXB_FILTER, IDS_FXB_OPEN_TITLE};
    case HeaderFileAction::SaveBank:
        return {FALSE, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "*.fxb", IDS_FXB_FILTER,
                IDS_FXB_SAVE_TITLE};
    case HeaderFileAction::LoadProgram:
        return {TRUE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "*.fxp", IDS_FXP_FILTER, IDS_FXP_OPEN_TITLE};
    case HeaderFileAction::SavePreset:
        return {FALSE, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "*.vstpreset", IDS_PRESET_FILTER,
                IDS_PRESET_SAVE_TITLE};
    case HeaderFileAction::SaveProgram:
        break;
    }
    return {FALSE, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "*.fxp", IDS_FXP_FILTER,
            IDS_FXP_SAVE_TITLE};
}

bool Loads(HeaderFileAction action)
{
    return action == HeaderFileAction::LoadBank || action == HeaderFileAction::LoadProgram;
}

} // namespace

int RunHeaderFileActionOn(PluginInstance* instance, HeaderFileAction action, const std::string& path)
{
    int result = 0;
    switch (action) {
    case HeaderFileAction::LoadBank:
        result = LoadBankFile(instance, path);
        break;
    case HeaderFileAction::SaveBank:
        result = SaveBankFile(instance, path);
        break;
    case HeaderFileAction::LoadProgram:
        result = LoadProgramFile(instance, path);
        break;
    case HeaderFileAction::SaveProgram:
        result = SaveProgramFile(instance, path);
        break;
    case HeaderFileAction::SavePreset:
        result = instance->vst3() && instance->vst3()->SavePresetFile(path) ? 0 : -1;
        break;
    }
    UINT message = 0;
    if (!Loads(action))
        message = result == -1 ? IDS_PLUGIN_FILE_SAVE_FAILED : 0;
    else if (result == -1)
        message = IDS_PLUGIN_FILE_OPEN_FAILED;
    else if (result == -2)
        message = IDS_PLUGIN_FILE_INVALID;
    else if (result == -3)
        message = IDS_PLUGIN_FILE_FOREIGN;
    if (message != 0)
        AfxMessageBox(message, MB_OK);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        instance->presetFolder = folder + "/";
    return result;
}

BOOL RunHeaderFileAction(CWnd* owner, PluginInstance* instance, HeaderFileAction action)
{
    if (!instance)
        return FALSE;
    if (action == HeaderFileAction::SavePreset) {
        // The save dialog needs the folder to exist to start in it.
        std::error_code ignored;
        std::filesystem::create_directories(instance->presetFolder, ignored);
    }
    const ActionText text = TextOf(action);
    CString filter, title;
    filter.LoadString(text.filter);
    title.LoadString(text.title);
    CQVTFileDialog dialog(text.open, text.extension, text.extension, text.flags, filter, owner);
    dialog.m_ofn.lpstrInitialDir = instance->presetFolder.c_str();
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const int result = RunHeaderFileActionOn(instance, action, std::string(dialog.GetPathName()));
    return Loads(action) && result == 0;
}
