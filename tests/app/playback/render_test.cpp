// Offline renders of documents and files through the controller: the
// samples, lengths, formats and result codes of what reaches the target.
#include "PlaybackFixture.h"

#include "playback/WaveOperation.h"
#include "playback/WorkDriveSpace.h"

#include "VxWaveCore/RecordingBuffer.h"

#include <cmath>
#include <filesystem>

namespace {

int RenderToFile(CWaveOperationController& controller, WaveDocument* document, const std::string& target,
                 const WAVEFORMATEX* format, std::int64_t start, std::int64_t end, int left = 204, int right = 204)
{
    return controller.RenderDocument(target.c_str(), format, document, 0, 1, start, end, left, right, nullptr, 204,
                                     204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
}

} // namespace

TEST_F(PlaybackTest, ADocumentRangeOfTwoSourcesRendersToAWaveFileFrameForFrame)
{
    // Two sources of different widths stitched into one 16-bit document.
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(30000, 100, -100));
    std::vector<std::int32_t> wide;
    for (int i = 0; i < 20000; ++i) {
        wide.push_back((5000 + i) * 256);
        wide.push_back((-5000 - i) * 256);
    }
    WritePlainWave(Path("b.wav"), 2, 44100, 24, wide);
    WaveDocument document("", 0, 44100, 16, 2);
    document.AppendFileRange(Path("a.wav").c_str(), 30000, 44100, 1000, 30000, 16, 2, false, nullptr);
    document.AppendFileRange(Path("b.wav").c_str(), 20000, 44100, 0, 20000, 24, 2, false, nullptr);
    ASSERT_EQ(document.GetLength(), 49000);

    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    ASSERT_EQ(RenderToFile(controller, &document, Path("out.wav"), &format, 500, 40000), kOperationStarted);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);

    EXPECT_EQ(Soxi("-s", Path("out.wav")), "39500");
    EXPECT_EQ(Soxi("-c", Path("out.wav")), "2");
    EXPECT_EQ(Soxi("-b", Path("out.wav")), "16");
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), 39500u * 2);
    // Document frame 500 is source frame 1500 of a; frame 29000 starts b.
    EXPECT_EQ(got[0], 100 + 1500);
    EXPECT_EQ(got[1], -100 - 1500);
    const std::size_t intoB = (29000 - 500) * 2;
    EXPECT_EQ(got[intoB - 2], 100 + 29999);
    EXPECT_EQ(got[intoB], 5000);
    EXPECT_EQ(got[intoB + 1], -5000);
    EXPECT_EQ(got.back(), -5000 - (40000 - 29000 - 1));
}

TEST_F(PlaybackTest, ChannelsThatPartAndMeetAgainRenderFrameForFrameAcrossLargeBlocks)
{
    // Longer than several blocks of unchanged bytes; the right channel is
    // silent for a stretch, then reads the same file at the left's place again.
    const int frames = 700000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, 0, -1));
    WaveDocument document("", 0, 44100, 16, 2);
    document.AppendFileRange(Path("a.wav").c_str(), frames, 44100, 0, frames, 16, 2, false, nullptr);
    const std::int64_t quietFrom = 300001, quietTo = 300301;
    ASSERT_TRUE(document.ReplaceRange(quietFrom, quietTo, "", DOC_CHANNEL_RIGHT, false, false));
    ASSERT_EQ(document.GetLength(), frames);

    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    ASSERT_EQ(RenderToFile(controller, &document, Path("out.wav"), &format, 0, kOpenEnd), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    std::int64_t wrong = 0, firstWrong = -1;
    for (std::int64_t i = 0; i < frames; ++i) {
        const bool quiet = i >= quietFrom && i < quietTo;
        const auto left = static_cast<std::int16_t>(i);
        const auto right = quiet ? std::int16_t{0} : static_cast<std::int16_t>(-1 - i);
        if (got[2 * i] != left || got[2 * i + 1] != right) {
            ++wrong;
            if (firstWrong < 0)
                firstWrong = i;
        }
    }
    EXPECT_EQ(wrong, 0) << "first wrong frame " << firstWrong;
}

