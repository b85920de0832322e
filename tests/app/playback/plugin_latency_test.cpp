// A plug-in host whose chains delay their output: renders come out exactly
// as long as their source, with the delay cut from the front.
#include "PlaybackFixture.h"

#include "playback/OperationPluginHost.h"
#include "playback/WorkDriveSpace.h"

#include "winui/Session.h"
#include "winui/WinUser.h"

#include <deque>
#include <filesystem>

namespace {

// Each chain delays by its own latency, as a plug-in with that initial delay.
class DelayHost : public OperationPluginHost {
public:
    explicit DelayHost(int rackLatency, int previewLatency) : latency_{rackLatency, previewLatency, 0} {}

    void StartRack() override { rackStartedBeforePrepare.push_back(prepared[kPluginRack] == 0); }
    void Prepare(int chain, const WAVEFORMATEX&, int framesPerCall) override
    {
        prepared[chain] = framesPerCall;
        for (auto& line : lines_[chain])
            line.assign(static_cast<std::size_t>(latency_[chain]), 0.0f);
    }
    int Latency(int chain) override { return latency_[chain]; }
    void Process(int chain, float* const* in, float* const* out, int frames) override
    {
        ++calls[chain];
        for (int c = 0; c < 2; ++c) {
            std::deque<float>& line = lines_[chain][c];
            for (int i = 0; i < frames; ++i) {
                line.push_back(in[c][i]);
                out[c][i] = line.front();
                line.pop_front();
            }
        }
    }
    void Reset(int chain) override { ++resets[chain]; }
    bool PreviewProcessesOffline() override { return true; }
    void SetPreviewLength(std::int64_t frames) override { previewLength = frames; }

    int prepared[3] = {0, 0, 0};
    int calls[3] = {0, 0, 0};
    int resets[3] = {0, 0, 0};
    std::int64_t previewLength = -1;
    std::vector<bool> rackStartedBeforePrepare;

private:
    int latency_[3];
    std::deque<float> lines_[3][2];
};

class PluginLatencyTest : public PlaybackTest {
protected:
    void TearDown() override { SetOperationPluginHost(nullptr); }
};

} // namespace

TEST_F(PluginLatencyTest, TheRackDelayIsTrimmedAndTheTailFedSoNothingMoves)
{
    const int frames = 33333;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, -15000, 15000));
    auto document = DocumentOf(Path("a.wav"), frames);
    DelayHost host(1000, 0);
    SetOperationPluginHost(&host);
    controller.SetMainEffect(GUID{});
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    ASSERT_EQ(controller.RenderDocument(Path("out.wav").c_str(), &format, document.get(), 1, 1, 0, kOpenEnd, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              kOperationStarted);
    EXPECT_EQ(host.prepared[kPluginRack], 1024);
    EXPECT_EQ(host.rackStartedBeforePrepare, std::vector<bool>{true}) << "told to start once, before the blocks";
    EXPECT_GT(host.calls[kPluginRack], 0);
    EXPECT_EQ(host.resets[kPluginRack], 1);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; i += 101)
        ASSERT_EQ(got[2 * static_cast<std::size_t>(i)], -15000 + i) << i;
    EXPECT_EQ(got[2 * (frames - 1) + 1], 15000 - (frames - 1));
}

TEST_F(PluginLatencyTest, ThePreviewSlotLearnsTheWholeLengthOfAnOpenRange)
{
    const int frames = 7000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, 0, 0));
    auto document = DocumentOf(Path("a.wav"), frames);
    DelayHost host(0, 300);
    SetOperationPluginHost(&host);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    std::vector<int> chunks;
    const WaveBlockCallback block{[](void* user, const float*, int n) { static_cast<std::vector<int>*>(user)->push_back(n); },
                                  &chunks, 2048};
    ASSERT_EQ(controller.RenderDocument(nullptr, &format, document.get(), 0, 1, 500, kOpenEnd, 204, 204, nullptr, 204,
                                        204, 2, 0, nullptr, nullptr, &block, 0, 0, 1, 0, 0),
              kOperationStarted);
    EXPECT_EQ(host.previewLength, frames - 500);
    // Offline the rack does not run after the preview slot.
    EXPECT_EQ(host.calls[kPluginRack], 0);
    int total = 0;
    for (int n : chunks)
        total += n;
    EXPECT_EQ(total, frames - 500);
}

TEST_F(PluginLatencyTest, ARenderTooLongForTheOfflinePreviewEffectIsRefusedWithItsMessage)
{
    // A document of silence longer than 2^31 frames costs no disk.
    WaveDocument document("", 0, 44100, 16, 2);
    const std::int64_t length = 0x80000001LL;
    for (int channel = 0; channel < 2; ++channel)
        document.ReplaceList(channel, new WaveSegment("", length, 44100, 0, length, 16, 1, 0, nullptr, false, nullptr));
    document.SetLength(length);
    ASSERT_GT(document.GetLength(), 0x7FFFFFFF);
    DelayHost host(0, 0);
    SetOperationPluginHost(&host);
    const auto previousSpace = SetWorkDriveFreeBytesFunction([]() -> std::int64_t { return std::int64_t{1} << 50; });
    std::vector<std::string> boxes;
    const auto previousBox = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& box) {
        boxes.push_back(box.text);
        return IDOK;
    });
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(controller.RenderDocument(Path("long.wav").c_str(), &format, &document, 0, 1, 0, 1000, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0),
              kOperationTooLongForEffect);
    winui::SetMessageBoxResponder(previousBox);
    SetWorkDriveFreeBytesFunction(previousSpace);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("too long"), std::string::npos);
    EXPECT_EQ(host.previewLength, -1);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("long.wav")));
}
