// The streaming readers the playback engine's file source uses.
#include "CodecFixtures.h"
#include "ToolWave.h"

#include "document/CompressedWaveConversion.h"
#include "document/CompressedWaveReaders.h"
#include "resource_codecs.h"

#include <gtest/gtest.h>

namespace {

template <class Reader>
std::vector<std::int16_t> ReadToEnd(Reader& reader, DWORD blockSize, std::vector<DWORD>* sizes = nullptr)
{
    std::vector<unsigned char> block(blockSize), all;
    for (int guard = 0; guard < 1000000; ++guard) {
        const DWORD got = reader.Read(block.data());
        if (sizes)
            sizes->push_back(got);
        if (got == 0)
            break;
        EXPECT_LE(got, blockSize);
        all.insert(all.end(), block.begin(), block.begin() + got);
    }
    return AsSamples(all);
}

TEST(AcmWaveReader, StreamsTheToolsDecodeAndStopsAtTheEndOfData)
{
    TempDir dir;
    const std::string source = dir.file("s.wav"), coded = dir.file("c.wav");
    ASSERT_TRUE(MakeToolSource(source, 11025, 2, 0.77));
    ASSERT_TRUE(RunQuiet("sox '" + source + "' -e a-law '" + coded + "'"));
    const std::vector<std::int16_t> expected = SoxDecode(coded, dir.file("ref.raw"));
    // A chunk after "data" must never be decoded as audio.
    Bytes file = ReadAllBytes(coded);
    file.insert(file.end(), {'J', 'U', 'N', 'K', 4, 0, 0, 0, 9, 9, 9, 9});
    WriteAllBytes(coded, file);

    AcmWaveReader reader;
    WAVEFORMATEX pcm{};
    DWORD blockSize = 0;
    ASSERT_EQ(reader.Open(coded.c_str(), &pcm, &blockSize), 1);
    EXPECT_EQ(pcm.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(pcm.wBitsPerSample, 16);
    EXPECT_EQ(pcm.nChannels, 2);
    EXPECT_EQ(pcm.nSamplesPerSec, 11025u);
    EXPECT_EQ(blockSize, 2048u);
    std::vector<DWORD> sizes;
    EXPECT_EQ(ReadToEnd(reader, blockSize, &sizes), expected);
    // The last read returns only what the data chunk still held.
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[sizes.size() - 2], (expected.size() * 2) % 2048 == 0 ? 2048 : (expected.size() * 2) % 2048);
    EXPECT_EQ(reader.Read(nullptr), 0u);
    reader.Close();
    EXPECT_EQ(reader.Read(nullptr), 0u);
}

// A reader whose set-up failed used to hand out silence for ever, so the
// playback of such a file never ended; now its open fails.
TEST(AcmWaveReader, AFailedSetUpFailsTheOpenWithItsMessage)
{
    TempDir dir;
    struct Case {
        Bytes file;
        unsigned message;
    };
    const std::vector<Case> cases = {
        {Bytes{'n', 'o', 'p', 'e'}, IDS_WAVE_OPEN_FAILED},
        {BuildRiff({{"fmt ", FmtBody(6, 1, 8000, 8000, 1, 8)}}), IDS_WAVE_OPEN_FAILED}, // no "data"
        {BuildRiff({{"fmt ", FmtBody(6, 1, 8000, 8000, 2, 8)}, {"data", Bytes(100, 0x55)}}),
         IDS_WAVE_CANNOT_DECODE}, // block align that no A-law stream has
        {BuildRiff({{"fmt ", FmtBody(85, 2, 44100, 16000, 1, 0)}, {"data", Bytes(100, 0)}}),
         IDS_WAVE_CANNOT_DECODE}, // a tag no driver decodes
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = dir.file("f" + std::to_string(i) + ".wav");
        WriteAllBytes(path, cases[i].file);
        MessageRecorder messages;
        AcmWaveReader reader;
        WAVEFORMATEX pcm{};
        DWORD blockSize = 0;
        EXPECT_EQ(reader.Open(path.c_str(), &pcm, &blockSize), 0) << i;
        EXPECT_EQ(messages.notices, std::vector<unsigned>{cases[i].message}) << i;
        unsigned char block[4096];
        EXPECT_EQ(reader.Read(block), 0u) << i;
    }
}

Bytes G726File(const Bytes& codes, int rate = 8000, int channels = 1)
{
    return BuildRiff({{"fmt ", FmtBody(100, channels, rate, rate * channels / 2, channels, 4, {0, 0})},
                      {"fact", Le32Body(static_cast<std::uint32_t>(codes.size() * 2))},
                      {"data", codes},
                      {"LIST", Bytes(20, 0x77)}});
}

TEST(G72xWaveReader, MatchesTheConversionAndKeepsItsOwnState)
{
    TempDir dir;
    Bytes codes(5000);
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<unsigned char>((i * 91 + (i >> 7)) & 0xFF);
    const std::string path = dir.file("g.wav");
    WriteAllBytes(path, G726File(codes));
    ASSERT_NE(ConvertWaveToPcmFile(dir.file("out.wav").c_str(), path.c_str(), 100), 0);
    const std::vector<std::int16_t> converted = AsSamples(ReadRiffWave(dir.file("out.wav")).data);

    // Two readers interleaved: each decodes as if it were alone.
    G72xWaveReader first, second;
    WAVEFORMATEX pcm{};
    DWORD blockSize = 0;
    ASSERT_EQ(first.Open(path.c_str(), &pcm, &blockSize), 1);
    EXPECT_EQ(blockSize, 4096u);
    EXPECT_EQ(pcm.nSamplesPerSec, 8000u);
    EXPECT_EQ(pcm.nChannels, 1);
    EXPECT_EQ(pcm.cbSize, 0);
    ASSERT_EQ(second.Open(path.c_str(), nullptr, nullptr), 1);
    std::vector<unsigned char> a(4096), b(4096), fromFirst, fromSecond;
    std::vector<DWORD> sizes;
    for (;;) {
        const DWORD gotA = first.Read(a.data());
        const DWORD gotB = second.Read(b.data());
        sizes.push_back(gotA);
        fromFirst.insert(fromFirst.end(), a.begin(), a.begin() + gotA);
        fromSecond.insert(fromSecond.end(), b.begin(), b.begin() + gotB);
        if (gotA == 0 && gotB == 0)
            break;
    }
    EXPECT_EQ(AsSamples(fromFirst), converted);
    EXPECT_EQ(AsSamples(fromSecond), converted);
    // 5000 code bytes: four full reads of 1024, then the 904 left.
    EXPECT_EQ(sizes, (std::vector<DWORD>{4096, 4096, 4096, 4096, 3616, 0}));
}

TEST(G72xWaveReader, RefusesOtherFormatsAndOtherTags)
{
    TempDir dir;
    MessageRecorder messages;
    G72xWaveReader reader;
    WriteAllBytes(dir.file("16k.wav"), G726File(Bytes(10, 0), 16000));
    EXPECT_EQ(reader.Open(dir.file("16k.wav").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(messages.notices, std::vector<unsigned>{IDS_G72X_NOT_8K_MONO});
    WriteAllBytes(dir.file("pcm.wav"), BuildRiff({{"fmt ", FmtBody(1, 1, 8000, 16000, 2, 16, {}, false)},
                                                  {"data", Bytes(10, 0)}}));
    EXPECT_EQ(reader.Open(dir.file("pcm.wav").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(reader.Open(dir.file("missing.wav").c_str(), nullptr, nullptr), 0);
    unsigned char block[4096];
    EXPECT_EQ(reader.Read(block), 0u);
}

} // namespace
