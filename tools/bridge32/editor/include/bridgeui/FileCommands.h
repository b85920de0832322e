// The tool bar's four file buttons: which dialog each opens, the file
// routine it runs on the chosen path, the message that tells a failure, and
// the folder every dialog of the process starts in.
#pragma once

#include "vst2/aeffect.h"

#include <cstdint>
#include <string>

namespace bridge {

enum FileButton : int32_t { kLoadProgramButton = 120, kSaveProgramButton = 121, kLoadBankButton = 122, kSaveBankButton = 123 };

struct FileDialogKind {
    bool open;             // an open dialog (the file must exist), else a save dialog asking before overwriting
    const char* extension; // the default extension
    int filterText;        // "|"-separated filter
    int titleText;
};
// Only for the four file buttons.
FileDialogKind DialogFor(FileButton button);

// Runs the button's routine on the path the user confirmed and moves the
// remembered folder there; the id of the message to show, or 0.
int RunFileCommand(AEffect* effect, FileButton button, const std::string& path);

// The folder the dialogs start in: the plug-in's own folder from its load
// on, then that of the last file chosen.
std::string RememberedFolder();
// Takes the folder of path: everything up to and including its last "/".
void RememberFolderOf(const std::string& path);

} // namespace bridge