TEST_F(PlaybackTest, ASourceShorterThanItsSegmentFailsTheRender)
{
    // The header promises more frames than the file holds.
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    WaveDocument document("", 0, 44100, 16, 2);
    document.AppendFileRange(Path("a.wav").c_str(), 5000, 44100, 0, 5000, 16, 2, false, nullptr);
    std::filesystem::resize_file(Path("a.wav"), 44 + 3000 * 4);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(RenderToFile(controller, &document, Path("out.wav"), &format, 0, kOpenEnd), kOperationFileFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("out.wav")));
}

TEST_F(PlaybackTest, LevelsAndTheWholeDocumentReachAMemoryTarget)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(25000, 1000, -1000));
    auto document = DocumentOf(Path("a.wav"), 25000);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    CQVTAudioMemoryBufferManager memory;
    ASSERT_EQ(memory.Create(&format, Path("spill.wav").c_str(), 0, 4096, kOpenEnd, nullptr, nullptr), 1);

    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.memoryTarget = &memory;
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.waitUntilDone = 1;
    request.levels = PackLevels(0, 204); // left silent, right unity
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    EXPECT_EQ(request.progressTitleId, kDefaultProgressTitleId);

    ASSERT_EQ(memory.GetSampleData_Begin(0), 1);
    std::vector<std::int16_t> got(25000 * 2 + 10);
    EXPECT_EQ(memory.GetSampleData(got.data(), 25010), 25000);
    memory.GetSampleData_End();
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], -1000);
    EXPECT_EQ(got[2 * 24999], 0);
    EXPECT_EQ(got[2 * 24999 + 1], -1000 - 24999);
}

TEST_F(PlaybackTest, LoopCountTwoPlaysTheRangeTwiceThenEnds)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(8000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 8000);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.targetFile = nullptr;
    std::string target = Path("loop.wav");
    request.targetFile = target.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeStart = 1000;
    request.rangeEnd = 4000;
    request.loopCount = 2;
    request.waitUntilDone = 1;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(target);
    ASSERT_EQ(got.size(), 6000u * 2);
    EXPECT_EQ(got[0], 1000);
    EXPECT_EQ(got[2 * 2999], 3999);
    EXPECT_EQ(got[2 * 3000], 1000);
    EXPECT_EQ(got[2 * 5999], 3999);
}

TEST_F(PlaybackTest, ACallbackReceivesFullChunksThenOnePartialOne)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(25000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 25000);
    struct Seen {
        std::vector<int> chunks;
        std::vector<float> first;
    } seen;
    auto receive = [](void* user, const float* samples, int frames) {
        auto* s = static_cast<Seen*>(user);
        if (s->chunks.empty())
            s->first.assign(samples, samples + 4);
        s->chunks.push_back(frames);
    };
    ASSERT_EQ(controller.RenderThroughCallback(receive, &seen, document.get(), 4096, 100, 20100), kOperationStarted);
    ASSERT_EQ(seen.chunks.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen.chunks[static_cast<std::size_t>(i)], 4096);
    EXPECT_EQ(seen.chunks[4], 20000 - 4 * 4096);
    // Frame 100 on the 2^31 scale: 100 / 32768 of full scale.
    EXPECT_NEAR(seen.first[0], 100.0 / 32768.0 * 2147483520.0, 2147483520.0 / 32768.0 * 0.01);
    EXPECT_NEAR(seen.first[2], 101.0 / 32768.0 * 2147483520.0, 2147483520.0 / 32768.0 * 0.01);
}

