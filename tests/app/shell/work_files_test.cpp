#include "ShellTestEnvironment.h"
#include "TempDir.h"
#include "shell/WorkFileCleanup.h"
#include "shell/WorkFileNames.h"
#include "shell/WorkFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

std::string WorkName(const std::string& source, const std::string& folder, const std::string& suffix)
{
    char out[MAX_PATH];
    std::memset(out, '#', sizeof out);
    if (!MakeWorkFileName(out, source.c_str(), folder.c_str(), suffix.c_str()))
        return "<fails:" + std::string(out) + ">";
    return out;
}

TEST(WorkFileNames, TheSourceFolderIsSpelledIntoTheName)
{
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        {"/music/my_song.wav", "my_song__music.pk"},
        {"/work/QR_0001.tmp", "QR_0001.pk"},           // right in the work folder
        {"/QR_0001.tmp", "QR_0001_.pk"},               // a parent of it is another folder
        {"/work/sub/take.aif", "take__work_sub.pk"},
        {"/x/a_b/s.wav", "s__x_a__b.pk"},              // a_b and a/b stay apart
        {"/x/a/b/s.wav", "s__x_a_b.pk"},
        {"/music/.hidden", "_music.pk"},
        {"/work/.wav", "<fails:>"},                    // no name at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkName(c.source, "/work/", ".pk"), c.expected) << c.source;
    // The folder's own slash is optional.
    EXPECT_EQ(WorkName("/work/a.wav", "/work", ".pk"), "a.pk");
    EXPECT_EQ(WorkName("/a.wav", std::string(241, 'w'), ".pk"), "<fails:>"); // no room left
}

TEST(WorkFileNames, LongNamesEndInAHashOfWhatWasCut)
{
    const std::string folder = "/tmp/work/";
    const std::string longFolder = "/" + std::string(150, 'f') + "/";
    const std::string source = longFolder + std::string(150, 'n') + ".wav";
    const std::string suffix = ".qr5tmp.wav.pk5";
    const std::string name = WorkName(source, folder, suffix);
    ASSERT_EQ(folder.size() + name.size(), 259u);
    const std::string stem = name.substr(0, name.size() - suffix.size());
    EXPECT_EQ(stem.substr(0, 150), std::string(150, 'n'));
    EXPECT_EQ(stem[stem.size() - 17], '_');
    EXPECT_EQ(stem.find_first_not_of("0123456789abcdef", stem.size() - 16), std::string::npos);

    // Sources that differ only in the part that was cut still differ.
    std::string other = source;
    other[100] = 'g'; // inside the cut part
    EXPECT_NE(WorkName(other, folder, suffix), name);
    EXPECT_EQ(WorkName(source, folder, suffix), name);
}

TEST(WorkFileNames, ACutNeverSplitsACharacter)
{
    const std::string folder = "/w/";
    const std::string cjk = "\xE6\x97\xA5\xE6\x97\xA5";
    const std::string source = "/d/" + std::string(236, 'n') + cjk + std::string(40, 'n') + ".wav";
    const std::string name = WorkName(source, folder, ".x");
    // 242 - 2 - 3 = 237 bytes may stay: the first character does not fit whole.
    EXPECT_EQ(name.substr(0, 237), std::string(236, 'n') + "_");
    EXPECT_LE(folder.size() + name.size(), 259u);
}

