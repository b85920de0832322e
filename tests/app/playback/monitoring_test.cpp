// Input monitoring: started on the chosen input device for a registered
// monitor window, its state messages, the nested suspension, and playback and
// recording, which take the device's place and give it back when they stop.
#include "PlaybackFixture.h"

#include "playback/WaveOperation.h"
#include "playbackdevices/DeviceSettings.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

class MonitorWindow : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> states;

protected:
    afx_msg LRESULT OnState(WPARAM wParam, LPARAM lParam)
    {
        states.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MonitorWindow, CWnd)
ON_MESSAGE(kMonitorStateMessage, &MonitorWindow::OnState)
END_MESSAGE_MAP()

using States = std::vector<std::pair<WPARAM, LPARAM>>;

class MonitoringTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    }
    void TearDown() override
    {
        controller.RegisterMonitorWindow(window.m_hWnd, FALSE);
        controller.StopOperation(kOutputSlot);
        window.DestroyWindow();
        NullDevice_Reset();
    }

    // The states posted since the last call.
    States Posted()
    {
        winui::PumpUntil([] { return false; }, 50);
        States states;
        states.swap(window.states);
        return states;
    }

    MonitorWindow window;
};

} // namespace

TEST_F(MonitoringTest, TheChosenInputDeviceIsMonitoredWhileTheWindowIsRegistered)
{
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    EXPECT_EQ(Posted(), (States{{3, 0}}));
    ASSERT_NE(controller.GetInputOperation(), nullptr);
    EXPECT_TRUE(controller.IsMonitoringRequested());
    // Plain monitoring is not a recording and keeps no one from quitting.
    EXPECT_EQ(controller.GetRecordingOperation(), nullptr);
    EXPECT_FALSE(controller.IsAudioBusy());
    controller.RegisterMonitorWindow(window.m_hWnd, FALSE);
    EXPECT_EQ(Posted(), (States{{5, 0}}));
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

TEST_F(MonitoringTest, TheInputMeterShowsTheMonitoredSignalAndNothingWithoutAnInput)
{
    QVTFLOATMETER meter{1.0f, 1.0f};
    EXPECT_FALSE(controller.GetInputMeter(&meter));
    EXPECT_EQ(meter.left, 0.0f);
    EXPECT_EQ(meter.right, 0.0f);

    // A sine at half full scale on the wave-in device.
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    ASSERT_NE(controller.GetInputOperation(), nullptr);
    float left = 0.0f;
    float right = 0.0f;
    winui::PumpUntil(
        [&] {
            EXPECT_TRUE(controller.GetInputMeter(&meter));
            left = std::max(left, meter.left);
            right = std::max(right, meter.right);
            return left > 0.45f && right > 0.45f;
        },
        5000);
    EXPECT_GT(left, 0.45f);
    EXPECT_LT(left, 0.55f);
    EXPECT_GT(right, 0.45f);
    EXPECT_LT(right, 0.55f);
    // Playback's meter is not the input's.
    EXPECT_FALSE(controller.GetOutputMeter(&meter));
}

TEST_F(MonitoringTest, AnInputThatAsksForTheMainEffectIsHeardThroughItAndHoldsTheSlot)
{
    // The built-in graphic equaliser at +6.02 dB: twice the amplitude.
    const GUID equaliser = {0xF8F1AFCE, 0x56BA, 0x4B86, {0xBF, 0x19, 0x48, 0x23, 0xC2, 0x74, 0x72, 0x71}};
    controller.SetMainEffect(equaliser);
    ASSERT_EQ(controller.SetFilterParameter(-1, 0, 0, 11, 0, 1, 1), 1);
    ASSERT_EQ(controller.SetFilterParameter(-1, 0, 0, 11, 2, static_cast<int>(20.0 * std::log10(2.0) * 65536.0), 1), 1);
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.rangeEnd = kOpenEnd;
    request.recordLimit = kOpenEnd;
    request.isInput = 1;
    request.loopCount = 1;
    request.deviceIndex = GetInputDeviceId();
    request.format = &format;
    request.useMainEffect = 1;
    ASSERT_EQ(controller.StartInputOperation(&request, 0), kOperationStarted);
    float left = 0.0f;
    winui::PumpUntil(
        [&] {
            QVTFLOATMETER meter{};
            controller.GetInputMeter(&meter);
            left = std::max(left, meter.left);
            return left > 0.95f;
        },
        5000);
    EXPECT_GT(left, 0.95f) << "the half-scale tone through the equaliser";
    EXPECT_LT(left, 1.05f);

    // The input plays through the slot: no other effect replaces it meanwhile.
    GUID other{};
    other.Data1 = 9;
    controller.SetMainEffect(other);
    GUID held{};
    controller.GetMainEffectId(&held);
    EXPECT_TRUE(held == equaliser);
    controller.StopOperation(kInputSlot);
    controller.SetMainEffect(other);
    controller.GetMainEffectId(&held);
    EXPECT_TRUE(held == other);
}

TEST_F(MonitoringTest, NoInputDeviceOrARefusingOneIsReportedAndLeavesNoOperation)
{
    WriteDeviceNameSetting(kInputDeviceKey, "No such device");
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    // No device still lets the window run its meters: 3.
    EXPECT_EQ(Posted(), (States{{3, 0}}));
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    EXPECT_FALSE(controller.IsMonitoringRequested());

    WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    controller.SetMonitoring(TRUE, 0, 0);
    const States states = Posted();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), (std::pair<WPARAM, LPARAM>{4, 0}));
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

