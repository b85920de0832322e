#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/statvfs.h>

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsHalfAwayFromZeroThrough64Bits)
{
    const MulDivCase cases[] = {
        {10, 3, 4, 8},           // 7.5 up
        {-10, 3, 4, -8},         // -7.5 away from zero
        {10, -3, 4, -8},         {10, 3, -4, -8}, {-10, -3, -4, -8},
        {5, 1, 3, 2},            // 1.67
        {4, 1, 3, 1},            // 1.33
        {1, 1, 2, 1},            {-1, 1, 2, -1}, {1, 1, 3, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // the product needs 62 bits
        {INT_MIN, 2, 2, INT_MIN},
        {INT_MAX, 2, 1, -1},     // overflow
        {INT_MIN, -1, 1, -1},    // 2^31 overflows too
        {7, 8, 0, -1},           // no denominator
        {0, 5, 7, 0},
        {148, 50, 100, 74},
    };
    for (const MulDivCase& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(Clocks, TickCountsAreMonotonicMillisecondsAndPeriodsAreChecked)
{
    const ULONGLONG before = GetTickCount64();
    Sleep(15);
    const ULONGLONG after = GetTickCount64();
    EXPECT_GE(after - before, 15u);
    EXPECT_LT(after - before, 1000u);
    EXPECT_LE(static_cast<DWORD>(timeGetTime() - static_cast<DWORD>(after)), 1000u);
    EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeBeginPeriod(1001), static_cast<MMRESULT>(TIMERR_NOCANDO));
}

TEST(Version, ReportsACurrentSystemAndChecksTheRecordSize)
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 19045u);
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    info.dwOSVersionInfoSize = sizeof info - 1;
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(TaskMemory, BlocksAreUsableAndFreeable)
{
    auto* block = static_cast<char*>(CoTaskMemAlloc(64));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 64);
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
}

class TempPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        hadOld = old != nullptr;
        if (old)
            oldValue = old;
    }
    void TearDown() override
    {
        if (hadOld)
            setenv("TMPDIR", oldValue.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    bool hadOld = false;
    std::string oldValue;
};

TEST_F(TempPath, ComesFromTmpdirWithATrailingSlash)
{
    char buffer[MAX_PATH];
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 9u);
    EXPECT_STREQ(buffer, "/var/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 5u);
    EXPECT_STREQ(buffer, "/tmp/");
    // Too small: the size needed, terminator included, and the buffer untouched.
    std::strcpy(buffer, "keep");
    EXPECT_EQ(GetTempPathA(5, buffer), 6u);
    EXPECT_STREQ(buffer, "keep");
}

TEST(TempFileName, FormsAndCreatesUniqueNames)
{
    TempDir dir;
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameA(dir.path().c_str(), "wavefile", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), dir.path() + "/wav1A2B.tmp");
    EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES); // a given number creates nothing

    char first[MAX_PATH], second[MAX_PATH];
    const UINT a = GetTempFileNameA((dir.path() + "/").c_str(), "qa", 0, first);
    const UINT b = GetTempFileNameA(dir.path().c_str(), "qa", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(std::string(first), std::string(second));
    EXPECT_EQ(std::string(first).rfind(dir.path() + "/qa", 0), 0u);
    EXPECT_EQ(GetFileAttributesA(first), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(second), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(GetTempFileNameA(dir.file("missing").c_str(), "qa", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetTempFileNameA(std::string(300, 'd').c_str(), "qa", 1, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
}

TEST(DiskFreeSpace, MatchesStatvfsAndFallsBackToTheNearestFolder)
{
    TempDir dir;
    struct statvfs info;
    ASSERT_EQ(statvfs(dir.path().c_str(), &info), 0);
    const ULONGLONG unit = info.f_frsize;

    ULARGE_INTEGER caller, total, free;
    const std::string notYet = dir.file("not/yet/made.wav");
    ASSERT_TRUE(GetDiskFreeSpaceExA(notYet.c_str(), &caller, &total, &free));
    EXPECT_EQ(total.QuadPart, static_cast<ULONGLONG>(info.f_blocks) * unit);
    EXPECT_GT(caller.QuadPart, 0u);
    EXPECT_LE(caller.QuadPart, free.QuadPart);
    EXPECT_LE(free.QuadPart, total.QuadPart);

    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA(dir.path().c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                                  &totalClusters));
    EXPECT_EQ(static_cast<ULONGLONG>(sectorsPerCluster) * bytesPerSector, unit);
    // Free space moves between the two calls; the product agrees to within a little.
    const ULONGLONG product = static_cast<ULONGLONG>(sectorsPerCluster) * bytesPerSector * freeClusters;
    const ULONGLONG expected = info.f_bavail > 0xFFFFFFFFu ? 0xFFFFFFFFull * unit : caller.QuadPart;
    EXPECT_NEAR(static_cast<double>(product), static_cast<double>(expected), 64.0 * 1024 * 1024);
    EXPECT_EQ(totalClusters, info.f_blocks > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(info.f_blocks));
}

} // namespace
