#include "ShellTestEnvironment.h"
#include "TempDir.h"
#include "shell/AppFolders.h"
#include "shell/FolderTree.h"
#include "shell/TextBytes.h"
#include "win32/errors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteAllBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

TEST(AppFolders, AFreshAccountGetsTheSettingsFolderWithItsParents)
{
    TempDir dir;
    const ScopedEnv config("XDG_CONFIG_HOME", dir.file("new/config"));
    const ScopedEnv home("HOME", dir.path());
    const AppFolderSet folders = ResolveAppFolders();
    EXPECT_EQ(folders.appData, dir.file("new/config/"));
    EXPECT_EQ(folders.userSettings, dir.file("new/config/Brannox/QuorlenAce64"));
    EXPECT_TRUE(IsFolder(folders.userSettings));
    EXPECT_EQ(folders.documents, dir.file("Documents"));
}

TEST(AppFolders, ASettingsPathThatIsAFileLeavesTheFolderUnavailable)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("Brannox").c_str(), 0700), 0);
    WriteText(dir.file("Brannox/QuorlenAce64"), "not a folder");
    const ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    EXPECT_EQ(ResolveAppFolders().userSettings, "");
}

TEST(AppFolders, DocumentsFollowTheUserDirsFile)
{
    TempDir dir;
    const ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    const ScopedEnv home("HOME", "/home/someone");
    WriteText(dir.file("user-dirs.dirs"), "# written by xdg-user-dirs\nXDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    EXPECT_EQ(ResolveAppFolders().documents, "/home/someone/Papers");
    WriteText(dir.file("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
    EXPECT_EQ(ResolveAppFolders().documents, "/data/docs");
}

TEST(AppFolders, FilesOfTheSettingsFolder)
{
    EXPECT_EQ(GetAppDataFilePath("quorlenAce.ini"), UserSettingsFolder() + "/quorlenAce.ini");
    EXPECT_EQ(UserSettingsFolder(), std::string(std::getenv("XDG_CONFIG_HOME")) + "/Brannox/QuorlenAce64");
}

TEST(CreateFolderTree, MakesEveryMissingFolder)
{
    TempDir dir;
    DWORD error = 99;
    EXPECT_TRUE(CreateFolderTree(dir.file("a/b/c").c_str(), nullptr, &error));
    EXPECT_EQ(error, 0u);
    EXPECT_TRUE(IsFolder(dir.file("a/b/c")));

    // An existing folder part way up: the rest below it is still made.
    EXPECT_TRUE(CreateFolderTree(dir.file("a/x/y/").c_str(), nullptr, &error));
    EXPECT_TRUE(IsFolder(dir.file("a/x/y")));

    EXPECT_TRUE(CreateFolderTree(dir.file("a/b").c_str(), nullptr, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    EXPECT_FALSE(CreateFolderTree("/", nullptr, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    WriteText(dir.file("file"), "x");
    EXPECT_FALSE(CreateFolderTree(dir.file("file/sub/more").c_str(), nullptr, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(TextBytes, LeadBytesAreTheStartsOfMultiByteCharacters)
{
    const std::string text = "\xE6\x97\xA5" "a\xC3\xA9\xFF"; // CJK, ASCII, two-byte, stray byte
    struct Case {
        std::size_t index;
        BOOL lead;
    } cases[] = {{0, TRUE}, {1, FALSE}, {2, FALSE}, {3, FALSE}, {4, TRUE}, {5, FALSE}, {6, FALSE}, {7, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDbcsLeadByteAt(text.data(), text.size(), c.index), c.lead) << c.index;
    // A sequence cut by the length is no character.
    EXPECT_FALSE(IsDbcsLeadByteAt(text.data(), 2, 0));
}

} // namespace
