#include "pluginhostui/EditorWindows.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EffectDialog.h"
#include "pluginhostui/PluginSettingsDialog.h"
#include "shellui/neighbours/FrameDialogs.h"

#include <cstdio>
#include <map>

namespace {

// UI thread only, as the windows.
std::map<const PluginInstance*, CVstFXGuiWindow*>& Windows()
{
    static auto* windows = new std::map<const PluginInstance*, CVstFXGuiWindow*>;
    return *windows;
}

class SlotEditorWindows final : public PluginEditorWindows {
public:
    void Open(PluginInstance* instance, int titleSlot) override
    {
        if (Windows().count(instance) != 0)
            return;
        const BOOL hasEditor = instance->effect() && (instance->effect()->flags & effFlagsHasEditor) != 0;
        auto* window = new CVstFXGuiWindow(hasEditor, instance);
        Windows()[instance] = window;
        char title[300];
        std::snprintf(title, sizeof title, " %d : %s", titleSlot + 1, instance->listName.c_str());
        if (!window->CreateEditorWindow(AfxGetMainWnd(), title)) {
            Windows().erase(instance);
            delete window;
            return;
        }
        window->ShowWindow(SW_SHOWNORMAL);
        window->BringEditorToTop();
        if (CVstEitorChild* child = window->HostedChild())
            EditorWindowMap()[child->m_hWnd] = instance;
        instance->editorOpen = 1;
    }

    void Close(PluginInstance* instance) override
    {
        // The effect dialog goes before the plug-in it edits.
        if (CQVVSTFXEDitorDlg* dialog = ActiveEffectDialog(); dialog && dialog->EditsInstance(instance))
            dialog->Close();
        const auto found = Windows().find(instance);
        if (found != Windows().end() && found->second->m_hWnd)
            found->second->DestroyWindow();
    }

    bool Resize(PluginInstance* instance, int width, int height) override
    {
        CVstFXGuiWindow* window = FindEditorWindow(instance);
        return window && window->ResizeEditor(width, height);
    }

    intptr_t BridgeSwitch(PluginInstance*, int32_t) override
    {
        // The hidden effect dialog of a bridged plug-in answers these; none is open.
        return 0;
    }
};

SlotEditorWindows TheWindows;

} // namespace

void InstallPluginEditorWindows(bool install)
{
    SetPluginEditorWindows(install ? &TheWindows : nullptr);
    SetPluginSettingsRunner(install ? &RunPluginSettingsDialog : nullptr);
}

CVstFXGuiWindow* FindEditorWindow(const PluginInstance* instance)
{
    const auto found = Windows().find(instance);
    return found == Windows().end() ? nullptr : found->second;
}

void ForgetEditorWindow(CVstFXGuiWindow* window)
{
    for (auto it = Windows().begin(); it != Windows().end(); ++it)
        if (it->second == window) {
            Windows().erase(it);
            return;
        }
}
