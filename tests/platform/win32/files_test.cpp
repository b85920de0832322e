#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

HANDLE Open(const std::string& path, DWORD access, DWORD disposition)
{
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Text(const std::string& path)
{
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteAllBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

struct DispositionCase {
    const char* name;
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD lastError;
    const char* contentAfter; // null: no file afterwards
};

class Dispositions : public ::testing::TestWithParam<DispositionCase> {};

TEST_P(Dispositions, OpenCreateOrTruncateAsWindows)
{
    const DispositionCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("f.bin");
    if (c.exists)
        WriteText(path, "old");
    HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE, c.disposition);
    EXPECT_EQ(GetLastError(), c.lastError);
    ASSERT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(file));
    }
    struct stat info;
    if (c.contentAfter == nullptr)
        EXPECT_NE(stat(path.c_str(), &info), 0);
    else
        EXPECT_EQ(Text(path), c.contentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    All, Dispositions,
    ::testing::Values(DispositionCase{"NewMissing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"NewExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
                      DispositionCase{"AlwaysMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"AlwaysExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
                      DispositionCase{"ExistingMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
                      DispositionCase{"ExistingExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
                      DispositionCase{"OpenAlwaysMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"OpenAlwaysExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
                      DispositionCase{"TruncateMissing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND,
                                      nullptr},
                      DispositionCase{"TruncateExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
                      DispositionCase{"Unknown", 9, true, false, ERROR_INVALID_PARAMETER, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Files, MissingFolderIsPathNotFoundAndFolderIsNoFile)
{
    TempDir dir;
    EXPECT_EQ(Open(dir.file("no/such.bin"), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Open(dir.path(), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Files, AccessRightsAreChecked)
{
    TempDir dir;
    const std::string path = dir.file("f.bin");
    WriteText(path, "abc");
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 7;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(SetEndOfFile(file));
    CloseHandle(file);
    EXPECT_EQ(Open(path, GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Text(path), "abc");
}

TEST(Files, ReadsAreShortAtEndOfFile)
{
    TempDir dir;
    const std::string path = dir.file("f.bin");
    WriteText(path, "hello");
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[16] = {};
    DWORD read = 0;
    ASSERT_TRUE(SetFilePointer(file, 2, nullptr, FILE_BEGIN) == 2);
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(std::string(buffer, read), "llo");
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    CloseHandle(file);
}

TEST(Files, PositionalReadsLeaveThePositionAlone)
{
    TempDir dir;
    const std::string path = dir.file("f.bin");
    WriteText(path, "hello world");
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFilePointer(file, 1, nullptr, FILE_BEGIN) == 1);
    struct Case {
        LONGLONG offset;
        DWORD count;
        const char* expected;
    };
    for (const Case& c : {Case{6, 5, "world"}, Case{8, 10, "rld"}, Case{11, 4, ""}, Case{40, 4, ""}}) {
        char buffer[16] = {};
        DWORD read = 99;
        EXPECT_TRUE(ReadFileAt(file, c.offset, buffer, c.count, &read)) << c.offset;
        EXPECT_EQ(std::string(buffer, read), c.expected) << c.offset;
    }
    char buffer[4] = {};
    DWORD read = 99;
    EXPECT_FALSE(ReadFileAt(file, -1, buffer, sizeof buffer, &read));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(read, 0u);
    // The plain read goes on from where the position was.
    ASSERT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "ello");
    CloseHandle(file);
}

TEST(Files, BackslashesOfRelativePathsAreSeparators)
{
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0777), 0);
    WriteText(dir.file("sub/f.txt"), "x");
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_NE(GetFileAttributesA("sub\\f.txt"), INVALID_FILE_ATTRIBUTES);
    std::filesystem::current_path(cwd);
}

TEST(Files, SixtyFourBitPositionsOnSparseFile)
{
    TempDir dir;
    HANDLE file = Open(dir.file("big.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const LONGLONG beyond = (5ll << 32) + 123; // 20 GiB and a bit: no byte before it is written
    LONG high = static_cast<LONG>(beyond >> 32);
    EXPECT_EQ(SetFilePointer(file, static_cast<LONG>(beyond & 0xFFFFFFFF), &high, FILE_BEGIN), 123u);
    EXPECT_EQ(high, 5);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "end", 3, &written, nullptr));
    DWORD sizeHigh = 0;
    EXPECT_EQ(GetFileSize(file, &sizeHigh), 126u);
    EXPECT_EQ(sizeHigh, 5u);
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, beyond + 3);

    // Backwards across the 4 GiB line with a negative 64-bit distance.
    LARGE_INTEGER back, now;
    back.QuadPart = -(2ll << 32);
    ASSERT_TRUE(SetFilePointerEx(file, back, &now, FILE_END));
    EXPECT_EQ(now.QuadPart, beyond + 3 - (2ll << 32));

    // The low half 0xFFFFFFFF is a position, not an error, when the last error says so.
    SetLastError(ERROR_ACCESS_DENIED);
    high = 0;
    EXPECT_EQ(SetFilePointer(file, -1, &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(high, 0);
    // Without a high half, only positions that fit in 32 bits.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER); // still at 0xFFFFFFFF
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));

    ASSERT_EQ(SetFilePointer(file, 10, nullptr, FILE_BEGIN), 10u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    CloseHandle(file);
}

TEST(Files, NegativeSeekFailsAndKeepsPosition)
{
    TempDir dir;
    HANDLE file = Open(dir.file("f.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_EQ(SetFilePointer(file, 5, nullptr, FILE_BEGIN), 5u);
    EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    LONG high = -1;
    EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(high, -1);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(file);
}

TEST(Files, LastWriteTimeIsCountedFrom1601)
{
    TempDir dir;
    const std::string path = dir.file("f.bin");
    WriteText(path, "x");
    const struct timespec times[2] = {{0, 0}, {1000000000, 500}}; // 2001-09-09 01:46:40 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    FILETIME written{};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    const ULONGLONG ticks = (static_cast<ULONGLONG>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    EXPECT_EQ(ticks, 116444736000000000ull + 1000000000ull * 10000000ull + 5);
    CloseHandle(file);
}

TEST(Files, DeleteMoveAndCopy)
{
    TempDir dir;
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt"), c = dir.file("c.txt");
    WriteText(a, "alpha");
    WriteText(b, "beta");
    EXPECT_FALSE(MoveFileA(a.c_str(), b.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Text(b), "beta");

    EXPECT_FALSE(CopyFileA(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFileA(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(Text(b), "alpha");
    // Onto itself: refused, and the data survives.
    EXPECT_FALSE(CopyFileA(a.c_str(), a.c_str(), FALSE));
    EXPECT_EQ(Text(a), "alpha");

    EXPECT_TRUE(MoveFileA(a.c_str(), c.c_str()));
    EXPECT_EQ(Text(c), "alpha");
    EXPECT_EQ(GetFileAttributesA(a.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(DeleteFileA(c.c_str()));
    EXPECT_FALSE(DeleteFileA(c.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, CopyKeepsLastWriteTimeAndMode)
{
    TempDir dir;
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    WriteText(a, "alpha");
    const struct timespec times[2] = {{0, 0}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, a.c_str(), times, 0), 0);
    ASSERT_EQ(chmod(a.c_str(), 0640), 0);
    ASSERT_TRUE(CopyFileA(a.c_str(), b.c_str(), TRUE));
    struct stat info;
    ASSERT_EQ(stat(b.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(Files, FoldersAndAttributes)
{
    TempDir dir;
    const std::string sub = dir.file("sub");
    EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryA(dir.file("x/y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(GetFileAttributesA(sub.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

    const std::string inner = sub + "/f.txt";
    WriteText(inner, "x");
    EXPECT_EQ(GetFileAttributesA(inner.c_str()), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(chmod(inner.c_str(), 0444), 0);
    EXPECT_EQ(GetFileAttributesA(inner.c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(RemoveDirectoryA(sub.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(RemoveDirectoryA(inner.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_TRUE(DeleteFileA(inner.c_str()));
    EXPECT_TRUE(RemoveDirectoryA(sub.c_str()));
}

} // namespace
