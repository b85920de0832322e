// Each test starts with no shortcut-key file and the English tables, and
// leaves them so.
#pragma once

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/ShortcutTables.h"
#include "winui/WinUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LockProgramFolder();
        Clean();
    }
    void TearDown() override
    {
        Clean();
        if (programFolderLock_ >= 0)
            ::close(programFolderLock_); // drops the lock
    }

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
    // ctest runs the tests as parallel processes that share the program
    // folder, where the default file lives: one test at a time holds it.
    void LockProgramFolder()
    {
        programFolderLock_ = ::open(GetProgramFolderFilePath(".shortcut-tests.lock").c_str(),
                                    O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(programFolderLock_, 0);
        while (::flock(programFolderLock_, LOCK_EX) != 0)
            ASSERT_EQ(errno, EINTR);
    }

    int programFolderLock_ = -1;

    static void Clean()
    {
        std::remove(UserFile().c_str());
        std::remove(DefaultFile().c_str());
        UseJapanese(false);
    }
};
