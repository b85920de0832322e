// The application object started as the program starts it, in a settings
// folder, runtime folder and work folder of its own; message boxes are
// recorded and answered instead of shown.
#pragma once

#include "TempDir.h"

#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(runtime_.path().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        InitAppFolders();
        std::remove(GetAppDataFilePath(kSettingsFileName).c_str());
        std::remove(GetAppDataFilePath("registry.ini").c_str());
        WriteStringSetting("Settings", "WaveTempFilePath", work_.path().c_str(), kSettingsFileName, TRUE);
        // Devices that exist everywhere, so that the start-up device check stays quiet.
        WriteStringSetting("Settings", "WavOutputDevice1", "\"Null Audio Device\"", kSettingsFileName, TRUE);
        WriteStringSetting("Settings", "WavInputDevice", "\"Null Audio Device\"", kSettingsFileName, TRUE);
        previousResponder_ = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& request) {
            boxes_.push_back(request.text);
            return boxAnswer_;
        });
    }

    void TearDown() override
    {
        if (app_ && app_->m_pMainWnd)
            Quit();
        app_.reset();
        winui::SetMessageBoxResponder(previousResponder_);
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // The program's arguments after its name.
    BOOL Start(const std::vector<std::string>& arguments = {})
    {
        if (!app_)
            Make();
        arguments_ = {"QuorlenAce"};
        arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
        argv_.clear();
        for (std::string& argument : arguments_)
            argv_.push_back(argument.data());
        app_->m_argc = static_cast<int>(argv_.size());
        app_->m_argv = argv_.data();
        return app_->InitInstance();
    }

    // The application before its start-up, named as the program's entry names it.
    CQVTMDIApp& Make()
    {
        app_ = std::make_unique<CQVTMDIApp>();
        title_ = winui::LoadResourceString(57344);
        app_->m_pszAppName = title_.c_str();
        return *app_;
    }

    // Exit as the menu command does it; the message loop ends and the
    // application's exit runs. Its exit code.
    int Quit()
    {
        app_->m_pMainWnd->PostMessage(WM_COMMAND, kAppExitCommand, 0);
        return app_->Run();
    }

    // A small PCM wave file in the files folder.
    std::string MakeWave(const std::string& name)
    {
        const std::string path = files_.path() + "/" + name;
        std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                            16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0,
                                            2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
        WriteAllBytes(path, bytes);
        return path;
    }

    bool BoxShown(const std::string& text) const
    {
        for (const std::string& box : boxes_)
            if (box == text)
                return true;
        return false;
    }

    TempDir runtime_, work_, files_;
    std::unique_ptr<CQVTMDIApp> app_;
    std::vector<std::string> boxes_;
    int boxAnswer_ = IDNO;

private:
    winui::MessageBoxResponder previousResponder_;
    std::string title_;
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
};
