#include "pluginhost/EditorWindows.h"

#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"

namespace {

PluginEditorWindows* Windows = nullptr;

} // namespace

void SetPluginEditorWindows(PluginEditorWindows* windows)
{
    Windows = windows;
}

PluginEditorWindows* GetPluginEditorWindows()
{
    return Windows;
}

void OpenPluginEditor(PluginInstance* instance, int titleSlot)
{
    if (Windows && instance && instance->loaded() && !instance->editorOpen)
        Windows->Open(instance, titleSlot);
}

void ClosePluginEditor(PluginInstance* instance)
{
    if (Windows && instance)
        Windows->Close(instance);
    if (instance)
        instance->editorOpen = 0;
}

void BridgedEditorClosed(PluginInstance* instance, int32_t index)
{
    if (Windows && instance)
        Windows->BridgeEditorClosed(instance, index);
    else if (instance)
        instance->editorOpen = 0;
}

int ToggleSlotEditor(PluginHost& host, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return 0;
    PluginSlot& s = host.GetSlot(slot);
    if (!s.Loaded())
        return 0;
    if (s.instance->editorOpen)
        ClosePluginEditor(s.instance.get());
    else
        OpenPluginEditor(s.instance.get(), slot);
    return 0;
}

void OpenChainSlotEditor(PluginHost& host, int chain, int slot)
{
    const int index = kFirstChainSlot + 4 * chain + slot;
    if (chain < 0 || slot < 0 || slot > 3 || index >= kPreviewSlot)
        return;
    PluginSlot& s = host.GetSlot(index);
    if (s.Loaded())
        OpenPluginEditor(s.instance.get(), slot);
}