TEST_F(MonitoringTest, NestedSuspensionsResumeOnlyAtTheOutermost)
{
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    Posted();
    controller.SuspendMonitoring();
    controller.SuspendMonitoring();
    EXPECT_EQ(Posted(), (States{{5, 1}}));
    controller.ResumeMonitoring();
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    EXPECT_TRUE(Posted().empty());
    controller.ResumeMonitoring();
    EXPECT_EQ(Posted(), (States{{3, 1}}));
    EXPECT_NE(controller.GetInputOperation(), nullptr);
}

TEST_F(MonitoringTest, PlaybackTakesTheMonitorsPlaceAndItsStopGivesItBack)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    ASSERT_NE(controller.GetInputOperation(), nullptr);
    Posted();
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = static_cast<int>(waveOutGetNumDevs()) - 1;
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 0;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    EXPECT_EQ(Posted(), (States{{5, 0}}));
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_NE(controller.GetInputOperation(), nullptr);
    EXPECT_EQ(Posted(), (States{{3, 0}}));
}

TEST_F(MonitoringTest, ARecordingTakesTheMonitorsInputAndARefusedOneOrItsEndGivesItBack)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    controller.RegisterMonitorWindow(window.m_hWnd, TRUE);
    ASSERT_NE(controller.GetInputOperation(), nullptr);
    Posted();
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    const auto record = [&](const std::string& target) {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.targetFile = target.c_str();
        request.recordFormat = &format;
        request.format = &format;
        request.deviceIndex = static_cast<int>(waveInGetNumDevs()) - 1;
        request.recordLimit = 4410;
        request.rangeEnd = kOpenEnd;
        request.isInput = 1;
        return controller.StartInputOperation(&request, 1);
    };

    // A target that cannot be created: the monitor stops for the attempt and runs again.
    EXPECT_EQ(record(Path("missing/rec.wav")), kOperationFileFailed);
    EXPECT_EQ(Posted(), (States{{5, 0}, {3, 0}}));
    EXPECT_TRUE(controller.IsMonitoringRequested());
    EXPECT_NE(controller.GetInputOperation(), nullptr);
    EXPECT_EQ(controller.GetRecordingOperation(), nullptr);

    ASSERT_EQ(record(Path("rec.wav")), kOperationStarted);
    EXPECT_EQ(Posted(), (States{{5, 0}}));
    EXPECT_FALSE(controller.IsMonitoringRequested());
    CQVTNewImmWaveOperation* recording = controller.GetRecordingOperation();
    ASSERT_NE(recording, nullptr);
    // A second start leaves the recording alone.
    EXPECT_EQ(record(Path("second.wav")), kOperationSlotBusy);
    EXPECT_EQ(controller.GetInputOperation(), recording);
    EXPECT_TRUE(Posted().empty());
    ASSERT_TRUE(winui::PumpUntil([&] { return recording->GetFramesWritten() >= 4410; }, 10000));

    int writeOk = 0;
    controller.StopOperationAndReport(1, kInputSlot, &writeOk);
    EXPECT_EQ(writeOk, 1);
    EXPECT_EQ(Soxi("-s", Path("rec.wav")), "4410");
    EXPECT_EQ(Posted(), (States{{3, 0}}));
    EXPECT_TRUE(controller.IsMonitoringRequested());
    EXPECT_NE(controller.GetInputOperation(), nullptr);
    EXPECT_EQ(controller.GetRecordingOperation(), nullptr);
}
