#include "ShellTestEnvironment.h"
#include "TempDir.h"
#include "VxWaveCore/FreeSpaceGuard.h"
#include "shell/DiskMargin.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "shell/WorkFolderCheck.h"
#include "win32/errors.h"
#include "win32/mmsystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string StoredSetting()
{
    return ReadStringSettingCString("Settings", "WaveTempFilePath", "<none>", kSettingsFileName, TRUE);
}

class WorkFolderTest : public ::testing::Test {
protected:
    DWORD Set(const std::string& folder)
    {
        std::strcpy(path, folder.c_str());
        return work.Set(path);
    }

    TempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.path()};
    WorkFolder work;
    char path[MAX_PATH] = {};
};

TEST_F(WorkFolderTest, AnEmptySettingMeansTheTempFolder)
{
    EXPECT_EQ(Set(""), 0u);
    const std::string expected = temp.path() + "/";
    EXPECT_EQ(std::string(path), expected);
    EXPECT_EQ(work.Path(), expected);
    EXPECT_EQ(work.History(), std::vector<std::string>{expected});
    EXPECT_EQ(StoredSetting(), expected);
    EXPECT_FALSE(Exists(temp.file("Test0000.tst")));
}

TEST_F(WorkFolderTest, AFolderIsCreatedAndGetsItsSlash)
{
    EXPECT_EQ(Set(temp.file("deep/work")), 0u);
    EXPECT_EQ(std::string(path), temp.file("deep/work/"));
    EXPECT_TRUE(Exists(temp.file("deep/work")));
    char small[8];
    work.Get(small, sizeof small);
    EXPECT_EQ(std::string(small), temp.path().substr(0, 7));
}

