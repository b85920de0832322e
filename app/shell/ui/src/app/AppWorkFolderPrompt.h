// How the work-folder check talks to the user inside the program: message
// boxes of the main window, and the Options sheet on its folder page.
#pragma once

#include "shell/WorkFolderCheck.h"

class AppWorkFolderPrompt final : public WorkFolderPrompt {
public:
    std::string LoadText(UINT id) override;
    bool AskYesNo(const std::string& text) override;
    void ShowOk(const std::string& text) override;
    void OpenFolderOptions() override;
};
