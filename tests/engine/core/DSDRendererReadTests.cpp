#include "VxWaveCore/DSDRenderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "DsdFixtures.h"
#include "TempDir.h"
#include "ThreadCount.h"

namespace {

using dsdfixture::Pattern;
using dsdfixture::Write;

// Reads both channels to the end in native mode from samplePosition, refilling
// by hand after each pair of reads (or leaving it to the thread), and checks
// every byte against the pattern.
void ExpectReadsBackFrom(CDSDRenderer& renderer, const std::string& path, std::int64_t samplePosition,
                         std::int64_t bytesPerChannel, int channelsHeard, int length, bool threaded)
{
    ASSERT_EQ(renderer.OpenAndSeek(path.c_str(), samplePosition, threaded ? 1 : 0), 1);
    std::int64_t at = samplePosition / 8;
    std::vector<unsigned char> left(static_cast<std::size_t>(length)), right(4 * static_cast<std::size_t>(length));
    for (int guard = 0; guard < 100000; ++guard) {
        const long got = renderer.Read(left.data(), length, 0, 1, 1);
        if (got == 0)
            break;
        std::fill(right.begin(), right.end(), 0xAB);
        renderer.Read(right.data(), length, 1, 1, 1);
        for (long k = 0; k < got; ++k) {
            ASSERT_EQ(left[static_cast<std::size_t>(k)], Pattern(0, at + k)) << "left byte " << at + k << " from " << samplePosition;
            if (channelsHeard > 1)
                ASSERT_EQ(right[static_cast<std::size_t>(k)], Pattern(1, at + k)) << "right byte " << at + k;
            else
                ASSERT_EQ(right[static_cast<std::size_t>(k)], 0xAB);
        }
        at += got;
        if (threaded)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        else if (renderer.Kind() == 0)
            renderer.ReadDSFBuffer();
        else
            renderer.ReadDIFFBuffer();
    }
    EXPECT_EQ(at, bytesPerChannel);
    EXPECT_EQ(renderer.Read(left.data(), length, 0, 1, 1), 0);
}

struct ReadCase {
    const char* name;
    int kind;  // 0 DSF, 1 DSDIFF, 2 WSD
    int channels;
    std::int64_t position;
    int length;
};

class RendererReadsBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RendererReadsBack, EveryByteFromTheSeekPosition)
{
    const ReadCase c = GetParam();
    TempDir dir;
    const std::int64_t bytes = 5 * 4096 - 1000;
    std::vector<unsigned char> file;
    if (c.kind == 0) {
        dsdfixture::DsfShape shape;
        shape.channels = c.channels;
        shape.extraChunk = true;
        file = dsdfixture::Dsf(shape);
    } else if (c.kind == 1) {
        file = dsdfixture::Diff(c.channels, bytes);
    } else {
        file = dsdfixture::Wsd(c.channels, bytes);
    }
    const std::string path = Write(dir, "fixture", file);
    CDSDRenderer renderer(3);
    ExpectReadsBackFrom(renderer, path, c.position, bytes, c.channels, c.length, false);
    EXPECT_EQ(renderer.SampleCount(), static_cast<std::uint64_t>(bytes * 8));
    EXPECT_EQ(renderer.Channels(), c.channels);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RendererReadsBack,
    ::testing::Values(ReadCase{"DsfStereoStart", 0, 2, 0, 512}, ReadCase{"DsfStereoMidBlock", 0, 2, 40000, 1000},
                      ReadCase{"DsfStereoBlockAligned", 0, 2, 32768, 4096}, ReadCase{"DsfStereoOddLength", 0, 2, 8 * 5003, 777},
                      ReadCase{"DsfStereoEndsOnARead", 0, 2, 0, 487},
                      ReadCase{"DsfSixChannels", 0, 6, 40000, 512}, ReadCase{"DsfMono", 0, 1, 12345 * 8, 300},
                      ReadCase{"DiffStereo", 1, 2, 0, 512}, ReadCase{"DiffStereoSeek", 1, 2, 8 * 9999, 1500},
                      ReadCase{"WsdStereo", 2, 2, 8 * 4097, 512}, ReadCase{"WsdMono", 2, 1, 800, 2048},
                      ReadCase{"WsdSixChannels", 2, 6, 0, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

using test_threads::SettledThreadCount;
using test_threads::ThreadCount;

TEST(DSDRenderer, ReadAheadThreadKeepsTheRingsFilled)
{
    TempDir dir;
    const std::int64_t bytes = 5 * 4096 - 1000;
    const std::string dsf = Write(dir, "a.dsf", dsdfixture::Dsf({}));
    const std::string wsd = Write(dir, "b.wsd", dsdfixture::Wsd(2, bytes));
    const int before = ThreadCount();
    CDSDRenderer renderer(10);
    ExpectReadsBackFrom(renderer, dsf, 40000, bytes, 2, 512, true);
    EXPECT_EQ(SettledThreadCount(before + 1), before + 1);
    // A second open while the thread runs stops it first and starts afresh: one thread, never two.
    ExpectReadsBackFrom(renderer, wsd, 8 * 100, bytes, 2, 512, true);
    EXPECT_EQ(SettledThreadCount(before + 1), before + 1);
    ExpectReadsBackFrom(renderer, dsf, 0, bytes, 2, 512, true);
    EXPECT_EQ(SettledThreadCount(before + 1), before + 1);
    renderer.ReadClose();
    EXPECT_EQ(SettledThreadCount(before), before);
}

TEST(DSDRenderer, ReadReachingTheEndReturnsWhatRemains)
{
    TempDir dir;
    const std::int64_t bytes = 5 * 4096 - 1000;
    const std::string path = Write(dir, "a.dsf", dsdfixture::Dsf({}));
    CDSDRenderer renderer(10);
    ASSERT_EQ(renderer.OpenAndSeek(path.c_str(), bytes * 8 - 1000, 0), 1);
    std::vector<unsigned char> data(512);
    EXPECT_EQ(renderer.Read(data.data(), 512, 0, 1, 1), 125);
    EXPECT_EQ(renderer.Read(data.data(), 512, 1, 1, 1), 125);
    EXPECT_EQ(renderer.Read(data.data(), 512, 0, 1, 1), 0);
}

TEST(DSDRenderer, NonNativeReadsPassOverEveryOtherByte)
{
    TempDir dir;
    const std::string path = Write(dir, "a.wsd", dsdfixture::Wsd(2, 8192));
    CDSDRenderer renderer(2);
    ASSERT_EQ(renderer.OpenAndSeek(path.c_str(), 0, 0), 1);
    std::vector<unsigned char> data(100);
    ASSERT_EQ(renderer.Read(data.data(), 100, 0, 1, 0), 100);
    ASSERT_EQ(renderer.Read(data.data(), 100, 0, 1, 0), 100);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(data[static_cast<std::size_t>(k)], Pattern(0, 200 + k));
}

TEST(DSDRenderer, RefusesHeadersWhoseCountsCannotDivide)
{
    TempDir dir;
    struct Bad {
        const char* name;
        dsdfixture::DsfShape shape;
    };
    dsdfixture::DsfShape noChannels, noBlock, oddBits, hugeBlock;
    noChannels.channels = 0;
    noBlock.blockSize = 0;
    noBlock.bytesPerChannel = 0;
    oddBits.bits = 3;
    hugeBlock.blockSize = 1u << 30;
    hugeBlock.bytesPerChannel = 0;
    for (const Bad& bad : {Bad{"channels", noChannels}, Bad{"block", noBlock}, Bad{"bits", oddBits}, Bad{"huge", hugeBlock}}) {
        const std::string path = Write(dir, bad.name, dsdfixture::Dsf(bad.shape));
        CDSDRenderer renderer(10);
        EXPECT_EQ(renderer.OpenAndSeek(path.c_str(), 0, 1), 0) << bad.name;
    }
    std::vector<unsigned char> wsd = dsdfixture::Wsd(2, 100);
    wsd[44] = 0;
    const std::string path = Write(dir, "wsd0", wsd);
    CDSDRenderer renderer(10);
    EXPECT_EQ(renderer.OpenAndSeek(path.c_str(), 0, 0), 0);
}

TEST(DSDRenderer, RefusesWrongMagicFormTypeAndMissingFiles)
{
    TempDir dir;
    std::vector<unsigned char> diff = dsdfixture::Diff(2, 100);
    std::memcpy(diff.data() + 12, "AIFF", 4);
    std::vector<unsigned char> dsf = dsdfixture::Dsf({});
    std::memcpy(dsf.data() + 28, "fmtx", 4);
    const std::vector<unsigned char> other{'R', 'I', 'F', 'F', 0, 0, 0, 0};
    CDSDRenderer renderer(10);
    EXPECT_EQ(renderer.OpenAndSeek(Write(dir, "diff", diff).c_str(), 0, 0), 0);
    EXPECT_EQ(renderer.OpenAndSeek(Write(dir, "dsf", dsf).c_str(), 0, 0), 0);
    EXPECT_EQ(renderer.OpenAndSeek(Write(dir, "riff", other).c_str(), 0, 0), 0);
    EXPECT_EQ(renderer.OpenAndSeek(dir.file("absent").c_str(), 0, 1), 0);
    std::vector<unsigned char> data(16);
    EXPECT_EQ(renderer.Read(data.data(), 16, 0, 1, 1), 0);
}

TEST(DSDRenderer, BitReverseMirrorsEachByte)
{
    unsigned char bytes[] = {0x01, 0x80, 0x69, 0xF0};
    CDSDRenderer::DSFBitReverse(bytes, 4);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 0x96);
    EXPECT_EQ(bytes[3], 0x0F);
    CDSDRenderer::DSFBitReverse(nullptr, 4);
}

}  // namespace
