// FLAC decoding and comments on files made by flac, against flac's own
// decode of the same files.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxFLAC/VxFLAC.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class FlacDecode : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("flac") || !HaveTool("sox"))
            GTEST_SKIP() << "flac and sox are needed";
    }

    std::string MakeFlac(const std::string& name, int rate, int channels, int bits, const std::string& options = "")
    {
        const std::string wav = dir.file(name + ".src.wav");
        const std::string flac = dir.file(name + ".flac");
        EXPECT_TRUE(MakeToneWave(wav, 2.0, rate, channels, bits));
        EXPECT_TRUE(RunTool("flac -s -f " + options + " -o " + Quoted(flac) + " " + Quoted(wav)));
        return flac;
    }

    TempDir dir;
};

TEST_F(FlacDecode, SamplesMatchTheReferenceDecoder)
{
    const struct {
        int rate;
        int channels;
        int bits;
    } cases[] = {{44100, 2, 16}, {96000, 2, 24}, {8000, 1, 8}, {48000, 1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.bits));
        const std::string flac = MakeFlac("t", c.rate, c.channels, c.bits);
        const std::string target = dir.file("t.wav");
        FLACVorbisComment comment;
        ASSERT_NE(FLAC_Decode(flac.c_str(), target.c_str(), &comment, nullptr, nullptr), 0);
        const WaveData ours = ReadWave(target);
        const std::string ref = dir.file("ref.wav");
        ASSERT_TRUE(RunTool("flac -s -d -f -o " + Quoted(ref) + " " + Quoted(flac)));
        const WaveData theirs = ReadWave(ref);
        ASSERT_TRUE(ours.ok);
        ASSERT_TRUE(theirs.ok);
        EXPECT_EQ(ours.tag, 1);
        EXPECT_EQ(ours.channels, c.channels);
        EXPECT_EQ(ours.rate, c.rate);
        EXPECT_EQ(ours.bits, c.bits);
        EXPECT_EQ(ours.data, theirs.data);

        FLACStreamInfo info{};
        ASSERT_NE(FLAC_IsFLAC(flac.c_str(), &info), 0);
        EXPECT_EQ(info.sampleRate, static_cast<unsigned>(c.rate));
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bitsPerSample, c.bits);
        EXPECT_EQ(info.totalSamples, ours.data.size() / (c.channels * c.bits / 8));
    }
}

TEST_F(FlacDecode, CommentsAreHandedOverAndCleared)
{
    const std::string flac = MakeFlac("tags", 44100, 2, 16,
                                      "-T TITLE=Title -T ARTIST=Artist -T album=Album -T TRACKNUMBER=9 "
                                      "-T DATE=1998 -T GENRE=Blues -T COMMENT=nice -T ENCODER=test -T TITLE=Again");
    FLACVorbisComment comment;
    const std::string target = dir.file("tags.wav");
    ASSERT_NE(FLAC_Decode(flac.c_str(), target.c_str(), &comment, nullptr, nullptr), 0);
    EXPECT_STREQ(comment.title, "Title");
    EXPECT_STREQ(comment.artist, "Artist");
    EXPECT_STREQ(comment.album, "Album");
    EXPECT_STREQ(comment.tracknumber, "9");
    EXPECT_STREQ(comment.date, "1998");
    EXPECT_STREQ(comment.genre, "Blues");
    // A name seen twice keeps its first value; the second stays a plain line.
    ASSERT_EQ(comment.numComments, 3);
    EXPECT_STREQ(comment.comments[0], "COMMENT=nice");
    EXPECT_STREQ(comment.comments[1], "ENCODER=test");
    EXPECT_STREQ(comment.comments[2], "TITLE=Again");
    VorbisCommentClear(&comment);
    EXPECT_EQ(comment.title, nullptr);
    EXPECT_EQ(comment.numComments, 0);
    EXPECT_EQ(comment.comments, nullptr);
    // A record that still holds texts is refilled without leaking, and the
    // destructor releases the rest (the sanitizer checks both).
    ASSERT_NE(FLAC_Decode(flac.c_str(), target.c_str(), &comment, nullptr, nullptr), 0);
    ASSERT_NE(FLAC_Decode(flac.c_str(), target.c_str(), &comment, nullptr, nullptr), 0);
    EXPECT_STREQ(comment.genre, "Blues");
}

TEST_F(FlacDecode, ProgressWithContextAndCancel)
{
    const std::string flac = MakeFlac("cancel", 44100, 2, 16);
    struct Seen {
        std::vector<int> percents;
        int stopAt = 1000;
    } seen;
    const FLACProgressFunc record = [](int percent, void* context) {
        auto* s = static_cast<Seen*>(context);
        s->percents.push_back(percent);
        return percent >= s->stopAt ? 0 : 1;
    };
    const std::string done = dir.file("done.wav");
    ASSERT_NE(FLAC_Decode(flac.c_str(), done.c_str(), nullptr, &seen, record), 0);
    ASSERT_GE(seen.percents.size(), 3u);
    EXPECT_EQ(seen.percents.back(), 100);

    seen = Seen{{}, 50};
    FLACVorbisComment comment;
    const std::string stopped = dir.file("stopped.wav");
    EXPECT_EQ(FLAC_Decode(flac.c_str(), stopped.c_str(), &comment, &seen, record), 0);
    EXPECT_FALSE(std::filesystem::exists(stopped));
}

TEST_F(FlacDecode, DamagedInputFailsAndLeavesNothing)
{
    const std::string flac = MakeFlac("whole", 44100, 2, 16);
    const std::string cut = dir.file("cut.flac");
    Truncate(flac, cut, 0.6);
    std::vector<unsigned char> bytes = ReadAllBytes(flac);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
        bytes[i] ^= 0x5A;
    const std::string flipped = dir.file("flipped.flac");
    WriteAllBytes(flipped, bytes);
    const std::string text = dir.file("text.flac");
    WriteAllBytes(text, std::vector<unsigned char>(2000, 't'));
    for (const std::string& bad : {cut, flipped, text, dir.file("missing.flac")}) {
        SCOPED_TRACE(bad);
        const std::string target = dir.file("bad.wav");
        FLACVorbisComment comment;
        EXPECT_EQ(FLAC_Decode(bad.c_str(), target.c_str(), &comment, nullptr, nullptr), 0);
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(comment.title, nullptr);
    }
    EXPECT_EQ(FLAC_IsFLAC(text.c_str(), nullptr), 0);
}

}  // namespace
