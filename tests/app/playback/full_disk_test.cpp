// A target file system that fills up during a render: the render ends with
// its error, leaves no partial target and changes nothing of the document.
// The process's file-size limit stands in for the full disk.
#include "FileSizeLimit.h"
#include "PlaybackFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(PlaybackTest, AFullDiskEndsTheRenderWithItsErrorAndLeavesNoPartialTarget)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(200000, 0, 0));
    const std::string before = Contents(Path("a.wav"));
    auto document = DocumentOf(Path("a.wav"), 200000);
    for (const char* name : {"full.wav", "full.mp3", "full.rf6"}) {
        const WAVEFORMATEX format = Pcm(2, 44100, 16);
        int result = 0;
        {
            FileSizeLimit limit(16 * 1024);
            result = controller.RenderDocument(Path(name).c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204,
                                               204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
        }
        EXPECT_EQ(result, kOperationWriteFailed) << name;
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
        EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    }
    EXPECT_EQ(Contents(Path("a.wav")), before);
    EXPECT_EQ(document->GetLength(), 200000);
    // With room again the same render succeeds.
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(controller.RenderDocument(Path("ok.wav").c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              kOperationStarted);
    EXPECT_EQ(Soxi("-s", Path("ok.wav")), "200000");
}

namespace {

// Starts a waiting render of the document to target.
int Render(CWaveOperationController& controller, WaveDocument* document, const std::string& target,
           const WAVEFORMATEX& format, const WaveBlockCallback* callback)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document;
    request.targetFile = target.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.waitUntilDone = 1;
    request.blockCallback = callback;
    return controller.StartOutputOperation(&request);
}

} // namespace

TEST_F(PlaybackTest, AFailureOnlyAtTheTargetsCloseFailsTheRender)
{
    // Odd 8-bit data: the close adds the pad byte, the one write past the limit.
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(1001, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 1001);
    const WAVEFORMATEX format = Pcm(1, 44100, 8);
    ASSERT_EQ(Render(controller, document.get(), Path("room.wav"), format, nullptr), kOperationStarted);
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(Path("room.wav")));
    ASSERT_EQ(size % 2, 0u) << "the data chunk is padded";
    int result = 0;
    {
        FileSizeLimit limit(size - 1);
        result = Render(controller, document.get(), Path("short.wav"), format, nullptr);
    }
    EXPECT_EQ(result, kOperationWriteFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("short.wav")));
}

namespace {

// Counts the render's blocks as they go by.
struct BlockCounter {
    int calls = 0;
    static void Block(void* self, const float*, int) { ++static_cast<BlockCounter*>(self)->calls; }
};

} // namespace

TEST_F(PlaybackTest, AnEncoderWriteErrorEndsTheRenderAtOnce)
{
    constexpr int kFrames = 200000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(kFrames, 0, 0));
    auto document = DocumentOf(Path("a.wav"), kFrames);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    BlockCounter counter;
    const WaveBlockCallback callback{&BlockCounter::Block, &counter, 1024};
    int result = 0;
    {
        // A few seconds of MP3 outgrow this soon after the start.
        FileSizeLimit limit(16 * 1024);
        result = Render(controller, document.get(), Path("cut.mp3"), format, &callback);
    }
    EXPECT_EQ(result, kOperationWriteFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("cut.mp3")));
    EXPECT_LT(counter.calls, kFrames / 1024 / 2) << "the encoder's first failed write ends it";
}
