// The bank and program files of a plug-in editor's header bar: the file
// dialogs, the host's readers and writers, and the messages for failures.
#pragma once

#include "winui/afxwin.h"

class PluginInstance;

// SavePreset writes a VST 3 plug-in's state as a preset file.
enum class HeaderFileAction { LoadBank, SaveBank, LoadProgram, SaveProgram, SavePreset };

// Asks for a file (starting in the instance's preset folder) and runs the
// action; the chosen file's folder becomes the preset folder. TRUE when a
// bank or program was loaded (the caller refreshes what it shows).
BOOL RunHeaderFileAction(CWnd* owner, PluginInstance* instance, HeaderFileAction action);
// The same with the path already chosen: the reader's or writer's result
// (0, -1, -2, -3), shown in a message box when it failed.
int RunHeaderFileActionOn(PluginInstance* instance, HeaderFileAction action, const std::string& path);
