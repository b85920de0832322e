// The free-space guard in front of system mmio writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "VxWaveCore/FreeSpaceGuard.h"

namespace {

// More than any real file system has free.
constexpr double kHugeMinimum = 1e18;

class FreeSpaceGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.file("guarded.bin");
        mmio_ = mmioOpenA(const_cast<LPSTR>(path_.c_str()), nullptr, MMIO_CREATE | MMIO_WRITE);
        ASSERT_NE(mmio_, nullptr);
    }
    void TearDown() override
    {
        HDRestCheckMmioEnd();
        CheckFreespace(1);
        if (mmio_)
            mmioClose(mmio_, 0);
    }
    std::uintmax_t Written()
    {
        mmioClose(mmio_, 0);
        mmio_ = nullptr;
        return std::filesystem::file_size(path_);
    }

    TempDir dir_;
    std::string path_;
    HMMIO mmio_ = nullptr;
};

TEST_F(FreeSpaceGuard, RefusesBelowTheMinimumOnlyWhileCheckedAndSetUp)
{
    EXPECT_EQ(GetCheckFreespace(), 1);
    // Not set up: the minimum is 0 and every write passes.
    EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "ab", 2), 2);

    HDRestCheckMmioInit(dir_.path().c_str(), kHugeMinimum);
    EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "cd", 2), -1);

    CheckFreespace(0);
    EXPECT_EQ(GetCheckFreespace(), 0);
    EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "ef", 2), 2);
    CheckFreespace(1);
    EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "gh", 2), -1);

    HDRestCheckMmioEnd();
    EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "ij", 2), 2);
    EXPECT_EQ(Written(), 6u);
}

TEST_F(FreeSpaceGuard, PassesWithRoomOrWhenTheSpaceIsUnknown)
{
    struct Case {
        std::string path;
        double minimum;
    } cases[] = {
        {dir_.path(), 0.0},
        {dir_.path(), 1.0},
        // A name too long for any file system: the query fails.
        {dir_.file(std::string(300, 'n')), kHugeMinimum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HDRestCheckMmioInit(c.path.c_str(), c.minimum);
        EXPECT_EQ(HDRestCheckMmioWrite(mmio_, "x", 1), 1);
    }
    EXPECT_EQ(Written(), 3u);
}

} // namespace
