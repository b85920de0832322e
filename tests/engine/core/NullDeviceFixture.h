// Device tests run on the null wave device only, with the machine's own
// devices hidden, and see what a device test posts to its window.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "win32/mmehooks.h"
#include "win32/nulldevice.h"

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Stands for the window a device test reports to.
inline HWND const kWindow = reinterpret_cast<HWND>(0x5150);

class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        NullDevice_HideSystemDevices(TRUE);
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        ASSERT_TRUE(IsNullOutput(0));
        ASSERT_TRUE(IsNullInput(0));
        {
            std::lock_guard<std::mutex> hold(Lock());
            Posted().clear();
        }
        previousHook_ = mmeSetWindowHook(&Capture);
    }

    void TearDown() override
    {
        mmeSetWindowHook(previousHook_);
        NullDevice_Reset();
    }

    static std::vector<PostedMessage> Messages()
    {
        std::lock_guard<std::mutex> hold(Lock());
        return Posted();
    }

    static std::vector<NULLDEVICEATTEMPT> Attempts()
    {
        std::vector<NULLDEVICEATTEMPT> attempts(NullDevice_GetAttemptCount());
        for (UINT i = 0; i < attempts.size(); ++i)
            EXPECT_TRUE(NullDevice_GetAttempt(i, &attempts[i]));
        return attempts;
    }

private:
    static bool IsNullOutput(UINT id)
    {
        WAVEOUTCAPSA caps{};
        return waveOutGetDevCapsA(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR &&
               std::strcmp(caps.szPname, NULLDEVICE_NAME) == 0;
    }
    static bool IsNullInput(UINT id)
    {
        WAVEINCAPSA caps{};
        return waveInGetDevCapsA(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR &&
               std::strcmp(caps.szPname, NULLDEVICE_NAME) == 0;
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<PostedMessage>& Posted()
    {
        static std::vector<PostedMessage> posted;
        return posted;
    }
    static void Capture(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        std::lock_guard<std::mutex> hold(Lock());
        Posted().push_back({window, message, wParam, lParam});
    }

    MMEWINDOWHOOK previousHook_ = nullptr;
};
