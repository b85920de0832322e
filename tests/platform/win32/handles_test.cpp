#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Handles, InvalidHandlesAreRefused)
{
    const HANDLE bogus[] = {nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(std::uintptr_t{3}),
                            reinterpret_cast<HANDLE>(std::uintptr_t{0x7FFFFFF0})};
    for (HANDLE h : bogus) {
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        DWORD read = 9;
        char byte;
        EXPECT_FALSE(ReadFile(h, &byte, 1, &read, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    }
}

TEST(Handles, ValuesAreSmallAndCloseWorksOnce)
{
    TempDir dir;
    HANDLE file = CreateFileA(dir.file("f").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_NE(event, nullptr);
    for (HANDLE h : {file, event}) {
        const auto value = reinterpret_cast<std::uintptr_t>(h);
        EXPECT_LE(value, 0xFFFFFFFFu);
        EXPECT_EQ(value % 4, 0u);
    }
    // A handle of one kind is no handle for the calls of another.
    EXPECT_FALSE(SetEvent(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD written;
    EXPECT_FALSE(WriteFile(event, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

} // namespace