TEST(WorkFileNames, PeakFilesLiveInTheProgramsWorkFolder)
{
    TempDir dir;
    char path[MAX_PATH];
    std::strcpy(path, dir.path().c_str());
    ASSERT_EQ(AppWorkFolder().Set(path), 0u);
    char peak[MAX_PATH];
    ASSERT_TRUE(MakePeakFilePath(peak, "/music/my_song.wav"));
    EXPECT_EQ(std::string(peak), dir.file("my_song__music.qr5tmp.wav.pk5"));
    ASSERT_TRUE(MakePeakFilePath(peak, dir.file("QR_0001.tmp").c_str()));
    EXPECT_EQ(std::string(peak), dir.file("QR_0001.qr5tmp.tmp.pk5"));
    ASSERT_TRUE(MakePeakFilePath(peak, "/music/noext"));
    EXPECT_EQ(std::string(peak), dir.file("noext__music.qr5tmp.pk5"));
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

void Touch(const std::string& path)
{
    WriteAllBytes(path, {0});
}

const char* const kOurs[] = {
    "QR_0001.tmp",     "QR_0001.qr5tmp.tmp.pk5",     "QR_0002.tmpM",    "QR_0002.qr5tmp.tmpM.pk5",
    "QR_0003.tmp.wav", "QR_0003.tmp.qr5tmp.wav.pk5", "QR_0004.tmp.qrw", "QR_0004.tmp.qr5tmp.qrw.pk5",
    "QR_0005.tmp.aif", "QR_0005.tmp.qr5tmp.aif.pk5", "QR_0006.tmp.au",  "QR_0006.tmp.qr5tmp.au.pk5",
};
// Other programs' files in a shared temp folder, and ours that are no work files.
const char* const kForeign[] = {
    "other.tmp.wav", "other.tmp.qr5tmp.wav.pk5", "song.qr5tmp.dsf",
    "QR_notes.txt",  "report.tmp",               "song__m.qr5tmp.wav.pk5",
};

TEST(WorkFileCleanup, OnlyThisProgramsWorkFilesGoInEveryFolderOfTheRun)
{
    TempDir dir;
    const ScopedEnv tmpdir("TMPDIR", dir.file("temp"));
    ASSERT_EQ(::mkdir(dir.file("temp").c_str(), 0700), 0);
    WorkFolder work;
    char path[MAX_PATH];
    std::strcpy(path, dir.file("earlier").c_str());
    ASSERT_EQ(work.Set(path), 0u);
    // A folder that fails makes the temp folder part of the run.
    WriteAllBytes(dir.file("temp/plain"), {1});
    std::strcpy(path, dir.file("temp/plain/x").c_str());
    ASSERT_NE(work.Set(path), 0u);
    std::strcpy(path, dir.file("current").c_str());
    ASSERT_EQ(work.Set(path), 0u);

    const std::string folders[] = {dir.file("earlier/"), dir.file("temp/"), dir.file("current/")};
    for (const std::string& folder : folders) {
        for (const char* name : kOurs)
            Touch(folder + name);
        for (const char* name : kForeign)
            Touch(folder + name);
        Touch(folder + "QR_song.qr5tmp.dsf");
        ASSERT_EQ(::mkdir((folder + "QR_folder.tmp").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((folder + "QR_BURNTMP_0001").c_str(), 0700), 0);
        Touch(folder + "QR_BURNTMP_0001/track01.wav");
        ASSERT_EQ(::mkdir((folder + "QR_BURNTMP_0002").c_str(), 0700), 0);
        Touch(folder + "QR_BURNTMP_0002/track01.wav");
        Touch(folder + "QR_BURNTMP_0002/keep.txt");
    }

    CleanStaleWorkFiles(work);

    for (const std::string& folder : folders) {
        for (const char* name : kOurs)
            EXPECT_FALSE(Exists(folder + name)) << folder << name;
        for (const char* name : kForeign)
            EXPECT_TRUE(Exists(folder + name)) << folder << name;
        EXPECT_TRUE(Exists(folder + "QR_folder.tmp")) << folder; // folders are never deleted as files
        EXPECT_FALSE(Exists(folder + "QR_BURNTMP_0001")) << folder;
        EXPECT_FALSE(Exists(folder + "QR_BURNTMP_0002/track01.wav")) << folder;
        EXPECT_TRUE(Exists(folder + "QR_BURNTMP_0002/keep.txt")) << folder;
    }
    // Decoded DSD sources are reused from the current folder only.
    EXPECT_FALSE(Exists(dir.file("earlier/QR_song.qr5tmp.dsf")));
    EXPECT_FALSE(Exists(dir.file("temp/QR_song.qr5tmp.dsf")));
    EXPECT_TRUE(Exists(dir.file("current/QR_song.qr5tmp.dsf")));
}

TEST(WorkFileCleanup, AFolderAnotherRunHoldsKeepsItsFilesUntilThatRunHasGone)
{
    TempDir dir;
    WorkFolder work;
    char path[MAX_PATH];
    std::strcpy(path, dir.file("shared").c_str());
    ASSERT_EQ(work.Set(path), 0u);
    const std::string folder = dir.file("shared/");
    Touch(folder + "QR_0001.tmp");
    {
        // Another instance with its own settings, working in the same folder.
        WorkFolder other;
        char otherPath[MAX_PATH];
        std::strcpy(otherPath, folder.c_str());
        ASSERT_EQ(other.Set(otherPath), 0u);
        Touch(folder + "QR_0002.tmp");
        CleanStaleWorkFiles(work);
        EXPECT_TRUE(Exists(folder + "QR_0001.tmp"));
        EXPECT_TRUE(Exists(folder + "QR_0002.tmp"));
    }
    CleanStaleWorkFiles(work);
    EXPECT_FALSE(Exists(folder + "QR_0001.tmp"));
    EXPECT_FALSE(Exists(folder + "QR_0002.tmp"));
}

TEST(WorkFileCleanup, WildcardsMatchFilesOfOneFolder)
{
    TempDir dir;
    for (const char* name : {"a.wav", "b.wav", "c.wave", "d.txt"})
        Touch(dir.file(name));
    ASSERT_EQ(::mkdir(dir.file("sub.wav").c_str(), 0700), 0);
    DeleteMatchingFiles(dir.file("*.wav").c_str());
    EXPECT_FALSE(Exists(dir.file("a.wav")));
    EXPECT_FALSE(Exists(dir.file("b.wav")));
    EXPECT_TRUE(Exists(dir.file("c.wave")));
    EXPECT_TRUE(Exists(dir.file("d.txt")));
    EXPECT_TRUE(Exists(dir.file("sub.wav")));
    DeleteMatchingFiles(dir.file("missing/*").c_str()); // quietly nothing
}

} // namespace
