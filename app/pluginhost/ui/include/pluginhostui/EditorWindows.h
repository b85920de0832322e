// The editor windows as the plug-in host reaches them: which instance has
// which window, opening, closing and resizing on the host's request.
#pragma once

class CQVTHideFor32;
class CVstFXGuiWindow;
class PluginInstance;

// Registers the windows (and the plug-in settings dialog) with the host; the program calls it once its main
// frame exists, and again with FALSE before the frame goes.
void InstallPluginEditorWindows(bool install = true);
// The slot editor window of an instance, null when none is open.
CVstFXGuiWindow* FindEditorWindow(const PluginInstance* instance);
// Called by a window as it goes.
void ForgetEditorWindow(CVstFXGuiWindow* window);
// The hidden owner of a bridged instance's editor, null when none exists.
CQVTHideFor32* FindHiddenOwner(const PluginInstance* instance);
void ForgetHiddenOwner(CQVTHideFor32* owner);
