// The audio controller on the test driver, chosen as the output device, with
// a window that keeps the operations' end messages.
#pragma once

#include "EndMessageReceiver.h"
#include "PlaybackFixture.h"

#include "asio/asiodriver.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "shell/SettingsStore.h"

class AsioControllerTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        CreateAsioDeviceEngine();
        WriteDeviceNameSetting(kOutputDeviceKey, "Test [ASIO]");
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        controller.StopOperation(kInputSlot);
        window.DestroyWindow();
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
    }

    EndMessageReceiver window;
};