TEST_F(WorkFolderTest, AnUnusableFolderFallsBackToTheTempFolderWhichIsRecorded)
{
    ASSERT_EQ(Set(temp.file("work")), 0u);
    WriteAllBytes(temp.file("plain"), {1});
    EXPECT_EQ(Set(temp.file("plain/sub")), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    const std::string fallback = temp.path() + "/";
    EXPECT_EQ(std::string(path), fallback);
    EXPECT_EQ(work.Path(), fallback);
    EXPECT_EQ(StoredSetting(), temp.file("work/")); // the user's last good choice stays
    EXPECT_EQ(work.History(), (std::vector<std::string>{temp.file("work/"), fallback}));

    const std::string tooLong(MAX_PATH - 1, 'x');
    EXPECT_EQ(Set("/" + tooLong.substr(1)), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(std::string(path), fallback);
}

struct FakePrompt : WorkFolderPrompt {
    std::string LoadText(UINT id) override { return "T" + std::to_string(id); }
    bool AskYesNo(const std::string& text) override
    {
        asked.push_back(text);
        return answer;
    }
    void ShowOk(const std::string& text) override { shown.push_back(text); }
    void OpenFolderOptions() override { ++optionsOpened; }

    bool answer = true;
    std::vector<std::string> asked;
    std::vector<std::string> shown;
    int optionsOpened = 0;
};

TEST_F(WorkFolderTest, TheUserIsToldWhyAndMayChooseAgain)
{
    FakePrompt prompt;
    WriteAllBytes(temp.file("plain"), {1});
    std::strcpy(path, temp.file("plain/sub").c_str());
    CheckWorkFolder(work, path, true, prompt);
    const std::string reason = "T21516\n\nNo such file or directory";
    EXPECT_EQ(prompt.asked, std::vector<std::string>{reason + "\n\nT21112"});
    EXPECT_EQ(prompt.optionsOpened, 1);

    prompt.answer = false;
    std::strcpy(path, temp.file("plain/sub").c_str());
    CheckWorkFolder(work, path, true, prompt);
    EXPECT_EQ(prompt.optionsOpened, 1);

    std::strcpy(path, temp.file("plain/sub").c_str());
    CheckWorkFolder(work, path, false, prompt);
    EXPECT_EQ(prompt.shown, std::vector<std::string>{reason});

    std::strcpy(path, temp.file("fine").c_str());
    CheckWorkFolder(work, path, true, prompt);
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(WorkFolderTest, AccessDeniedHasItsOwnMessageWithoutTheSystemText)
{
    // sysfs refuses new folders to everyone, root included.
    DWORD error = 0;
    if (TestWorkFolderWritable("/sys/qa-work-folder-test", &error) || error != ERROR_ACCESS_DENIED)
        GTEST_SKIP() << "no folder here refuses access";
    FakePrompt prompt;
    std::strcpy(path, "/sys/qa-work-folder-test");
    CheckWorkFolder(work, path, false, prompt);
    EXPECT_EQ(prompt.shown, std::vector<std::string>{"T21515"});
}

class MmioFile {
public:
    explicit MmioFile(const std::string& path)
    {
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        mmio_ = mmioOpenA(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
    }
    ~MmioFile()
    {
        if (mmio_)
            mmioClose(mmio_, 0);
    }
    HMMIO get() const { return mmio_; }

private:
    HMMIO mmio_ = nullptr;
};

TEST_F(WorkFolderTest, TheDiskMarginGoesToTheEnginesGuard)
{
    ASSERT_EQ(Set(temp.file("work")), 0u);
    MmioFile file(temp.file("work/QR_0000.tmp"));
    ASSERT_NE(file.get(), nullptr);
    CheckFreespace(0);

    // Far more than any disk holds: every guarded write is refused.
    ASSERT_TRUE(WriteIntSetting("Settings", "DISK_MARGIN", 100000000, kSettingsFileName, TRUE));
    InitDiskMargin(work);
    EXPECT_EQ(GetCheckFreespace(), 1);
    EXPECT_EQ(GuardedWorkFolder(), temp.file("work/"));
    EXPECT_EQ(DiskMarginBytes(), 100000000.0 * 1048576.0);
    EXPECT_EQ(HDRestCheckMmioWrite(file.get(), "abcd", 4), -1);

    ASSERT_TRUE(WriteIntSetting("Settings", "DISK_MARGIN", 0, kSettingsFileName, TRUE));
    InitDiskMargin(work);
    EXPECT_EQ(HDRestCheckMmioWrite(file.get(), "abcd", 4), 4);

    ASSERT_TRUE(WriteStringSetting("Settings", "DISK_MARGIN", nullptr, kSettingsFileName, TRUE));
    InitDiskMargin(work);
    EXPECT_EQ(DiskMarginBytes(), 1073741824.0);
    EXPECT_EQ(WorkDriveMaxFileSize(), 107374182399LL); // no FAT here
    EXPECT_NE(DiskFreeSpaceExFn(), nullptr);
    HDRestCheckMmioEnd();
}

TEST_F(WorkFolderTest, MovingToAnotherFileSystemSetsTheMarginUpAgain)
{
    char shm[] = "/dev/shm/qa-work-XXXXXX";
    struct stat tmpInfo;
    struct stat shmInfo;
    if (::mkdtemp(shm) == nullptr)
        GTEST_SKIP() << "no /dev/shm";
    const std::string other = shm;
    ::stat(temp.path().c_str(), &tmpInfo);
    ::stat(other.c_str(), &shmInfo);
    if (tmpInfo.st_dev == shmInfo.st_dev) {
        ::rmdir(other.c_str());
        GTEST_SKIP() << "one file system only";
    }
    EXPECT_EQ(VolumeRootOf(other + "/not/yet"), "/dev/shm/");

    ASSERT_EQ(Set(temp.file("a")), 0u);
    InitDiskMargin(work); // as the start-up does
    ASSERT_EQ(Set(temp.file("b")), 0u);
    EXPECT_EQ(GuardedWorkFolder(), temp.file("a/")); // same file system: left alone
    ASSERT_EQ(Set(other), 0u);
    EXPECT_EQ(GuardedWorkFolder(), other + "/");
    HDRestCheckMmioEnd();
    ::rmdir(other.c_str());
}

} // namespace
