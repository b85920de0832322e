// The plug-in host and the Effects menu built from its list. Stands in until
// the plug-in host exists: its list is empty and nothing is scanned.
#pragma once

#include "winui/afxwin.h"

#include <map>

class PluginHost {
public:
    // The inner windows of open plug-in editors, by handle, with their slot:
    // keys typed there belong to the plug-in, not to the program.
    void RegisterEditorWindow(HWND window, int slot) { editorWindows_[window] = slot; }
    void UnregisterEditorWindow(HWND window) { editorWindows_.erase(window); }
    BOOL IsEditorWindow(HWND window) const { return editorWindows_.count(window) != 0; }

private:
    std::map<HWND, int> editorWindows_;
};

// Creates the one host when there is none; its scan ends by closing the
// splash window.
void CreatePluginHost();
// Deletes the host when it exists.
void DestroyPluginHost();
PluginHost* GetPluginHost();

class CVSTFXMenu {
public:
    // Creates the Effects popup menu from the plug-in list; FALSE when the
    // menu cannot be created.
    BOOL Build();
    CMenu& Menu() { return menu_; }

private:
    CMenu menu_;
};
