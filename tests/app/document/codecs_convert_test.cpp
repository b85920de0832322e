// ConvertCompressedWave on files made by the tools and on damaged files.
#include "CodecFixtures.h"
#include "ToolWave.h"

#include "document/CompressedWaveConversion.h"
#include "document/G72xDecoders.h"
#include "resource_codecs.h"

#include <gtest/gtest.h>

namespace {

class CountingProgress : public ConvertProgress {
public:
    void SetRange(std::int64_t low, std::int64_t high) override
    {
        rangeLow = low;
        rangeHigh = high;
    }
    void OffsetPos(std::int64_t delta) override { total += delta; }
    std::int64_t rangeLow = -1, rangeHigh = -1, total = 0;
};

const WAVEFORMATEX& FormatOf(const RiffWave& wave)
{
    return *reinterpret_cast<const WAVEFORMATEX*>(wave.fmt.data());
}

struct ToolCase {
    const char* name;
    const char* encoder;
    const char* codec;
    int rate;
    int channels;
    const char* decoder; // see the decoder tests of the ACM layer for why it may differ
    WORD tag;
};

class ToolConvertTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolConvertTest, WritesPcmThatMatchesTheToolsDecode)
{
    const ToolCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.file("source.wav"), coded = dir.file("coded.wav"), target = dir.file("out.wav");
    ASSERT_TRUE(MakeToolSource(source, c.rate, c.channels, 1.7));
    const bool ffmpeg = std::string(c.encoder) == "ffmpeg";
    ASSERT_TRUE(ffmpeg ? RunQuiet("ffmpeg -nostdin -y -i '" + source + "' -c:a " + c.codec + " '" + coded + "'")
                       : RunQuiet("sox '" + source + "' -e " + c.codec + " '" + coded + "'"));
    const std::vector<std::int16_t> expected = std::string(c.decoder) == "ffmpeg"
                                                   ? FfmpegDecode(coded, dir.file("ref.raw"))
                                                   : SoxDecode(coded, dir.file("ref.raw"));
    ASSERT_FALSE(expected.empty());

    CountingProgress progress;
    ASSERT_NE(ConvertCompressedWave(target.c_str(), coded.c_str(), &progress, c.tag), 0);
    const RiffWave in = ReadRiffWave(coded), out = ReadRiffWave(target);
    ASSERT_TRUE(out.ok);
    const WAVEFORMATEX& f = FormatOf(out);
    EXPECT_EQ(f.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f.wBitsPerSample, 16);
    EXPECT_EQ(f.nChannels, c.channels);
    EXPECT_EQ(f.nSamplesPerSec, static_cast<DWORD>(c.rate));
    EXPECT_EQ(f.nAvgBytesPerSec, static_cast<DWORD>(c.rate) * f.nBlockAlign);
    EXPECT_TRUE(out.hasFact);
    EXPECT_EQ(out.factFrames, in.factFrames);
    EXPECT_EQ(progress.rangeLow, 0);
    EXPECT_EQ(progress.rangeHigh, static_cast<std::int64_t>(in.data.size()));
    EXPECT_EQ(progress.total, static_cast<std::int64_t>(in.data.size()));

    const std::vector<std::int16_t> ours = AsSamples(out.data);
    ASSERT_GE(ours.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ours.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ToolConvertTest,
    ::testing::Values(ToolCase{"ffmpeg_ms_stereo_48k", "ffmpeg", "adpcm_ms", 48000, 2, "ffmpeg", 2},
                      ToolCase{"sox_ms_mono_22k", "sox", "ms-adpcm", 22050, 1, "ffmpeg", 2},
                      // A rate the driver does not list goes through 22050 Hz.
                      ToolCase{"sox_ms_mono_11000", "sox", "ms-adpcm", 11000, 1, "ffmpeg", 2},
                      ToolCase{"ffmpeg_ima_stereo_44k", "ffmpeg", "adpcm_ima_wav", 44100, 2, "sox", 17},
                      ToolCase{"sox_ima_mono_8k", "sox", "ima-adpcm", 8000, 1, "sox", 17},
                      ToolCase{"ffmpeg_alaw_stereo", "ffmpeg", "pcm_alaw", 22050, 2, "ffmpeg", 6},
                      ToolCase{"sox_mulaw_mono", "sox", "u-law", 8000, 1, "sox", 7}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

Bytes G72xFmt(int tag, int rate, int channels)
{
    return FmtBody(tag, channels, rate, rate * channels / 2, channels, 4, {0, 0});
}

class G72xConvertTest : public ::testing::Test {
protected:
    std::string Write(const Bytes& bytes)
    {
        const std::string path = dir.file("g" + std::to_string(count++) + ".wav");
        WriteAllBytes(path, bytes);
        return path;
    }
    TempDir dir;
    int count = 0;
};

TEST_F(G72xConvertTest, DecodesEveryByteToFourBytesAndCopiesDispAndPlst)
{
    Bytes codes(4000);
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<unsigned char>((i * 37 + i / 50) & 0xFF);
    for (WORD tag : {WORD{64}, WORD{100}}) {
        const std::string source = Write(BuildRiff({{"DISP", Bytes{1, 2, 3}},
                                                    {"fmt ", G72xFmt(tag, 8000, 1)},
                                                    {"fact", Le32Body(8000)},
                                                    {"plst", Le32Body(0)},
                                                    {"data", codes}}));
        const std::string target = dir.file("out" + std::to_string(tag) + ".wav");
        ASSERT_NE(ConvertWaveToPcmFile(target.c_str(), source.c_str(), tag), 0) << tag;
        const RiffWave out = ReadRiffWave(target);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.data.size(), 16000u);
        EXPECT_EQ(FormatOf(out).nSamplesPerSec, 8000u);
        EXPECT_EQ(FormatOf(out).nChannels, 1);
        EXPECT_EQ(out.factFrames, 8000u);
        const Bytes bytes = ReadAllBytes(target);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin("DISP"), std::end("DISP") - 1), bytes.end());
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin("plst"), std::end("plst") - 1), bytes.end());

        // The same samples as one decoding of the whole data.
        G72xState state;
        InitG72xState(&state);
        std::vector<std::int16_t> expected(8000);
        if (tag == 64) {
            G721DecodeBuffer(codes.data(), expected.data(), codes.size(), &state);
        } else {
            std::vector<std::int16_t> nibbles;
            for (unsigned char c : codes)
                nibbles.insert(nibbles.end(), {static_cast<std::int16_t>(c >> 4), static_cast<std::int16_t>(c & 15)});
            G726DecodeBuffer(nibbles.data(), expected.data(), nibbles.size(), true, &state);
        }
        EXPECT_EQ(AsSamples(out.data), expected) << tag;
    }
}

