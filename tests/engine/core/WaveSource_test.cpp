// Wave source: a range of a file, block by block, in the caller's format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BigEndianImage.h"
#include "SignalFit.h"
#include "TempDir.h"
#include "VxWaveCore/WaveSource.h"
#include "WaveTestFiles.h"

namespace {

std::string WriteWave(const TempDir& dir, const char* name, int channels, int rate, int bits, const Bytes& data,
                      std::uint64_t dataSizeField = UINT64_MAX)
{
    const std::string path = dir.file(name);
    WriteAllBytes(path, Riff({Chunk(Form::Classic, "fmt ", PcmFormat(channels, rate, bits)),
                              Chunk(Form::Classic, "data", data, dataSizeField)}));
    return path;
}

// Every block until the null one that ends the range.
std::vector<std::vector<unsigned char>> ReadAll(CQVTWaveSource& source)
{
    std::vector<std::vector<unsigned char>> blocks;
    for (;;) {
        char* block = reinterpret_cast<char*>(1);
        int bytes = -1;
        EXPECT_EQ(source.ReadAndConvert(&block, &bytes, nullptr), 1);
        if (!block) {
            EXPECT_EQ(bytes, 0);
            return blocks;
        }
        blocks.emplace_back(block, block + bytes);
        if (blocks.size() > 1000)
            return blocks;
    }
}

TEST(WaveSource, EqualFormatsGiveTheFileBytesOneSecondPerCall)
{
    TempDir dir;
    const Bytes data = Counting(40000);  // 2.5 s of 8000 Hz 16-bit mono
    const std::string path = WriteWave(dir, "plain.wav", 1, 8000, 16, data);
    CQVTWaveSource source;
    ASSERT_EQ(source.Open(path.c_str(), 8000, 1, 16, 0, 1000000), 1);
    EXPECT_EQ(source.OriginalGetMaxSample(), 20000);
    EXPECT_EQ(source.OriginalGetSamplesPerSec(), 8000u);
    EXPECT_EQ(source.OriginalGetAlign(), 2);
    EXPECT_EQ(source.VirtualGetChannels(), 1);
    const auto blocks = ReadAll(source);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 16000u);
    EXPECT_EQ(blocks[1].size(), 16000u);
    EXPECT_EQ(blocks[2].size(), 8000u);
    Bytes joined;
    for (const auto& b : blocks)
        joined.insert(joined.end(), b.begin(), b.end());
    EXPECT_EQ(joined, data);
    EXPECT_EQ(source.Close(), 1);
}

TEST(WaveSource, RangeIsCutAtTheFileAndAtItsEnd)
{
    TempDir dir;
    const Bytes data = Counting(4000);  // 1000 frames of 16-bit stereo
    const std::string path = WriteWave(dir, "range.wav", 2, 8000, 16, data);
    CQVTWaveSource source;
    ASSERT_EQ(source.Open(path.c_str(), 8000, 2, 16, 250, 5000), 1);
    auto blocks = ReadAll(source);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], Bytes(data.begin() + 1000, data.end()));

    ASSERT_EQ(source.Open(path.c_str(), 8000, 2, 16, 100, 300), 1);
    blocks = ReadAll(source);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], Bytes(data.begin() + 400, data.begin() + 1200));

    // A data chunk that claims more than the file holds ends with the file.
    const std::string cut = WriteWave(dir, "cut.wav", 2, 8000, 16, data, 8000);
    ASSERT_EQ(source.Open(cut.c_str(), 8000, 2, 16, 0, 5000), 1);
    blocks = ReadAll(source);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], data);
}

TEST(WaveSource, RefusesWhatItCannotRead)
{
    TempDir dir;
    const std::string path = WriteWave(dir, "ok.wav", 1, 8000, 16, Counting(100));
    CQVTWaveSource source;
    EXPECT_EQ(source.Open(dir.file("missing.wav").c_str(), 8000, 1, 16, 0, 10), 0);
    EXPECT_EQ(source.Open(path.c_str(), 8000, 3, 16, 0, 10), 0);
    EXPECT_EQ(source.Open(path.c_str(), 8000, 1, 12, 0, 10), 0);
    char* block = nullptr;
    int bytes = 0;
    EXPECT_EQ(source.ReadAndConvert(&block, &bytes, nullptr), 0);
}

// The merge's use: mono 16-bit at 44.1 kHz read as stereo 32-bit at 48 kHz.
TEST(WaveSource, ReadsARangeInAnotherRateAndLayout)
{
    TempDir dir;
    const WAVEFORMATEX fileFormat = Pcm(1, 44100, 16);
    const int fileFrames = 44100;
    SineBlock sine = MakeSine(fileFormat, fileFrames, 1000.0 / 44100, 0.5);
    const std::string path = WriteWave(dir, "sine.wav", 1, 44100, 16, sine.interleaved);
    CQVTWaveSource source;
    // Half a second from 0.1 s: a whole number of cycles in, so the phase is 0 again.
    ASSERT_EQ(source.Open(path.c_str(), 48000, 2, 32, 4410, 4410 + 22050), 1);
    EXPECT_EQ(source.VirtualGetAlign(), 8);
    Bytes joined;
    for (const auto& b : ReadAll(source))
        joined.insert(joined.end(), b.begin(), b.end());
    const WAVEFORMATEX outFormat = Pcm(2, 48000, 32);
    ASSERT_EQ(joined.size(), 24000u * 8);
    for (int c = 0; c < 2; ++c) {
        const SineFit fit = FitSine(Channel(outFormat, joined.data(), 24000, c), 1000.0 / 48000, 200, 23800);
        EXPECT_NEAR(fit.amplitude, 0.5, 0.005);
        EXPECT_NEAR(fit.phase, 0.0, 0.02);
        EXPECT_LT(fit.residualPeak, 0.002);
    }
}

// G.711 µ-law, decoded here from its definition.
int MuLaw(unsigned char code)
{
    const int b = ~code & 0xFF;
    const int magnitude = ((((b & 0x0F) << 3) + 0x84) << ((b >> 4) & 7)) - 0x84;
    return b & 0x80 ? -magnitude : magnitude;
}

TEST(WaveSource, MuLawFilesReadAsSixteenBit)
{
    TempDir dir;
    const ByteImage codes = {0xFF, 0x80, 0x00, 0xE7, 0x5A, 0x7F, 0x13, 0xC4};
    const std::string path = dir.file("law.au");
    WriteAllBytes(path, SndImage(24, static_cast<std::uint32_t>(codes.size()), 1, 8000, 1, codes));
    CQVTWaveSource source;
    ASSERT_EQ(source.Open(path.c_str(), 8000, 1, 16, 2, 100), 1);
    EXPECT_EQ(source.OriginalGetBitsPerSample(), 16);
    EXPECT_EQ(source.OriginalGetMaxSample(), 8);
    const auto blocks = ReadAll(source);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto v = static_cast<std::int16_t>(blocks[0][2 * i] | blocks[0][2 * i + 1] << 8);
        EXPECT_EQ(v, MuLaw(codes[i + 2])) << i;
    }
}

}  // namespace
