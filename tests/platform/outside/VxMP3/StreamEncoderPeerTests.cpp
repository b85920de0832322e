// What an independent decoder makes of our MP3 streams: the same rate,
// channels and length, and a signal that follows the input.
#include <gtest/gtest.h>

#include "Mp3TestSignal.h"
#include "TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Capture(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    pclose(pipe);
    return text;
}

std::string Field(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find('\n', at);
    return text.substr(at + key.size() + 1, end - at - key.size() - 1);
}

std::vector<std::int16_t> DecodeToS16(const std::string& mp3Path, const std::string& rawPath)
{
    const std::string command = "ffmpeg -nostdin -v error -y -i '" + mp3Path + "' -f s16le -acodec pcm_s16le '" +
                                rawPath + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    const std::vector<unsigned char> bytes = ReadAllBytes(rawPath);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

double Correlation(const std::vector<std::int16_t>& decoded, int channels, int c, DWORD rate, std::size_t lag,
                   std::size_t frames)
{
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = TestTone(i, c, rate);
        const double y = decoded[(i + lag) * channels + c] / 32768.0;
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// The normalised correlation of channel c of the decoded signal with the
// tone, at the decoder delay that fits a short stretch best.
double BestCorrelation(const std::vector<std::int16_t>& decoded, int channels, int c, DWORD rate,
                       std::size_t frames)
{
    const std::size_t decodedFrames = decoded.size() / channels;
    std::size_t bestLag = 0;
    double best = -1;
    for (std::size_t lag = 0; lag < 3000 && lag + frames <= decodedFrames; ++lag) {
        const double r = Correlation(decoded, channels, c, rate, lag, 1024);
        if (r > best) {
            best = r;
            bestLag = lag;
        }
    }
    return Correlation(decoded, channels, c, rate, bestLag, frames);
}

struct PeerCase {
    WORD channels;
    DWORD rate;
    WORD bits;
};

class StreamEncoderPeer : public ::testing::TestWithParam<PeerCase> {};

TEST_P(StreamEncoderPeer, DecoderHearsTheInput)
{
    if (!HaveTool("ffmpeg") || !HaveTool("ffprobe"))
        GTEST_SKIP() << "ffmpeg or ffprobe missing";
    const PeerCase p = GetParam();
    const WAVEFORMATEX f = PcmFormat(p.channels, p.rate, p.bits);
    const std::size_t frames = p.rate;  // one second
    ASSERT_NE(MP3StreamEncode_Start(&f, 0, nullptr), 0);
    const std::vector<unsigned char> mp3 = EncodeAll(TestTonePcm(f, frames), 4096, 65536);
    ASSERT_FALSE(mp3.empty());

    TempDir dir;
    const std::string path = dir.file("tone.mp3");
    WriteAllBytes(path, mp3);
    const std::string info = Capture("ffprobe -v error -show_entries stream=sample_rate,channels "
                                     "-show_entries format=duration -of default=nw=1 '" + path + "'");
    EXPECT_EQ(Field(info, "sample_rate"), std::to_string(p.rate));
    EXPECT_EQ(Field(info, "channels"), std::to_string(p.channels));
    // Encoder delay and the padded last frame add a few MP3 frames.
    const double duration = std::atof(Field(info, "duration").c_str());
    EXPECT_GE(duration, 0.99);
    EXPECT_LE(duration, 1.0 + 3 * 1152.0 / p.rate);

    const std::vector<std::int16_t> decoded = DecodeToS16(path, dir.file("tone.raw"));
    const std::size_t decodedFrames = decoded.size() / p.channels;
    EXPECT_GE(decodedFrames, frames);
    EXPECT_LE(decodedFrames, frames + 3 * 1152);
    for (int c = 0; c < p.channels; ++c)
        EXPECT_GT(BestCorrelation(decoded, p.channels, c, p.rate, frames - 3000), 0.95) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamEncoderPeer,
                         ::testing::Values(PeerCase{2, 44100, 16}, PeerCase{1, 22050, 8}, PeerCase{1, 8000, 16},
                                           PeerCase{2, 48000, 8}),
                         [](const auto& info) {
                             return std::to_string(info.param.channels) + "ch" + std::to_string(info.param.rate) +
                                    "Hz" + std::to_string(info.param.bits) + "bit";
                         });

} // namespace
