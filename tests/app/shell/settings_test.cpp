#include "TempDir.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "win32/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string FileText(const std::string& path)
{
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteAllBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

TEST(SettingsStore, PerUserValuesGoToTheSettingsFolder)
{
    const char* file = "store-test.ini";
    EXPECT_EQ(ReadIntSetting("Settings", "Missing", 42, file, TRUE), 42);
    ASSERT_TRUE(WriteIntSetting("Settings", "Margin", -1, file, TRUE));
    ASSERT_TRUE(WriteStringSetting("Settings", "Folder", "/work/", file, TRUE));

    const std::string path = UserSettingsFolder() + "/" + file;
    EXPECT_NE(FileText(path).find("Margin=-1"), std::string::npos);
    EXPECT_EQ(ReadIntSetting("settings", "margin", 0, file, TRUE), -1);
    char buffer[16];
    EXPECT_EQ(ReadStringSetting("Settings", "Folder", "", buffer, sizeof buffer, file, TRUE), 6u);
    EXPECT_STREQ(buffer, "/work/");

    ASSERT_TRUE(WriteStringSetting("Settings", "Folder", nullptr, file, TRUE));
    EXPECT_EQ(ReadStringSettingCString("Settings", "Folder", "gone", file, TRUE), "gone");
    ASSERT_TRUE(WriteStringSetting("Settings", nullptr, nullptr, file, TRUE));
    EXPECT_EQ(FileText(path).find("[Settings]"), std::string::npos);
}

TEST(SettingsStore, WithoutThePerUserFlagTheNameIsUsedAsGiven)
{
    TempDir dir;
    const std::string path = dir.file("elsewhere.ini");
    ASSERT_TRUE(WriteIntSetting("S", "K", 7, path.c_str(), FALSE));
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 0, path.c_str()), 7u);
    EXPECT_EQ(ReadIntSetting("S", "K", 0, path.c_str(), FALSE), 7);
}

TEST(SettingsStore, LongValuesAreCutTo4095Characters)
{
    const std::string value(5000, 'v');
    ASSERT_TRUE(WriteStringSetting("Long", "Value", value.c_str(), "long-test.ini", TRUE));
    EXPECT_EQ(ReadStringSettingCString("Long", "Value", "", "long-test.ini", TRUE), value.substr(0, 4095));
}

TEST(SettingsStore, ShortcutFilesComeFromTheProgramFolderUntilTheUserHasACopy)
{
    const std::string programUser = GetProgramFolderFilePath(kUserShortcutFileName);
    const std::string programDefault = GetProgramFolderFilePath(kDefaultShortcutFileName);
    WriteText(programUser, "[Keys]\nOpen=program\n");
    WriteText(programDefault, "[Keys]\nOpen=default\n");
    char buffer[32];
    auto read = [&](const char* file) {
        ReadStringSetting("Keys", "Open", "none", buffer, sizeof buffer, file, TRUE);
        return std::string(buffer);
    };
    EXPECT_EQ(read(kUserShortcutFileName), "program");
    EXPECT_EQ(read(kDefaultShortcutFileName), "default");

    ASSERT_TRUE(WriteStringSetting("Keys", "Open", "mine", kUserShortcutFileName, TRUE));
    EXPECT_EQ(read(kUserShortcutFileName), "mine");
    EXPECT_EQ(read(kDefaultShortcutFileName), "default");
    EXPECT_EQ(FileText(programUser), "[Keys]\nOpen=program\n"); // the program's copy is never written
    std::remove(programUser.c_str());
    std::remove(programDefault.c_str());
}

} // namespace
