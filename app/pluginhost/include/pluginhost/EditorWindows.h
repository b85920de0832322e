// The windows that show plug-in editors, as the host reaches them. The
// editor windows' library registers itself when the program's windows
// exist; before that (and in programs without windows) nothing opens.
#pragma once

#include <cstdint>

class PluginHost;
class PluginInstance;

class PluginEditorWindows {
public:
    virtual ~PluginEditorWindows() = default;
    // The slot editor window of the instance, titled with titleSlot + 1.
    virtual void Open(PluginInstance* instance, int titleSlot) = 0;
    // Destroys the instance's editor window or effect dialog, if any.
    virtual void Close(PluginInstance* instance) = 0;
    // The plug-in asks for an editor of width x height; false when refused.
    virtual bool Resize(PluginInstance* instance, int width, int height) = 0;
    // The bridge reports that the user closed a bridged plug-in's slot
    // editor (index 0) or its effect editor (index 1).
    virtual void BridgeEditorClosed(PluginInstance* instance, int32_t index) = 0;
    // The switches of a bridged plug-in's effect editor (preview, apply,
    // close) and its query whether the preview runs.
    virtual intptr_t BridgeSwitch(PluginInstance* instance, int32_t opcode) = 0;
};

void SetPluginEditorWindows(PluginEditorWindows* windows);
PluginEditorWindows* GetPluginEditorWindows();

// Opens the editor of a loaded instance whose editor is not open.
void OpenPluginEditor(PluginInstance* instance, int titleSlot);
// The bridge closed the instance's editor frame itself.
void BridgedEditorClosed(PluginInstance* instance, int32_t index);
// Closes an open editor of the instance; the instance stays loaded.
void ClosePluginEditor(PluginInstance* instance);
// Rack or insert slot: closes an open editor, else opens one. Always 0.
int ToggleSlotEditor(PluginHost& host, int slot);
// Host slot 12 + 4 x chain + slot, titled with the position in the chain.
void OpenChainSlotEditor(PluginHost& host, int chain, int slot);