TEST_F(G72xConvertTest, RefusesAnythingButEightKilohertzMonoWithAMessage)
{
    MessageRecorder messages;
    for (auto [rate, channels] : {std::pair{16000, 1}, std::pair{8000, 2}}) {
        const std::string source =
            Write(BuildRiff({{"fmt ", G72xFmt(100, rate, channels)}, {"fact", Le32Body(8)}, {"data", Bytes(4, 0)}}));
        EXPECT_EQ(ConvertWaveToPcmFile(dir.file("x.wav").c_str(), source.c_str(), 100), 0);
    }
    EXPECT_EQ(messages.notices, (std::vector<unsigned>{IDS_G72X_NOT_8K_MONO, IDS_G72X_NOT_8K_MONO}));
}

TEST_F(G72xConvertTest, FailuresOfTheSourceAndTheTarget)
{
    MessageRecorder messages(true);
    const Bytes good = BuildRiff({{"fmt ", G72xFmt(64, 8000, 1)}, {"fact", Le32Body(8)}, {"data", Bytes(4, 0)}});
    const std::string goodPath = Write(good);
    // A chunk past the form fails the G.72x walk even after "fmt " and "data".
    const std::string overrun = Write(BuildRiff(
        {{"fmt ", G72xFmt(64, 8000, 1)}, {"fact", Le32Body(8)}, {"data", Bytes(4, 0)}, {"LIST", Bytes(4, 0), 99}}));
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("a.wav").c_str(), overrun.c_str(), 64), 0);
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("b.wav").c_str(), goodPath.c_str(), 100), 0); // wrong tag
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("c.wav").c_str(), dir.file("none.wav").c_str(), 64), 0);
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("d.wav").c_str(), goodPath.c_str(), 3), 0); // not a decodable tag
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("no/such/folder.wav").c_str(), goodPath.c_str(), 64), 0);
}

TEST(AdpcmConvert, TruncatedDataConvertsWhatIsThereAndDamagedBlocksFail)
{
    TempDir dir;
    const std::string source = dir.file("s.wav"), coded = dir.file("c.wav");
    ASSERT_TRUE(MakeToolSource(source, 22050, 2, 1.0));
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -i '" + source + "' -c:a adpcm_ms '" + coded + "'"));
    const RiffWave in = ReadRiffWave(coded);
    const WORD blockAlign = FormatOf(in).nBlockAlign;
    Bytes file = ReadAllBytes(coded);
    const auto dataAt = static_cast<std::size_t>(
        std::search(file.begin(), file.end(), std::begin("data"), std::end("data") - 1) - file.begin() + 8);

    // Cut in the middle of the third block: two whole blocks and what the third holds.
    const Bytes cut(file.begin(), file.begin() + dataAt + 2 * blockAlign + 300);
    WriteAllBytes(dir.file("cut.wav"), cut);
    ASSERT_NE(ConvertWaveToPcmFile(dir.file("cut-out.wav").c_str(), dir.file("cut.wav").c_str(), 2), 0);
    const std::size_t framesPerBlock = (blockAlign - 14) + 2;
    const std::size_t partialFrames = 2 + (300 - 14);
    EXPECT_EQ(ReadRiffWave(dir.file("cut-out.wav")).data.size(), (2 * framesPerBlock + partialFrames) * 4);

    // A predictor index past the coefficient table is damaged data.
    Bytes damaged = file;
    damaged[dataAt + blockAlign] = 9;
    WriteAllBytes(dir.file("bad.wav"), damaged);
    EXPECT_EQ(ConvertWaveToPcmFile(dir.file("bad-out.wav").c_str(), dir.file("bad.wav").c_str(), 2), 0);
}

} // namespace
