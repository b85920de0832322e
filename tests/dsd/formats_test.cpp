#include "Bytes.h"
#include "DsdHeaders.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

DSD_INFO InfoOf(const TempDir& dir, const Bytes& bytes, int* result = nullptr)
{
    const std::string path = dir.file("in.dsd");
    WriteAllBytes(path, bytes.b);
    DSD_INFO info;
    std::memset(&info, 0x5A, sizeof info);
    const int r = DSDInfo(path.c_str(), &info);
    if (result)
        *result = r;
    return info;
}

TEST(DsdInfo, ReadsEachContainer)
{
    TempDir dir;
    struct Case {
        const char* name;
        Bytes file;
        int type, channels, rate;
        std::int64_t samples;
        std::uint32_t blockSize;
        const char* compression;
    };
    const Case cases[] = {
        {"dsf", DsfFixture(2, 2822400, 5644800, 4096).fill(64, 0x69), 2, 2, 2822400, 5644800, 4096, ""},
        {"dsf with odd block", DsfFixture(1, 5644800, 1000, 2048), 2, 1, 5644800, 1000, 2048, ""},
        {"dsdiff", DsdiffFixture(2, 2822400, 1411200), 1, 2, 2822400, 5644800, 4096, "not compressed"},
        {"dsdiff prop too large", DsdiffFixture(2, 2822400, 800, 1000), 1, 2, 2822400, 3200, 4096, "not compressed"},
        {"wsd six channels", WsdFixture(6, 2822400, 6000), 3, 6, 2822400, 8000, 4096, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -5;
        const DSD_INFO info = InfoOf(dir, c.file, &result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(info.fileType, c.type);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.bitsPerSample, 1);
        EXPECT_EQ(info.sampleCount, c.samples);
        EXPECT_EQ(info.blockSize, c.blockSize);
        EXPECT_STREQ(info.compressionName, c.compression);
    }
}

TEST(DsdInfo, OtherFilesAndUnusableHeadersGiveNoKind)
{
    TempDir dir;
    Bytes wave;
    wave.id("RIFF").le(36, 4).id("WAVE").id("fmt ").le(16, 4).fill(16, 0).id("data").le(0, 4);
    Bytes shortChunk = DsfFixture(2, 2822400, 100, 4096);
    // An unknown chunk claiming 5 bytes (less than its own header) before "fmt ".
    shortChunk.b.insert(shortChunk.b.begin() + 28, {'j', 'u', 'n', 'k', 5, 0, 0, 0, 0, 0, 0, 0});
    const Bytes cases[] = {
        wave,
        DsfFixture(0, 2822400, 100, 4096),
        DsfFixture(2, 2822400, 100, 0),
        DsfFixture(2, 0, 100, 4096),
        shortChunk,
        DsdiffFixture(0, 2822400, 100),
        WsdFixture(0, 2822400, 100),
        Bytes{}.id("DSD "),
    };
    for (const Bytes& c : cases) {
        int result = -5;
        const DSD_INFO info = InfoOf(dir, c, &result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(info.fileType, 0);
        EXPECT_EQ(info.channels, 0);
        EXPECT_EQ(info.sampleRate, 0);
        EXPECT_EQ(info.sampleCount, 0);
        EXPECT_EQ(info.blockSize, 4096u);
    }
}

TEST(DsdInfo, MissingFileGivesTheSystemError)
{
    DSD_INFO info;
    const int result = DSDInfo("/nonexistent/dir/x.dsf", &info);
    EXPECT_TRUE(result == 2 || result == 3) << result; // file or path not found
    EXPECT_EQ(info.fileType, 0);
}

TEST(DsdHeaders, DsdiffMatchesTheLayout)
{
    for (int ch : {1, 2, 6}) {
        SCOPED_TRACE(ch);
        const auto header = vxdsd::DsdiffHeader(ch, 2822400, 12345);
        EXPECT_EQ(header, DsdiffFixture(static_cast<std::uint16_t>(ch), 2822400, 12345).b);
    }
    const auto mono = vxdsd::DsdiffHeader(1, 2822400, 0);
    EXPECT_EQ(mono[43], 90);                        // PROP size
    EXPECT_EQ(mono[75], 6);                         // CHNL size
    EXPECT_EQ(std::string(mono.begin() + 78, mono.begin() + 82), "SLFT");
    const auto six = vxdsd::DsdiffHeader(6, 2822400, 0);
    EXPECT_EQ(std::string(six.begin() + 78, six.begin() + 102), "SLFTSRGT                ");
}

TEST(DsdHeaders, DsfMatchesTheLayoutAndPadsWholeGroups)
{
    EXPECT_EQ(vxdsd::DsfDataBytes(2, 32768), 8192u);
    EXPECT_EQ(vxdsd::DsfDataBytes(2, 32769), 16384u);
    EXPECT_EQ(vxdsd::DsfDataBytes(2, 2822400), 2u * 4096 * 87);
    const std::uint64_t data = vxdsd::DsfDataBytes(2, 2822400);
    EXPECT_EQ(vxdsd::DsfHeader(2, 2822400, 2822400, 92 + data, 0),
              DsfFixture(2, 2822400, 2822400, 4096, 0, data).b);
}

TEST(DsdHeaders, WsdSplitsTheSizeAndWritesBcdTime)
{
    const std::uint64_t fiveGiB = 5ull << 30;
    const auto h = vxdsd::WsdHeader(2, 2822400, fiveGiB - 2048, 3725);
    ASSERT_EQ(h.size(), 2048u);
    EXPECT_EQ(std::vector<unsigned char>(h.begin() + 12, h.begin() + 20),
              (std::vector<unsigned char>{0x40, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(h[32], 0x01);
    EXPECT_EQ(h[33], 0x02);
    EXPECT_EQ(h[34], 0x05);
    auto fixture = WsdFixture(2, 2822400, fiveGiB - 2048).b;
    fixture[32] = 0x01;
    fixture[33] = 0x02;
    fixture[34] = 0x05;
    EXPECT_EQ(h, fixture);
    EXPECT_EQ(vxdsd::WsdHeader(1, 2822400, 0, 59)[34], 0x59);
    EXPECT_EQ(vxdsd::WsdHeader(1, 2822400, 0, 59)[48], 64);
}

TEST(DsdHeaders, BitReversal)
{
    const unsigned char* r = vxdsd::BitReverseTable();
    EXPECT_EQ(r[0x01], 0x80);
    EXPECT_EQ(r[0x69], 0x96);
    EXPECT_EQ(r[0xF0], 0x0F);
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(r[r[v]], v);
}

} // namespace
