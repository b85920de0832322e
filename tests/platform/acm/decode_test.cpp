// Each codec against the decode of the tool that made the file.
#include "AcmDecode.h"
#include "ToolWave.h"

#include <gtest/gtest.h>

namespace {

// The two tools round differently: for MS-ADPCM ffmpeg divides the
// prediction as the format's description does (toward zero) while sox shifts,
// and for IMA ADPCM sox adds the step's parts as the reference does while
// ffmpeg multiplies. So each file is checked against the decoder that follows
// the description, whichever tool made it.
struct ToolCase {
    const char* name;
    const char* encoder; // "ffmpeg" or "sox"
    const char* codec;   // ffmpeg codec name or sox encoding
    int rate;
    int channels;
    const char* decoder;
};

class ToolDecodeTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolDecodeTest, MatchesTheToolsOwnDecode)
{
    const ToolCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.file("source.wav"), coded = dir.file("coded.wav");
    ASSERT_TRUE(MakeToolSource(source, c.rate, c.channels, 1.3));
    const bool ffmpeg = std::string(c.encoder) == "ffmpeg";
    ASSERT_TRUE(ffmpeg ? RunQuiet("ffmpeg -nostdin -y -i '" + source + "' -c:a " + c.codec + " '" + coded + "'")
                       : RunQuiet("sox '" + source + "' -e " + c.codec + " '" + coded + "'"));
    const std::vector<std::int16_t> expected =
        std::string(c.decoder) == "ffmpeg" ? FfmpegDecode(coded, dir.file("out.raw")) : SoxDecode(coded, dir.file("out.raw"));
    ASSERT_FALSE(expected.empty());
    const RiffWave wave = ReadRiffWave(coded);
    ASSERT_TRUE(wave.ok);

    // An odd piece size makes every piece end inside a block.
    const AcmDecodeResult decoded = AcmDecodeAll(wave.fmt, wave.data, 3001);
    ASSERT_EQ(decoded.error, MMSYSERR_NOERROR);
    const std::vector<std::int16_t> ours = AsSamples(decoded.pcm);
    // The tools may stop at the "fact" frame count inside the last block.
    ASSERT_GE(ours.size(), expected.size());
    const WORD blockAlign = reinterpret_cast<const WAVEFORMATEX*>(wave.fmt.data())->nBlockAlign;
    EXPECT_LT(ours.size() - expected.size(), static_cast<std::size_t>(blockAlign) * 4);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(ours[i], expected[i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ToolDecodeTest,
    ::testing::Values(ToolCase{"ffmpeg_ms_mono_8k", "ffmpeg", "adpcm_ms", 8000, 1, "ffmpeg"},
                      ToolCase{"ffmpeg_ms_stereo_44k", "ffmpeg", "adpcm_ms", 44100, 2, "ffmpeg"},
                      ToolCase{"sox_ms_stereo_22k", "sox", "ms-adpcm", 22050, 2, "ffmpeg"},
                      ToolCase{"sox_ms_mono_11k", "sox", "ms-adpcm", 11025, 1, "ffmpeg"},
                      ToolCase{"ffmpeg_ima_mono_11k", "ffmpeg", "adpcm_ima_wav", 11025, 1, "sox"},
                      ToolCase{"ffmpeg_ima_stereo_48k", "ffmpeg", "adpcm_ima_wav", 48000, 2, "sox"},
                      ToolCase{"sox_ima_stereo_44k", "sox", "ima-adpcm", 44100, 2, "sox"},
                      ToolCase{"sox_ima_mono_8k", "sox", "ima-adpcm", 8000, 1, "sox"},
                      ToolCase{"ffmpeg_alaw_stereo", "ffmpeg", "pcm_alaw", 8000, 2, "ffmpeg"},
                      ToolCase{"ffmpeg_mulaw_mono", "ffmpeg", "pcm_mulaw", 16000, 1, "ffmpeg"},
                      ToolCase{"sox_alaw_mono", "sox", "a-law", 8000, 1, "sox"},
                      ToolCase{"sox_mulaw_stereo", "sox", "u-law", 44100, 2, "sox"}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

} // namespace
