// Ogg Vorbis detection, decoding and comments on files made by oggenc,
// against oggdec's decode of the same files.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxOggVorbis/VxOggVorbis.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class OggVorbis : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("oggenc") || !HaveTool("oggdec") || !HaveTool("sox"))
            GTEST_SKIP() << "vorbis-tools and sox are needed";
        SetOggProgressCallbackFunc(nullptr);
    }
    void TearDown() override { SetOggProgressCallbackFunc(nullptr); }

    std::string MakeOgg(const std::string& name, int rate, int channels, const std::string& options = "")
    {
        const std::string wav = dir.file(name + ".src.wav");
        const std::string ogg = dir.file(name + ".ogg");
        EXPECT_TRUE(MakeToneWave(wav, 2.0, rate, channels, 16));
        EXPECT_TRUE(RunTool("oggenc -Q -q 4 " + options + " -o " + Quoted(ogg) + " " + Quoted(wav)));
        return ogg;
    }

    TempDir dir;
};

TEST_F(OggVorbis, DecodeMatchesTheReferenceDecoderAndInformation)
{
    const struct {
        int rate;
        int channels;
    } cases[] = {{44100, 2}, {22050, 1}, {48000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string ogg = MakeOgg("t" + std::to_string(c.rate), c.rate, c.channels);
        const std::string target = dir.file("t.wav");
        int status = 0;
        ASSERT_NE(OggDecode(ogg.c_str(), target.c_str(), &status), 0);
        EXPECT_EQ(status, 0);
        const WaveData w = ReadWave(target);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, 1);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.bits, 16);
        const std::string raw = dir.file("ref.raw");
        ASSERT_TRUE(RunTool("oggdec -Q -R -b 16 -e 0 -s 1 -o " + Quoted(raw) + " " + Quoted(ogg)));
        EXPECT_EQ(w.data, ReadAllBytes(raw));

        OggVorbisInfo info{};
        ASSERT_NE(IsOggVorbis(ogg.c_str(), &info), 0);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.samplingRate, c.rate);
        const std::int64_t total = info.totalSamples;  // packed: read by value
        EXPECT_EQ(total, static_cast<std::int64_t>(w.data.size() / (2 * c.channels)));
        EXPECT_EQ(info.fileSize, static_cast<int>(std::filesystem::file_size(ogg)));
        EXPECT_GT(info.bitRateNominal, 0);
    }
}

TEST_F(OggVorbis, CommentsSplitIntoFieldsAndFurtherLines)
{
    const std::string ogg = MakeOgg("tags", 44100, 2,
                                    "-t 'My Title' -a Artist -l Album -N 4 -d 2003 -G Jazz -c 'COMMENT=hello=world' "
                                    "-c 'LYRICIST=Someone'");
    OggVorbisComment c{};
    ASSERT_NE(GetOggComment(ogg.c_str(), &c), 0);
    EXPECT_STREQ(c.title, "My Title");
    EXPECT_STREQ(c.artist, "Artist");
    EXPECT_STREQ(c.album, "Album");
    EXPECT_STREQ(c.track, "4");
    EXPECT_STREQ(c.date, "2003");
    EXPECT_STREQ(c.genre, "Jazz");
    ASSERT_EQ(c.count, 2);
    EXPECT_STREQ(c.comments[0], "COMMENT=hello=world");
    EXPECT_STREQ(c.comments[1], "LYRICIST=Someone");
    // A second read replaces the first without leaking (the sanitizer checks).
    ASSERT_NE(GetOggComment(ogg.c_str(), &c), 0);
    FreeOggCommentBuffer(&c);
    EXPECT_EQ(c.title, nullptr);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.comments, nullptr);

    const std::string bare = MakeOgg("bare", 44100, 1);
    ASSERT_NE(GetOggComment(bare.c_str(), &c), 0);
    EXPECT_EQ(c.title, nullptr);
    EXPECT_EQ(c.genre, nullptr);
    FreeOggCommentBuffer(&c);
}

TEST_F(OggVorbis, ProgressAndCancel)
{
    const std::string ogg = MakeOgg("cancel", 44100, 2);
    static std::vector<int> percents;
    static int stopAt;
    percents.clear();
    stopAt = 1000;
    SetOggProgressCallbackFunc([](int percent) {
        percents.push_back(percent);
        return percent >= stopAt ? 1 : 0;
    });
    const std::string done = dir.file("done.wav");
    int status = 0;
    ASSERT_NE(OggDecode(ogg.c_str(), done.c_str(), &status), 0);
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.back(), 100);

    stopAt = 40;
    const std::string stopped = dir.file("stopped.wav");
    EXPECT_EQ(OggDecode(ogg.c_str(), stopped.c_str(), &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(std::filesystem::exists(stopped));
}

TEST_F(OggVorbis, DamagedInputFailsCleanly)
{
    const std::string ogg = MakeOgg("whole", 44100, 2);
    const std::string text = dir.file("text.ogg");
    WriteAllBytes(text, std::vector<unsigned char>(3000, 'x'));
    const std::string headOnly = dir.file("head.ogg");
    Truncate(ogg, headOnly, 0.02);
    for (const std::string& bad : {text, headOnly, dir.file("missing.ogg")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(IsOggVorbis(bad.c_str(), nullptr), 0);
        const std::string target = dir.file("bad.wav");
        int status = 0;
        EXPECT_EQ(OggDecode(bad.c_str(), target.c_str(), &status), 0);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(std::filesystem::exists(target));
        OggVorbisComment c{};
        EXPECT_EQ(GetOggComment(bad.c_str(), &c), 0);
    }
    // A cut-off file ends where vorbisfile finds its last whole page: either
    // some audio or a clean failure, never more than the whole.
    const std::string cut = dir.file("cut.ogg");
    Truncate(ogg, cut, 0.5);
    const std::string target = dir.file("cut.wav");
    int status = 0;
    if (OggDecode(cut.c_str(), target.c_str(), &status))
        EXPECT_LT(ReadWave(target).data.size(), 44100u * 2 * 4);
    else
        EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
