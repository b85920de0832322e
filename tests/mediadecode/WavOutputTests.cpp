#include "WavOutput.h"

#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Collected {
    std::vector<unsigned char> bytes;
    bool stop = false;
};

int Collect(const void* data, int length, void* context)
{
    auto* c = static_cast<Collected*>(context);
    if (c->stop)
        return -1;
    const auto* p = static_cast<const unsigned char*>(data);
    c->bytes.insert(c->bytes.end(), p, p + length);
    return 0;
}

}  // namespace

TEST(WavOutput, StereoFileHeaderCarriesTheFinalSizes)
{
    TempDir dir;
    const std::string path = dir.file("out.wav");
    WavOutput* out = OpenWavOutput(path.c_str(), nullptr, 44100, 2, 0);
    ASSERT_NE(out, nullptr);
    std::vector<std::int16_t> samples(441000, 0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 7);
    ASSERT_NE(WriteWavSamples(out, samples.data(), static_cast<std::uint32_t>(samples.size())), 0);
    CloseWavOutput(out);

    const auto bytes = ReadAllBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 882000u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(Le32At(bytes, 4), 882036u);
    EXPECT_EQ(std::memcmp(&bytes[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le32At(bytes, 16), 16u);
    EXPECT_EQ(Le16At(bytes, 20), 1);
    EXPECT_EQ(Le16At(bytes, 22), 2);
    EXPECT_EQ(Le32At(bytes, 24), 44100u);
    EXPECT_EQ(Le32At(bytes, 28), 176400u);
    EXPECT_EQ(Le16At(bytes, 32), 4);
    EXPECT_EQ(Le16At(bytes, 34), 16);
    EXPECT_EQ(std::memcmp(&bytes[36], "data", 4), 0);
    EXPECT_EQ(Le32At(bytes, 40), 882000u);
    EXPECT_EQ(WavSamples(bytes, 44), samples);
    EXPECT_TRUE(RunQuiet("sox --i " + Quoted(path)));
}

TEST(WavOutput, SixChannelsWithLowFrequencyUseTheExtensibleHeaderAndWavOrder)
{
    TempDir dir;
    const std::string path = dir.file("out.wav");
    WavOutput* out = OpenWavOutput(path.c_str(), nullptr, 48000, 6, kMask51);
    ASSERT_NE(out, nullptr);
    // Decoder order: C L R Ls Rs LFE.
    const std::int16_t group[12] = {3, 1, 2, 5, 6, 4, 30, 10, 20, 50, 60, 40};
    ASSERT_NE(WriteWavSamples(out, group, 12), 0);
    CloseWavOutput(out);

    const auto b = ReadAllBytes(path);
    ASSERT_EQ(b.size(), 68u + 24u);
    EXPECT_EQ(Le32At(b, 4), 24u + 60u);
    EXPECT_EQ(Le32At(b, 16), 40u);
    EXPECT_EQ(Le16At(b, 20), 0xFFFE);
    EXPECT_EQ(Le16At(b, 36), 22);
    EXPECT_EQ(Le16At(b, 38), 16);
    EXPECT_EQ(Le32At(b, 40), 0x3Fu);
    const unsigned char guid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    EXPECT_EQ(std::memcmp(&b[44], guid, 16), 0);
    EXPECT_EQ(std::memcmp(&b[60], "data", 4), 0);
    EXPECT_EQ(Le32At(b, 64), 24u);
    // L R C LFE Ls Rs.
    const std::vector<std::int16_t> expected = {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60};
    EXPECT_EQ(WavSamples(b, 68), expected);
    EXPECT_TRUE(RunQuiet("sox --i " + Quoted(path)));
}

TEST(WavOutput, OtherLayoutsKeepThePlainHeaderAndTheDecoderOrder)
{
    for (std::uint32_t channels : {1u, 2u, 6u}) {
        WavOutput record;
        record.channels = channels;
        record.sampleRate = 32000;
        EXPECT_EQ(BuildWavHeader(record).size(), 44u);
    }
    TempDir dir;
    WavOutput* out = OpenWavOutput(dir.file("six.wav").c_str(), nullptr, 48000, 6, 0);
    const std::int16_t group[6] = {3, 1, 2, 5, 6, 4};
    WriteWavSamples(out, group, 6);
    CloseWavOutput(out);
    EXPECT_EQ(WavSamples(ReadAllBytes(dir.file("six.wav")), 44), std::vector<std::int16_t>(group, group + 6));
}

TEST(WavOutput, SizesAtTheCapAreWrittenAsTheCap)
{
    WavOutput record;
    record.channels = 2;
    record.sampleRate = 44100;
    record.totalSamples = 0x7FFFFF80u;  // data 0xFFFFFF00
    auto h = BuildWavHeader(record);
    EXPECT_EQ(Le32At(h, 40), kWavSizeCap);
    EXPECT_EQ(Le32At(h, 4), kWavSizeCap);
    record.totalSamples = 0x7FFFFF70u;  // data 0xFFFFFEE0, RIFF would pass the cap
    h = BuildWavHeader(record);
    EXPECT_EQ(Le32At(h, 40), 0xFFFFFEE0u);
    EXPECT_EQ(Le32At(h, 4), kWavSizeCap);
}

TEST(WavOutput, StreamGetsTheZeroSizeHeaderAndStopsWhenTheSinkDoes)
{
    Collected collected;
    const WavStreamSink sink{&Collect, &collected};
    WavOutput* out = OpenWavOutput(nullptr, &sink, 44100, 2, 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(collected.bytes.size(), 44u);
    EXPECT_EQ(Le32At(collected.bytes, 4), 36u);
    EXPECT_EQ(Le32At(collected.bytes, 40), 0u);
    const std::int16_t samples[4] = {1, -1, 2, -2};
    EXPECT_EQ(WriteWavSamples(out, samples, 4), 4);
    collected.stop = true;
    EXPECT_EQ(WriteWavSamples(out, samples, 4), 0);
    CloseWavOutput(out);
    EXPECT_EQ(collected.bytes.size(), 52u);
}
