#include "win32/windows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Heap, BlocksAreAlignedZeroedOnRequestAndBelongToTheirHeap)
{
    const HANDLE first = HeapCreate(0, 0, 0);
    const HANDLE second = HeapCreate(0, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* block = static_cast<unsigned char*>(HeapAlloc(first, HEAP_ZERO_MEMORY, 1000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(HeapSize(first, 0, block), 1000u);

    EXPECT_FALSE(HeapFree(second, 0, block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(HeapFree(first, 0, block));
    EXPECT_FALSE(HeapFree(first, 0, block)); // already gone
    EXPECT_TRUE(HeapFree(first, 0, nullptr));

    EXPECT_TRUE(HeapDestroy(first));
    EXPECT_TRUE(HeapDestroy(second));
    EXPECT_EQ(HeapAlloc(first, 0, 16), nullptr);
}

TEST(Heap, DestroyFreesEveryBlockAndTheLimitIsKept)
{
    // Blocks left in a destroyed heap are freed with it (the leak checker
    // of the sanitizer build would report them otherwise).
    const HANDLE heap = HeapCreate(0, 0, 4096);
    ASSERT_NE(heap, nullptr);
    EXPECT_NE(HeapAlloc(heap, 0, 3000), nullptr);
    EXPECT_EQ(HeapAlloc(heap, 0, 2000), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_NE(HeapAlloc(heap, 0, 1096), nullptr);
    EXPECT_TRUE(HeapDestroy(heap));

    EXPECT_FALSE(HeapDestroy(GetProcessHeap()));
    void* block = HeapAlloc(GetProcessHeap(), 0, 0);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, block));
}

TEST(MemoryStatus, ReportsConsistentFigures)
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_GT(status.dwAvailPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
    EXPECT_LE(status.dwAvailVirtual, status.dwTotalVirtual);
    EXPECT_GT(status.dwAvailVirtual, 0u);
    EXPECT_LE(status.dwMemoryLoad, 100u);
}

} // namespace
