// Target files of renders checked byte by byte and through ffprobe: RF64 with
// its ds64 sizes, the 64-bit QRIF form, and file, reverse and overlay sources.
#include "PlaybackFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::string Tag(const std::vector<unsigned char>& b, std::size_t at)
{
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

int Render(CWaveOperationController& controller, WaveDocument* document, const std::string& target,
           const WAVEFORMATEX& format, int wide, std::int64_t start = 0, std::int64_t end = kOpenEnd)
{
    return controller.RenderDocument(target.c_str(), &format, document, 0, 1, start, end, 204, 204, nullptr, 204, 204,
                                     2, wide, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
}

} // namespace

TEST_F(PlaybackTest, AnRf64TargetEndsWithConsistentDs64Sizes)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(12345, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 12345);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    ASSERT_EQ(Render(controller, document.get(), Path("out.rf6"), format, 0), kOperationStarted);
    const std::vector<unsigned char> bytes = ReadBytes(Path("out.rf6"));
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(Tag(bytes, 0), "RF64");
    EXPECT_EQ(Tag(bytes, 12), "ds64");
    EXPECT_EQ(Le(bytes, 20, 8), bytes.size() - 8);
    const std::uint64_t dataSize = Le(bytes, 28, 8);
    EXPECT_EQ(dataSize, 12345u * 4);
    EXPECT_EQ(Le(bytes, 36, 8), 12345u);
    EXPECT_EQ(Le(bytes, 44, 4), 0u);
    const std::string probed = RunCommand("ffprobe -v error -f wav -show_entries stream=duration_ts,channels -of csv=p=0 '" +
                                          Path("out.rf6") + "'");
    EXPECT_EQ(probed, "2,12345\n");
}

TEST_F(PlaybackTest, AWideFileTargetUsesTheQrifFormWith64BitSizes)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(3000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 3000);
    const WAVEFORMATEX format = Pcm(2, 44100, 24);
    ASSERT_EQ(Render(controller, document.get(), Path("wide.wav"), format, 1), kOperationStarted);
    const std::vector<unsigned char> bytes = ReadBytes(Path("wide.wav"));
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(Tag(bytes, 0), "QRIF");
    EXPECT_EQ(Le(bytes, 4, 8), bytes.size() - 12);
    EXPECT_EQ(Tag(bytes, 12), "WAVE");
    // Walk the 12-byte chunk headers to the data.
    std::size_t at = 16;
    while (at + 12 <= bytes.size() && Tag(bytes, at) != "data")
        at += 12 + Le(bytes, at + 4, 8);
    ASSERT_LT(at + 12, bytes.size());
    EXPECT_EQ(Le(bytes, at + 4, 8), 3000u * 6);
    // 16-bit frame 2999 widened to 24 bits (the engine scales by full range, not by a shift).
    const std::size_t last = at + 12 + 2999 * 6;
    EXPECT_NEAR(static_cast<double>(Le(bytes, last, 3)), 2999.0 * 256.0, 32.0);
}

TEST_F(PlaybackTest, AFileSourceRendersItsRangeAndStopsAtTheFileEnd)
{
    WritePlainWave(Path("src.wav"), 2, 44100, 16, StereoRamp(9000, 0, 0));
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(controller.PlayFile(Path("part.wav").c_str(), &format, Path("src.wav").c_str(), 0, 1, 2000, 3000, 204,
                                  204, 0, nullptr, nullptr, nullptr, 0, 0, 0),
              kOperationStarted);
    std::vector<std::int16_t> got = SoxSamples16(Path("part.wav"));
    ASSERT_EQ(got.size(), 2000u);
    EXPECT_EQ(got[0], 2000);
    EXPECT_EQ(got[1998], 2999);
    EXPECT_EQ(controller.PlayFile(Path("tail.wav").c_str(), &format, Path("src.wav").c_str(), 0, 1, 8000, 20000, 204,
                                  204, 0, nullptr, nullptr, nullptr, 0, 0, 0),
              kOperationStarted);
    EXPECT_EQ(Soxi("-s", Path("tail.wav")), "1000");
    EXPECT_EQ(controller.PlayFile(Path("none.wav").c_str(), &format, Path("missing.wav").c_str(), 0, 1, 0, kOpenEnd,
                                  204, 204, 0, nullptr, nullptr, nullptr, 0, 0, 0),
              kOperationFileFailed);
}

TEST_F(PlaybackTest, ANegativeRateFactorRendersTheRangeBackwardsOnce)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(30000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 30000);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    controller.SetRateScale(-1.0);
    const int result = Render(controller, document.get(), Path("rev.wav"), format, 0, 1000, 26000);
    controller.SetRateScale(1.0);
    ASSERT_EQ(result, kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("rev.wav"));
    ASSERT_EQ(got.size(), 25000u * 2);
    for (std::size_t frame = 0; frame < 25000; frame += 997)
        ASSERT_EQ(got[2 * frame], 25999 - static_cast<int>(frame)) << frame;
    EXPECT_EQ(got[2 * 24999], 1000);
}

TEST_F(PlaybackTest, AnOverlayIsMixedInAfterItsOffsetAndSetsTheLength)
{
    WritePlainWave(Path("doc.wav"), 2, 44100, 16, StereoRamp(20000, 0, 0));
    std::vector<std::int32_t> constant(2 * 5000, 1000);
    WritePlainWave(Path("over.wav"), 2, 44100, 16, constant);
    auto document = DocumentOf(Path("doc.wav"), 20000);
    WaveDocument overlaySource("", 0, 44100, 16, 2);
    overlaySource.AppendFileRange(Path("over.wav").c_str(), 5000, 44100, 0, 5000, 16, 2, false, nullptr);
    WaveOverlayPair overlay;
    overlay.lists[0] = overlaySource.GetList(0);
    overlay.lists[1] = overlaySource.GetList(1);
    overlay.length = 5000;
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    const std::string target = Path("mixed.wav");
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    request.document = document.get();
    request.overlay = &overlay;
    request.overlayOffset = 100;
    request.overlayLevels = PackLevels(204, 204);
    request.overlayMixMode = 2;
    request.targetFile = target.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeStart = 3000;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.waitUntilDone = 1;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(target);
    ASSERT_EQ(got.size(), 5100u * 2);
    EXPECT_EQ(got[2 * 99], 3099);
    EXPECT_EQ(got[2 * 100], 3100 + 1000);
    EXPECT_EQ(got[2 * 100 + 1], -3100 + 1000);
    EXPECT_EQ(got[2 * 5099], 8099 + 1000);
}