TEST_F(PlaybackTest, RateConversionIsDrainedSoTheLengthIsExact)
{
    const int frames = 44100 * 3 + 17;
    std::vector<std::int32_t> tone;
    for (int i = 0; i < frames; ++i) {
        tone.push_back(static_cast<std::int32_t>(8000 * std::sin(i * 0.05)));
        tone.push_back(static_cast<std::int32_t>(8000 * std::sin(i * 0.05)));
    }
    WritePlainWave(Path("a.wav"), 2, 44100, 16, tone);
    auto document = DocumentOf(Path("a.wav"), frames);
    const WAVEFORMATEX format = Pcm(2, 48000, 16);
    ASSERT_EQ(RenderToFile(controller, document.get(), Path("48k.wav"), &format, 0, kOpenEnd), kOperationStarted);
    EXPECT_EQ(Soxi("-r", Path("48k.wav")), "48000");
    const double expected = static_cast<double>(frames) * 48000.0 / 44100.0;
    EXPECT_NEAR(std::stod(Soxi("-s", Path("48k.wav"))), expected, 1.0);
}

TEST_F(PlaybackTest, AnUnopenableSegmentFailsAnOfflineRenderAndLeavesNoFile)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    WaveDocument document("", 0, 44100, 16, 2);
    document.AppendFileRange(Path("a.wav").c_str(), 5000, 44100, 0, 5000, 16, 2, false, nullptr);
    document.AppendFileRange(Path("gone.wav").c_str(), 5000, 44100, 0, 5000, 16, 2, false, nullptr);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(RenderToFile(controller, &document, Path("out.wav"), &format, 0, kOpenEnd), kOperationFileFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("out.wav")));
}

TEST_F(PlaybackTest, TooLittleFreeSpaceRefusesTheRenderBeforeAnythingIsMade)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    const auto previous = SetWorkDriveFreeBytesFunction([]() -> std::int64_t { return 1 << 20; });
    // Need about 20 KB for the target plus the document's own 20 KB: fits.
    EXPECT_EQ(RenderToFile(controller, document.get(), Path("fits.wav"), &format, 0, kOpenEnd), kOperationStarted);
    SetWorkDriveFreeBytesFunction([]() -> std::int64_t { return 30000; });
    EXPECT_EQ(RenderToFile(controller, document.get(), Path("big.wav"), &format, 0, kOpenEnd), kOperationNoSpace);
    SetWorkDriveFreeBytesFunction(previous);
    EXPECT_FALSE(std::filesystem::exists(Path("big.wav")));
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
}

TEST_F(PlaybackTest, WithTheOutsideRateConverterNoHeldBackFrameIsLost)
{
    // The outside converter holds back about a thousand frames at 44.1 ->
    // 48 kHz; the render drains it until it gives nothing more.
    const int frames = 44100 * 2;
    std::vector<std::int32_t> tone;
    for (int i = 0; i < frames; ++i) {
        tone.push_back(static_cast<std::int32_t>(8000 * std::sin(i * 0.03)));
        tone.push_back(static_cast<std::int32_t>(8000 * std::sin(i * 0.03)));
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start, in a folder of its own.
    EXPECT_EXIT(
        {
            unsetenv("QA_NO_FORMATCONV5");
            WritePlainWave(Path("a.wav"), 2, 44100, 16, tone);
            auto document = DocumentOf(Path("a.wav"), frames);
            const WAVEFORMATEX format = Pcm(2, 48000, 16);
            const int result = RenderToFile(controller, document.get(), Path("soxr.wav"), &format, 0, kOpenEnd);
            const bool exact = result == kOperationStarted && Soxi("-s", Path("soxr.wav")) == "96000";
            // Straight out: the child's objects are the parent's to free.
            std::_Exit(exact ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PlaybackTest, ErrorTextsComeFromTheStringTableWithTheWorkDrive)
{
    char text[512];
    controller.GetOperationErrorText(kOperationWriteFailed, text, sizeof text);
    EXPECT_STREQ(text, "Failed to write files.");
    controller.GetOperationErrorText(kOperationFileFailed, text, sizeof text);
    EXPECT_STREQ(text, "Failed to create file.");
    controller.GetOperationErrorText(kOperationNoSpace, text, sizeof text);
    EXPECT_EQ(std::string(text).find("%c"), std::string::npos);
    EXPECT_EQ(std::string(text).rfind("The drive (", 0), 0u);
    // Cut to the buffer, always terminated.
    char small[8];
    controller.GetOperationErrorText(kOperationWriteFailed, small, sizeof small);
    EXPECT_STREQ(small, "Failed ");
}
