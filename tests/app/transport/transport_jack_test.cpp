// The transport bar's input monitoring on the JACK driver of a private dummy
// server, started as the program starts it: what the driver's input port
// hears shows in the bar's meter.
#include "AppFixture.h"
#include "JackServerFixture.h"

#include "playback/WaveOperation.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_mainframe.h"
#include "transportbar/TransportBar.h"

#include <string>

namespace {

class TransportJackTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterTransportBar();
        ASSERT_TRUE(server.Start(48000, 256)) << "jackd -d dummy did not start";
        WriteDeviceNameSetting(kInputDeviceKey, "JACK [ASIO]");
        WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        server.Stop();
    }

    CWaveOperationController* Controller() { return app_->GetAudioController(); }

    // Until the bar's left level passes `level`, at most ten seconds.
    bool MeterReaches(CQVTTransportBar* bar, double level)
    {
        return winui::PumpUntil(
            [&] {
                bar->MeterTick();
                return bar->GetLeftLevel() > level;
            },
            10000);
    }

    JackServer server;
};

TEST_F(TransportJackTest, TheMeterShowsWhatTheDriversInputPortHearsAfterStartUpAndAfterARestart)
{
    ASSERT_TRUE(Start({}));
    winui::PumpPendingMessages();
    CQVTTransportBar* bar = GetTransportBar();
    ASSERT_NE(bar, nullptr);
    CQVTNewImmWaveOperation* input = Controller()->GetInputOperation();
    ASSERT_NE(input, nullptr) << "monitoring runs while the bar is shown";
    EXPECT_TRUE(input->UsesAsioStream());
    // The start-up device check found the driver in use: it did not reload it.
    EXPECT_TRUE(winui::PumpUntil([&] { return Controller()->GetInputFramesReceived(input) > 0; }, 10000))
        << "the driver delivers no input";
    bar->MeterTick();
    EXPECT_LT(bar->GetLeftLevel(), 0.001) << "nothing is connected yet";

    // A probe plays a rising signal into the driver's first input.
    JackProbeClient probe(16, 1.0f / 65536.0f);
    ASSERT_TRUE(probe.Open());
    ASSERT_TRUE(winui::PumpUntil([&] { return probe.Connect(probe.OutName().c_str(), "QuorlenAce:in_1"); }, 5000));
    EXPECT_TRUE(MeterReaches(bar, 0.01)) << bar->GetLeftLevel() << " frames "
                                         << Controller()->GetInputFramesReceived(Controller()->GetInputOperation());
    EXPECT_LT(bar->GetRightLevel(), 0.001) << "the right input hears nothing";

    // Hiding the bar stops monitoring; showing it again hears the port again.
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_TRANSPORT, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(Controller()->GetInputOperation(), nullptr);
    bar->MeterTick();
    EXPECT_LT(bar->GetLeftLevel(), 0.001) << "nothing monitored while hidden";
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_TRANSPORT, 0);
    winui::PumpPendingMessages();
    ASSERT_NE(Controller()->GetInputOperation(), nullptr);
    EXPECT_TRUE(MeterReaches(bar, 0.01)) << bar->GetLeftLevel();
}

} // namespace
