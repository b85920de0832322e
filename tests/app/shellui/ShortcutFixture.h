// Each test starts with no shortcut-key file and the English tables, and
// leaves them so.
#pragma once

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/ShortcutTables.h"
#include "winui/WinUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static std::string UserFile() { return GetAppDataFilePath(kUserShortcutFileName); }
    static std::string DefaultFile() { return GetProgramFolderFilePath(kDefaultShortcutFileName); }

    // Switches the tables and the string tables together, as the program
    // does once at start-up.
    static void UseJapanese(bool japanese)
    {
        SelectShortcutLanguage(japanese);
        SetThreadUILanguage(japanese ? 1041 : 1033);
    }

private:
    static void Clean()
    {
        std::remove(UserFile().c_str());
        std::remove(DefaultFile().c_str());
        UseJapanese(false);
    }
};
