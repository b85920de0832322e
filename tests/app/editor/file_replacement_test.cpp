// A finished copy takes a file's place and the file stays the user's: the
// real file behind a link, its mode, owner and group, its other names; the
// old contents can be kept, and a full disk stops an in-place write before
// a byte of the file changes.
#include "TempDir.h"
#include "editor/FileReplacement.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A small file system of its own, for a disk that fills up; root only.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, const char* size) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string options = std::string("size=") + size;
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount(folder_.c_str());
    }
    bool Mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace

TEST(FileReplacementTest, TheReplacedFileKeepsItsModeOwnerAndOtherNames)
{
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner; // needs root to set up
        bool hardLink;
    };
    const Case cases[] = {
        {"private mode", 0600, false, false},
        {"group-readable mode", 0640, false, false},
        {"another owner and group", 0604, true, false},
        {"a second hard link", 0644, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && ::geteuid() != 0)
            continue;
        TempDir dir;
        const std::string target = dir.file("song.wav");
        const std::string alias = dir.file("alias.wav");
        Write(target, "old contents");
        ::chmod(target.c_str(), c.mode);
        if (c.otherOwner)
            ASSERT_EQ(::chown(target.c_str(), 1234, 4321), 0);
        if (c.hardLink)
            std::filesystem::create_hard_link(target, alias);
        const struct stat before = StatOf(target);
        const std::string temporary = SavingTemporaryName(target);
        Write(temporary, "the new contents");

        const FileReplaceResult result = ReplaceFileWith(temporary, target, std::string(), dir.file("records"));
        ASSERT_EQ(result.error, 0);
        EXPECT_EQ(Read(target), "the new contents");
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_FALSE(std::filesystem::exists(target + ".saved-" + std::to_string(::getpid())));
        const struct stat after = StatOf(target);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        if (c.hardLink) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_nlink, 2u);
            EXPECT_EQ(Read(alias), "the new contents");
        }
    }
}

TEST(FileReplacementTest, ASaveThroughALinkWritesTheFileItNames)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("real"));
    const std::string real = dir.file("real/song.wav");
    Write(real, "old");
    const std::string link = dir.file("link.wav");
    std::filesystem::create_symlink("real/song.wav", link);
    const std::string chain = dir.file("chain.wav");
    std::filesystem::create_symlink(link, chain);
    const std::string dangling = dir.file("new.wav");
    std::filesystem::create_symlink("real/later.wav", dangling);

    EXPECT_EQ(ResolveSaveTarget(link), dir.file("real/song.wav"));
    EXPECT_EQ(ResolveSaveTarget(chain), dir.file("real/song.wav"));
    EXPECT_EQ(ResolveSaveTarget(dangling), dir.file("real/later.wav"));
    EXPECT_EQ(ResolveSaveTarget(real), real);

    const std::string target = ResolveSaveTarget(chain);
    Write(SavingTemporaryName(target), "new");
    ASSERT_EQ(ReplaceFileWith(SavingTemporaryName(target), target, std::string(), dir.file("records")).error, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(chain));
    EXPECT_EQ(Read(chain), "new");
    EXPECT_EQ(Read(real), "new");
}

TEST(FileReplacementTest, TheOldContentsStayUnderTheKeptName)
{
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "written in place" : "renamed over");
        TempDir dir;
        const std::string target = dir.file("song.wav");
        Write(target, "old contents");
        if (hardLink)
            std::filesystem::create_hard_link(target, dir.file("alias.wav"));
        const std::string kept = dir.file("QR_0000.tmp.wav");
        Write(SavingTemporaryName(target), "new");
        ASSERT_EQ(ReplaceFileWith(SavingTemporaryName(target), target, kept, dir.file("records")).error, 0);
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(Read(kept), "old contents");
    }
}

TEST(FileReplacementTest, AFullDiskStopsAnInPlaceWriteBeforeTheFileChanges)
{
    TempDir dir;
    SmallFileSystem small(dir.file("small"), "256k");
    if (!small.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::string target = dir.file("small/song.wav");
    const std::string old(60 * 1024, 'o');
    Write(target, old);
    std::filesystem::create_hard_link(target, dir.file("small/alias.wav"));
    const std::string temporary = SavingTemporaryName(target);
    Write(temporary, std::string(150 * 1024, 'n')); // fits beside the old, not in its place as well
    ASSERT_EQ(std::filesystem::file_size(temporary), 150u * 1024);

    const FileReplaceResult result = ReplaceFileWith(temporary, target, std::string(), dir.file("records"));
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_TRUE(result.rescued.empty());
    EXPECT_EQ(Read(target), old);
    EXPECT_TRUE(std::filesystem::exists(temporary)); // the caller's to delete
}

TEST(FileReplacementTest, AFileThatCannotBeGivenAwayIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a user of its own for the saving process needs root";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const std::string target = dir.file("shared.wav");
    Write(target, "old contents");
    ASSERT_EQ(::chown(target.c_str(), 1234, 1234), 0);
    ::chmod(target.c_str(), 0666);
    const ino_t inode = StatOf(target).st_ino;
    // Another user who may write the file but not give a copy of it to its owner.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(4321) != 0 || ::setuid(4321) != 0)
            ::_exit(2);
        const std::string temporary = SavingTemporaryName(target);
        Write(temporary, "the new contents");
        ::_exit(ReplaceFileWith(temporary, target, std::string(), dir.file("records")).error == 0 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), "the new contents");
    EXPECT_EQ(StatOf(target).st_uid, 1234u);
    EXPECT_EQ(StatOf(target).st_gid, 1234u);
    EXPECT_EQ(StatOf(target).st_ino, inode);
}
