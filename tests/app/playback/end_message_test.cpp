// The end message of an operation: posted once to the requesting window,
// naming the operation so that a late one cannot stop a newer operation.
#include "EndMessageReceiver.h"
#include "PlaybackFixture.h"

#include "playback/WaveOperation.h"

#include "winui/Session.h"

namespace {

class EndMessageTest : public PlaybackTest {
protected:
    void SetUp() override { ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr)); }
    void TearDown() override { window.DestroyWindow(); }

    int StartRender(WaveDocument* document, const std::string& target)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document;
        request.targetFile = target.c_str();
        request.format = &format;
        request.deviceIndex = kNoDevice;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 1;
        request.notifyWindow = window.m_hWnd;
        return controller.StartOutputOperation(&request);
    }

    EndMessageReceiver window;
    WAVEFORMATEX format = Pcm(2, 44100, 16);
};

} // namespace

TEST_F(EndMessageTest, EachOperationPostsOneEndMessageCarryingItsSerial)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(30000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 30000);

    ASSERT_EQ(StartRender(document.get(), Path("one.wav")), kOperationStarted);
    ASSERT_NE(controller.GetOutputOperation(), nullptr);
    EXPECT_EQ(StartRender(document.get(), Path("busy.wav")), kOperationSlotBusy);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.serials.size() == 1; }, 10000));
    const LPARAM first = window.serials[0];
    EXPECT_EQ(window.kinds[0], kEndOfOutput);
    EXPECT_TRUE(controller.IsCurrentOperation(kOutputSlot, first));
    int writeOk = 0;
    controller.StopOperationAndReport(0, kOutputSlot, &writeOk);
    EXPECT_EQ(writeOk, 1);
    EXPECT_EQ(Soxi("-s", Path("one.wav")), "30000");

    ASSERT_EQ(StartRender(document.get(), Path("two.wav")), kOperationStarted);
    // The first operation's message, arriving late, names no current operation.
    EXPECT_FALSE(controller.IsCurrentOperation(kOutputSlot, first));
    ASSERT_TRUE(winui::PumpUntil([&] { return window.serials.size() == 2; }, 10000));
    EXPECT_NE(window.serials[1], first);
    EXPECT_TRUE(controller.IsCurrentOperation(kOutputSlot, window.serials[1]));
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    winui::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(window.serials.size(), 2u);
    EXPECT_FALSE(controller.IsAudioBusy());
}

TEST_F(EndMessageTest, AWaitingRenderLearnsTheEndWithoutAMessage)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    EXPECT_EQ(controller.RenderDocument(Path("w.wav").c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              kOperationStarted);
    winui::PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(window.serials.empty());
}
