// Setting the work folder and telling the user when it cannot be used.
#pragma once

#include "win32/types.h"

#include <string>

class WorkFolder;

// What the check needs of the user interface.
class WorkFolderPrompt {
public:
    virtual std::string LoadText(UINT id) = 0;
    // A question with Yes and No; true on Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void ShowOk(const std::string& text) = 0;
    // The Options sheet, modal, on its folder page; then the transport bar
    // refreshes its play-option switches.
    virtual void OpenFolderOptions() = 0;

protected:
    ~WorkFolderPrompt() = default;
};

// String ids of the messages.
inline constexpr UINT kIdsNoWritePermission = 21515;
inline constexpr UINT kIdsTempFolderFailed = 21516;
inline constexpr UINT kIdsReselectTempFolder = 21112;

// Sets the folder (path: MAX_PATH bytes, see WorkFolder::Set); on failure
// explains why, and with the retry offer asks whether to choose another
// folder now.
void CheckWorkFolder(WorkFolder& workFolder, LPSTR path, bool offerRetry, WorkFolderPrompt& prompt);

// The system's own text for an error code, in the user's language.
std::string SystemErrorText(DWORD error);
