// MP3 detection and the file and stream decoders on files made by lame,
// against ffmpeg's decode of the same files.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxMP3/VxMP3.h"

#include <filesystem>
#include <string>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

class Mp3Decode : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("lame") || !HaveTool("sox") || !HaveTool("ffmpeg"))
            GTEST_SKIP() << "lame, sox and ffmpeg are needed";
        SetMP3Encode_ProgressCallbackFunc(nullptr, nullptr);
    }
    void TearDown() override { SetMP3Encode_ProgressCallbackFunc(nullptr, nullptr); }

    // A 2-second tone encoded by lame with the given options.
    std::string MakeMp3(const std::string& name, int rate, int channels, const std::string& options)
    {
        const std::string wav = dir.file(name + ".src.wav");
        const std::string mp3 = dir.file(name + ".mp3");
        EXPECT_TRUE(MakeToneWave(wav, 2.0, rate, channels, 16));
        EXPECT_TRUE(RunTool("lame --quiet " + options + " " + Quoted(wav) + " " + Quoted(mp3)));
        return mp3;
    }

    TempDir dir;
};

struct InfoCase {
    int rate;
    int channels;
    const char* options;
    int version;
    int bitRate;
};

TEST_F(Mp3Decode, InformationRecordDescribesTheStream)
{
    const InfoCase cases[] = {
        {44100, 2, "-b 128", 1, 128},
        {22050, 1, "-b 32", 2, 32},
        {44100, 2, "-V 2", 1, 0},
    };
    int n = 0;
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string mp3 = MakeMp3("info" + std::to_string(n++), c.rate, c.channels, c.options);
        MP3FileInfo info{};
        ASSERT_NE(IsMP3File(mp3.c_str(), &info), 0);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.samplingRate, c.rate);
        EXPECT_EQ(info.bitRate, c.bitRate);
        // The playing time is that of the decoded audio (padding included).
        const std::string target = dir.file("info.wav");
        int status = 0;
        ASSERT_NE(MP3Decode(mp3.c_str(), target.c_str(), &status), 0);
        const double decoded = static_cast<double>(ReadWave(target).data.size()) / (2 * c.channels) / c.rate;
        EXPECT_NEAR(info.seconds, decoded, 1.0 / c.rate);
        EXPECT_NEAR(info.seconds, 2.0, 0.1);
        EXPECT_NE(IsMP3File(mp3.c_str(), nullptr), 0);
    }
}

// The stream's bit rate in kbit/s as ffprobe reads it.
int ProbedKbits(const std::string& path)
{
    std::string text;
    if (FILE* pipe = ::popen(("ffprobe -v error -select_streams a:0 -show_entries stream=bit_rate -of csv=p=0 " +
                              Quoted(path) + " 2>/dev/null").c_str(),
                             "r")) {
        char buffer[64];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        ::pclose(pipe);
    }
    return std::atoi(text.c_str()) / 1000;
}

TEST_F(Mp3Decode, FfmpegsConstantRateFilesReportTheirRateDespiteTheirInfoHeader)
{
    // ffmpeg marks a constant rate with an "Info" header but names no rate
    // method in it; its files start with an ID3v2 tag. Variable: a "Xing" header.
    struct Case {
        const char* name;
        int rate;
        int channels;
        const char* options;
        bool constant;
    } cases[] = {
        {"cbr_stereo", 44100, 2, "-b:a 128k", true},
        {"cbr_mono_mpeg2", 22050, 1, "-b:a 48k", true},
        {"cbr_titled", 48000, 2, "-b:a 192k -metadata title=Tone", true},
        {"vbr", 44100, 2, "-q:a 4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mp3 = dir.file(std::string(c.name) + ".mp3");
        ASSERT_TRUE(RunTool("ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=" +
                            std::to_string(c.rate) + ":duration=2 -ac " + std::to_string(c.channels) +
                            " -c:a libmp3lame " + c.options + " " + Quoted(mp3)));
        MP3FileInfo info{};
        ASSERT_NE(IsMP3File(mp3.c_str(), &info), 0);
        EXPECT_EQ(info.samplingRate, c.rate);
        if (c.constant)
            EXPECT_EQ(info.bitRate, ProbedKbits(mp3));
        else
            EXPECT_EQ(info.bitRate, 0);
    }
}

TEST_F(Mp3Decode, FileDecodeMatchesAnIndependentDecoder)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::string mp3 = MakeMp3("dec" + std::to_string(channels), 44100, channels, "-b 160");
        const std::string target = dir.file("dec" + std::to_string(channels) + ".wav");
        int status = 0;
        ASSERT_NE(MP3Decode(mp3.c_str(), target.c_str(), &status), 0) << GetMP3LastError();
        EXPECT_EQ(status, 0);
        const WaveData w = ReadWave(target);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, 1);
        EXPECT_EQ(w.channels, channels);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        const std::vector<std::int16_t> ours = AsS16(w.data);
        const std::vector<std::int16_t> theirs = FfmpegS16(mp3, dir.file("ref.raw"));
        ASSERT_EQ(ours.size(), theirs.size());
        // Two float synthesis filters round differently by at most a step.
        EXPECT_LE(MaxAbsDifference(ours, theirs), 2);
    }
}

