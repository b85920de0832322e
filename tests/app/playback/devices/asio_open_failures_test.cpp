// Opening a stream on a driver that will not load or will not create its
// buffers: the user is told, one full retry is made, and its success is told.
#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int NoBlock(float*, void*)
{
    return 0;
}

WAVEFORMATEX FloatPairs()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 32;
    format.nBlockAlign = 8;
    format.nAvgBytesPerSec = 44100 * 8;
    return format;
}

TEST(AsioOpenFailuresTest, TheUserIsToldOfAFailedLoadAndOfARetryAndItsOutcome)
{
    struct Case {
        const char* registered; // null: no such driver
        int failedCreations;
        int result;
        std::vector<std::string> messages;
    };
    const std::string failed = "[ Test ] Failed to load ASIO driver.";
    const std::string retried = "Initializing ASIO driver succeeded.";
    const Case cases[] = {
        {"Test", 0, 1, {}},
        {nullptr, 0, 0, {failed}},
        {"Test", 1, 1, {failed, retried}},
        {"Test", 2, -2, {failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.registered ? "registered" : "missing") << ", " << c.failedCreations
                                        << " failed creations");
        std::vector<std::string> shown;
        const auto previous = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& box) {
            shown.push_back(box.text);
            return IDOK;
        });
        CreateAsioDeviceEngine();
        SetAsioOutputDeviceName("Test [ASIO]");
        AsioTestDriverSetup setup;
        setup.type = ASIOSTFloat32LSB;
        setup.failedBufferCreations = c.failedCreations;
        if (c.registered)
            AsioRegisterTestDriver(c.registered, std::make_shared<AsioTestDriverState>(setup));
        WAVEFORMATEX format = FloatPairs();
        WAVEFORMATEX device{};
        EXPECT_EQ(OpenAsioStream(&format, &NoBlock, nullptr, &device, nullptr, nullptr, 0), c.result);
        EXPECT_EQ(shown, c.messages);
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        if (c.registered)
            AsioUnregisterDriver(c.registered);
        winui::SetMessageBoxResponder(previous);
    }
}

} // namespace
