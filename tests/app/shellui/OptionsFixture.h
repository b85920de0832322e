// What the tests of the settings pages share: a fresh settings file per
// test, message boxes answered and recorded, and the settings file's text.
#pragma once

#include "shellui/OptionsAppAccess.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::remove(SettingsPath().c_str());
        OptionsStartupSettings() = ReadStartupSettings(false);
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
            shown.push_back(r.text);
            return answer;
        });
    }
    void TearDown() override
    {
        winui::SetMessageBoxResponder(nullptr);
        std::remove(SettingsPath().c_str());
    }

    static std::string SettingsPath() { return GetAppDataFilePath(kSettingsFileName); }
    static std::string SettingsText()
    {
        std::ifstream in(SettingsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The file's lines without their line ends.
    static std::vector<std::string> SettingsLines()
    {
        std::vector<std::string> lines;
        std::istringstream in(SettingsText());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static bool HasLine(const std::string& line)
    {
        const std::vector<std::string> lines = SettingsLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static int Setting(const char* key, int missing = -99)
    {
        return ReadIntSetting("Settings", key, missing, kSettingsFileName, TRUE);
    }

    std::vector<std::string> shown; // message box texts, in order
    int answer = IDOK;
};