TEST_F(Mp3Decode, ProgressRisesToHundredAndCancelLeavesNoFile)
{
    const std::string mp3 = MakeMp3("cancel", 44100, 2, "-b 128");
    struct Seen {
        std::vector<int> percents;
        int stopAt = -1;
    } seen;
    const MP3ProgressFunc record = [](int percent, void* context) {
        auto* s = static_cast<Seen*>(context);
        s->percents.push_back(percent);
        return s->stopAt >= 0 && percent >= s->stopAt ? 0 : 1;
    };
    SetMP3Encode_ProgressCallbackFunc(record, &seen);
    const std::string done = dir.file("done.wav");
    int status = 0;
    ASSERT_NE(MP3Decode(mp3.c_str(), done.c_str(), &status), 0);
    ASSERT_GE(seen.percents.size(), 3u);
    EXPECT_EQ(seen.percents.back(), 100);
    for (std::size_t i = 1; i < seen.percents.size(); ++i)
        EXPECT_GT(seen.percents[i], seen.percents[i - 1]);

    seen = Seen{{}, 30};
    const std::string stopped = dir.file("stopped.wav");
    status = 0;
    EXPECT_EQ(MP3Decode(mp3.c_str(), stopped.c_str(), &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(std::filesystem::exists(stopped));
}

TEST_F(Mp3Decode, DamagedInputFailsCleanly)
{
    const std::string text = dir.file("notes.mp3");
    WriteAllBytes(text, std::vector<unsigned char>(5000, 'a'));
    const std::string empty = dir.file("empty.mp3");
    WriteAllBytes(empty, {});
    for (const std::string& bad : {text, empty, dir.file("missing.mp3")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(IsMP3File(bad.c_str(), nullptr), 0);
        const std::string target = dir.file("bad.wav");
        int status = 0;
        EXPECT_EQ(MP3Decode(bad.c_str(), target.c_str(), &status), 0);
        EXPECT_EQ(status, 0);
        ASSERT_NE(GetMP3LastError(), nullptr);
        EXPECT_GT(std::strlen(GetMP3LastError()), 0u);
        EXPECT_FALSE(std::filesystem::exists(target));
        int rate = 0, channels = 0;
        std::uint64_t frames = 0;
        EXPECT_EQ(MP3StreamDecode_Start(bad.c_str(), rate, channels, frames), 0);
    }

    // A cut-off file decodes what it holds.
    const std::string mp3 = MakeMp3("whole", 44100, 2, "-b 128");
    const std::string cut = dir.file("cut.mp3");
    Truncate(mp3, cut, 0.5);
    const std::string target = dir.file("cut.wav");
    int status = 0;
    ASSERT_NE(MP3Decode(cut.c_str(), target.c_str(), &status), 0);
    const std::size_t frames = ReadWave(target).data.size() / 4;
    EXPECT_GT(frames, 44100u * 8 / 10);
    EXPECT_LT(frames, 44100u * 12 / 10);
}

TEST_F(Mp3Decode, StreamDecodeGivesTheFileDecodersSamples)
{
    const std::string mp3 = MakeMp3("stream", 48000, 2, "-b 192");
    const std::string target = dir.file("file.wav");
    int status = 0;
    ASSERT_NE(MP3Decode(mp3.c_str(), target.c_str(), &status), 0);
    const std::vector<unsigned char> expected = ReadWave(target).data;

    int rate = 0, channels = 0;
    std::uint64_t frames = 0;
    ASSERT_NE(MP3StreamDecode_Start(mp3.c_str(), rate, channels, frames), 0);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(frames, expected.size() / 4);
    int r2 = 0, c2 = 0;
    std::uint64_t f2 = 0;
    EXPECT_EQ(MP3StreamDecode_Start(mp3.c_str(), r2, c2, f2), 0) << "one stream at a time";

    std::vector<unsigned char> got;
    std::vector<unsigned char> buffer(4608);
    int finished = 0;
    while (!finished) {
        // 4606 bytes: the decoder must still hand out whole frames.
        const int n = MP3StreamDecode(buffer.data(), got.size() % 3 ? 4606 : 4608, finished);
        ASSERT_GE(n, 0) << GetMP3LastError();
        EXPECT_EQ(n % 4, 0);
        got.insert(got.end(), buffer.begin(), buffer.begin() + n);
        ASSERT_LT(got.size(), expected.size() + 4608) << "the stream does not end";
    }
    std::uint64_t handed = 1;
    EXPECT_NE(MP3StreamDecode_End(handed), 0);
    EXPECT_EQ(handed, got.size() / 4);
    EXPECT_EQ(got, expected);

    int finishedAfter = 0;
    EXPECT_EQ(MP3StreamDecode(buffer.data(), 4608, finishedAfter), -1);
}

}  // namespace
