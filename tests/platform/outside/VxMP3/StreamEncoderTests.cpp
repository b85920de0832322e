// The stream encoder's contract: which formats it takes, one stream at a time,
// and that no encoded byte is lost whatever the buffer sizes.
#include <gtest/gtest.h>

#include "Mp3TestSignal.h"

namespace {

// Ends any stream a failed test left open.
class StreamEncoder : public ::testing::Test {
protected:
    void TearDown() override
    {
        unsigned char out[8192];
        while (MP3StreamEncode_End(out, sizeof out) > 0) {
        }
    }
};

TEST_F(StreamEncoder, TakesPcmFormatsTheEncoderSupports)
{
    const WAVEFORMATEX taken[] = {PcmFormat(2, 44100, 16), PcmFormat(1, 44100, 16), PcmFormat(2, 48000, 8),
                                  PcmFormat(1, 22050, 16), PcmFormat(2, 8000, 16), PcmFormat(1, 11025, 8)};
    unsigned char out[8192];
    for (const WAVEFORMATEX& f : taken) {
        SCOPED_TRACE(testing::Message() << +f.nChannels << " ch " << +f.nSamplesPerSec << " Hz " << +f.wBitsPerSample);
        ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
        while (MP3StreamEncode_End(out, sizeof out) > 0) {
        }
    }
}

TEST_F(StreamEncoder, RefusesWhatItCannotEncode)
{
    WAVEFORMATEX floatFormat = PcmFormat(2, 44100, 16);
    floatFormat.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    const struct {
        const char* name;
        WAVEFORMATEX format;
        int option;
    } refused[] = {
        {"24-bit", PcmFormat(2, 44100, 24), 0},  {"3 channels", PcmFormat(3, 44100, 16), 0},
        {"no channels", PcmFormat(0, 44100, 16), 0}, {"96 kHz", PcmFormat(2, 96000, 16), 0},
        {"float tag", floatFormat, 0},           {"option below range", PcmFormat(2, 44100, 16), 7},
        {"option above range", PcmFormat(2, 44100, 16), 321}, {"negative option", PcmFormat(2, 44100, 16), -1},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MP3StreamEncode_Start(&r.format, r.option, nullptr), 0);
    }
    EXPECT_EQ(MP3StreamEncode_Start(nullptr, 0, nullptr), 0);
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    EXPECT_EQ(MP3StreamEncode_Start(&f, 0, reinterpret_cast<const MP3ID3V2TAG*>(&f)), 0);
    // Nothing was left open by the refusals.
    EXPECT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
}

TEST_F(StreamEncoder, OneStreamAtATime)
{
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    EXPECT_EQ(MP3StreamEncode_Start(&f, 0, nullptr), 0);

    unsigned char out[8192];
    int got = 0;
    while ((got = MP3StreamEncode_End(out, sizeof out)) > 0) {
    }
    EXPECT_EQ(got, 0);
    EXPECT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
}

TEST_F(StreamEncoder, CallsWithoutAStreamFailOrFinish)
{
    unsigned char pcm[4] = {};
    unsigned char out[8192];
    EXPECT_LT(MP3StreamEncode(pcm, sizeof pcm, out, sizeof out), 0);
    EXPECT_EQ(MP3StreamEncode_End(out, sizeof out), 0);

    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    EXPECT_LT(MP3StreamEncode(nullptr, 4, out, sizeof out), 0);
    EXPECT_LT(MP3StreamEncode_End(nullptr, 0), 0);
}

// 128 kbit/s CBR at 44.1 kHz: frames of 417 or 418 bytes starting with the sync
// of an MPEG-1 layer III frame; about 16000 bytes per second of audio.
TEST_F(StreamEncoder, DefaultOptionIs128kbitConstantRate)
{
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    const std::vector<unsigned char> mp3 = EncodeAll(TestTonePcm(f, 44100 * 2), 65536, 65536);
    ASSERT_GT(mp3.size(), 4u);
    EXPECT_EQ(mp3[0], 0xFF);
    EXPECT_EQ(mp3[1] & 0xFE, 0xFA);
    EXPECT_EQ(mp3[2] >> 4, 9) << "bit-rate index of 128 kbit/s";
    EXPECT_NEAR(static_cast<double>(mp3.size()), 32000.0, 1500.0);
}

TEST_F(StreamEncoder, SmallBuffersAndSplitFramesLoseNothing)
{
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    const std::vector<unsigned char> pcm = TestTonePcm(f, 44100);

    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    const std::vector<unsigned char> whole = EncodeAll(pcm, pcm.size(), 65536);
    ASSERT_FALSE(whole.empty());

    // Pieces of 1001 bytes split frames and even samples; 100-byte outputs
    // hold less than one MP3 frame.
    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    const std::vector<unsigned char> pieces = EncodeAll(pcm, 1001, 100);
    EXPECT_EQ(pieces, whole);
}

} // namespace
