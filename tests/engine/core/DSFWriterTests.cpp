#include "VxWaveCore/DSDRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "DsdFixtures.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

namespace {

using dsdfixture::Pattern;

std::uint64_t Le(const std::vector<unsigned char>& b, std::size_t at, int width)
{
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Records bytesPerChannel of the pattern (in DSF bit order) in pieces of `piece`.
std::vector<unsigned char> Record(const std::string& path, int bytesPerChannel, int piece)
{
    CDSDRenderer renderer(1);
    EXPECT_NE(renderer.CreateEmptyDSFFile(path.c_str(), 2822400, 2), 0u);
    for (int at = 0; at < bytesPerChannel; at += piece) {
        const int n = std::min(piece, bytesPerChannel - at);
        std::vector<char> left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            left[static_cast<std::size_t>(k)] = static_cast<char>(dsdfixture::Reverse(Pattern(0, at + k)));
            right[static_cast<std::size_t>(k)] = static_cast<char>(dsdfixture::Reverse(Pattern(1, at + k)));
        }
        EXPECT_EQ(renderer.WriteData(left.data(), right.data(), n), 1);
    }
    EXPECT_EQ(renderer.WriteData(nullptr, nullptr, 0), 1);
    renderer.CloseWite();
    return ReadAllBytes(path);
}

struct SizeCase {
    int bytesPerChannel;
    int piece;
    std::uint64_t dataBytes;
};

class DSFWriterSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DSFWriterSizes, HeaderCountsAndPaddingMatchWhatWasRecorded)
{
    const SizeCase c = GetParam();
    TempDir dir;
    const std::string path = dir.file("rec.dsf");
    const std::vector<unsigned char> file = Record(path, c.bytesPerChannel, c.piece);
    ASSERT_EQ(file.size(), 92 + c.dataBytes);
    EXPECT_EQ(std::memcmp(file.data(), "DSD ", 4), 0);
    EXPECT_EQ(Le(file, 4, 8), 28u);
    EXPECT_EQ(Le(file, 12, 8), 92 + c.dataBytes);
    EXPECT_EQ(Le(file, 20, 8), 0u);
    EXPECT_EQ(Le(file, 52, 4), 2u);
    EXPECT_EQ(Le(file, 64, 8), 8u * static_cast<std::uint64_t>(c.bytesPerChannel));
    EXPECT_EQ(Le(file, 84, 8), 12 + c.dataBytes);
    const std::size_t block = 4096;
    const std::size_t used = static_cast<std::size_t>(c.bytesPerChannel) % block;
    if (used != 0) {
        const std::size_t lastGroup = 92 + c.dataBytes - 2 * block;
        for (std::size_t k = used; k < block; ++k) {
            ASSERT_EQ(file[lastGroup + k], 0x69);
            ASSERT_EQ(file[lastGroup + block + k], 0x69);
        }
    }

    // The codec library reads the same shape, and the renderer the same bytes.
    DSD_INFO info{};
    ASSERT_EQ(DSDInfo(path.c_str(), &info), 0);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 2822400);
    EXPECT_EQ(info.sampleCount, 8 * c.bytesPerChannel);
    CDSDRenderer reader(2);
    ASSERT_EQ(reader.OpenAndSeek(path.c_str(), 8 * 100, 0), 1);
    std::vector<unsigned char> left(512), right(2048);
    std::int64_t at = 100;
    while (const long got = reader.Read(left.data(), 512, 0, 1, 1)) {
        reader.Read(right.data(), 512, 1, 1, 1);
        for (long k = 0; k < got; ++k) {
            ASSERT_EQ(left[static_cast<std::size_t>(k)], Pattern(0, at + k));
            ASSERT_EQ(right[static_cast<std::size_t>(k)], Pattern(1, at + k));
        }
        at += got;
        reader.ReadDSFBuffer();
    }
    EXPECT_EQ(at, c.bytesPerChannel);
}

INSTANTIATE_TEST_SUITE_P(Recordings, DSFWriterSizes,
                         ::testing::Values(SizeCase{1000, 1000, 8192}, SizeCase{4096, 4096, 8192},
                                           SizeCase{4096 * 3 + 5, 700, 8192 * 4}, SizeCase{9000, 9000, 8192 * 3}));

TEST(DSFWriter, RefusesChannelCountsOtherThanTwoAndLeavesNoFile)
{
    TempDir dir;
    for (unsigned long channels : {1ul, 6ul}) {
        const std::string path = dir.file("rec" + std::to_string(channels) + ".dsf");
        CDSDRenderer renderer(1);
        EXPECT_EQ(renderer.CreateEmptyDSFFile(path.c_str(), 2822400, channels), 0u);
        EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
        const char bytes[4] = {};
        EXPECT_EQ(renderer.WriteData(bytes, bytes, 4), 0);
    }
}

TEST(DSFWriter, DestroyingTheRendererFinishesTheRecording)
{
    TempDir dir;
    const std::string path = dir.file("rec.dsf");
    {
        CDSDRenderer renderer(1);
        ASSERT_NE(renderer.CreateEmptyDSFFile(path.c_str(), 5644800, 2), 0u);
        const std::vector<char> bytes(100, 0x55);
        ASSERT_EQ(renderer.WriteData(bytes.data(), bytes.data(), 100), 1);
    }
    DSD_INFO info{};
    ASSERT_EQ(DSDInfo(path.c_str(), &info), 0);
    EXPECT_EQ(info.sampleCount, 800);
    EXPECT_EQ(info.sampleRate, 5644800);
}

// An outside reader agrees on the container.
TEST(DSFWriter, FfprobeReadsTheRecording)
{
    TempDir dir;
    const std::string path = dir.file("rec.dsf");
    Record(path, 9000, 9000);
    const std::string command = "ffprobe -v error -show_entries stream=codec_name,channels,sample_rate -of csv=p=0 '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(line), "dsd_lsbf_planar,352800,2\n");
}

}  // namespace
