#include "pluginhostui/EditorWindows.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginInstance.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EffectDialog.h"
#include "pluginhostui/HiddenEffectDialog.h"
#include "pluginhostui/HiddenOwner.h"
#include "pluginhostui/PluginSettingsDialog.h"
#include "shellui/FrameDialogs.h"
#include "shellui/PluginHost.h"

#include <cstdio>
#include <map>

namespace {

// UI thread only, as the windows.
std::map<const PluginInstance*, CVstFXGuiWindow*>& Windows()
{
    static auto* windows = new std::map<const PluginInstance*, CVstFXGuiWindow*>;
    return *windows;
}

std::map<const PluginInstance*, CQVTHideFor32*>& HiddenOwners()
{
    static auto* owners = new std::map<const PluginInstance*, CQVTHideFor32*>;
    return *owners;
}

void DestroyHiddenOwner(const PluginInstance* instance)
{
    if (CQVTHideFor32* owner = FindHiddenOwner(instance); owner && owner->m_hWnd)
        owner->DestroyWindow();
}

// A bridged plug-in's editor is shown by the bridge, under a hidden owner
// of ours that it finds by title.
void OpenBridgedEditor(PluginInstance* instance)
{
    // An owner whose editor the bridge closed may not have gone yet.
    DestroyHiddenOwner(instance);
    auto* owner = new CQVTHideFor32(instance);
    HiddenOwners()[instance] = owner;
    if (!owner->CreateOwner(AfxGetMainWnd())) {
        HiddenOwners().erase(instance);
        delete owner;
        return;
    }
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s", instance->listName.c_str());
    instance->Dispatch(effEditOpen, 0, 0, name);
    instance->editorOpen = 1;
}

class SlotEditorWindows final : public PluginEditorWindows {
public:
    void Open(PluginInstance* instance, int titleSlot) override
    {
        if (instance->bridged()) {
            OpenBridgedEditor(instance);
            return;
        }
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
            EditorWindowMap::Register(child->m_hWnd, titleSlot);
        instance->editorOpen = 1;
    }

    void Close(PluginInstance* instance) override
    {
        // The effect dialog goes before the plug-in it edits.
        if (CQVVSTFXEDitorDlg* dialog = ActiveEffectDialog(); dialog && dialog->EditsInstance(instance))
            dialog->Close();
        if (CQVVSTFXEDitorDlgHide* hidden = ActiveHiddenEffectDialog(); hidden && hidden->EditsInstance(instance))
            hidden->CloseForHost();
        if (instance->bridged() && FindHiddenOwner(instance)) {
            if (instance->editorOpen)
                instance->Dispatch(effEditClose);
            DestroyHiddenOwner(instance);
        }
        const auto found = Windows().find(instance);
        if (found != Windows().end() && found->second->m_hWnd)
            found->second->DestroyWindow();
    }

    bool Resize(PluginInstance* instance, int width, int height) override
    {
        if (CVstFXGuiWindow* window = FindEditorWindow(instance))
            return window->ResizeEditor(width, height);
        CQVVSTFXEDitorDlg* dialog = ActiveEffectDialog();
        return dialog && dialog->EditsInstance(instance) && dialog->ResizeEditor(width, height);
    }

    // The bridge closed its editor frame itself: no effEditClose is due, and
    // the owner or the hidden effect dialog goes once the UI thread gets to it.
    void BridgeEditorClosed(PluginInstance* instance, int32_t index) override
    {
        instance->editorOpen = 0;
        if (index == 1) {
            HiddenEffectDialogEditorClosed(instance);
            return;
        }
        if (CQVTHideFor32* owner = FindHiddenOwner(instance); owner && owner->m_hWnd)
            owner->PostMessage(WM_CLOSE);
    }

    intptr_t BridgeSwitch(PluginInstance* instance, int32_t opcode) override
    {
        return HiddenEffectDialogRequest(instance, opcode);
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

CQVTHideFor32* FindHiddenOwner(const PluginInstance* instance)
{
    const auto found = HiddenOwners().find(instance);
    return found == HiddenOwners().end() ? nullptr : found->second;
}

void ForgetHiddenOwner(CQVTHideFor32* owner)
{
    for (auto it = HiddenOwners().begin(); it != HiddenOwners().end(); ++it)
        if (it->second == owner) {
            HiddenOwners().erase(it);
            return;
        }
}
