#include "CueCompiler.h"
#include "CueSheet.h"
#include "CueText.h"
#include "MessageTable.h"
#include "TempDir.h"
#include "WaveFiles.h"
#include "vxcdr/AudioTrackList.h"

#include <gtest/gtest.h>

namespace {

using namespace vxcdr;

class CueTextTest : public ::testing::Test {
protected:
    void SetUp() override { LoadMessageTable(false); }
    std::string Wav(const std::string& name, std::size_t bytes, int channels = 2, std::uint32_t rate = 44100) {
        const std::string path = dir.path() + "/" + name;
        cdtest::WriteFile(path, cdtest::WaveBytes(cdtest::TrackSamples(1, bytes), channels, rate));
        return path;
    }
    TempDir dir;
};

TEST_F(CueTextTest, TwoTracksWithAPreGapGiveTheFiveLinesAndTheProgramLength) {
    CVxCDR_AudioTrackList list;
    list.AddItem(Wav("a.wav", 3000 * 2352).c_str(), 0);
    list.AddItem(Wav("b.wav", 4500 * 2352).c_str(), 2000);
    std::string text;
    int frames = 0;
    ASSERT_TRUE(BuildCueText(list, text, frames));
    EXPECT_EQ(text, "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 00:40:00\n"
                    "    INDEX 01 00:42:00\n");
    EXPECT_EQ(frames, 7650);

    CueCompiler compiler;
    ASSERT_TRUE(compiler.Parse(text, 7650ull * 2352)) << compiler.ErrorText();
    const auto sheet = BuildCueSheet(compiler, 97 * 4500 + 26 * 75 + 66);
    const std::vector<CueSheetEntry> expected = {
        {0x01, 0x00, 0x00, 0x01, 0x00, 0x97, 0x26, 0x66}, {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00}, {0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00},
        {0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x44, 0x00}, {0x01, 0xAA, 0x01, 0x01, 0x00, 0x01, 0x44, 0x00}};
    EXPECT_EQ(sheet, expected);
    EXPECT_EQ(compiler.Track(1).length, 3000);
    EXPECT_EQ(compiler.Track(2).preGap, 150);
    EXPECT_EQ(compiler.Track(2).length, 4500);
}

TEST_F(CueTextTest, ExcludedItemsLeaveNoGapInTheTrackNumbers) {
    CVxCDR_AudioTrackList list;
    list.AddItem(Wav("a.wav", 2352).c_str(), 2000);
    list.AddItem(Wav("b.wav", 2352).c_str(), 2000);
    list.AddItem(Wav("c.wav", 2352).c_str(), 2000);
    list.SetItemData(1, 0);
    std::string text;
    int frames = 0;
    ASSERT_TRUE(BuildCueText(list, text, frames));
    EXPECT_NE(text.find("TRACK 02 AUDIO"), std::string::npos);
    EXPECT_EQ(text.find("TRACK 03"), std::string::npos);
    CueCompiler compiler;
    EXPECT_TRUE(compiler.Parse(text, static_cast<std::uint64_t>(frames) * 2352)) << compiler.ErrorText();
    EXPECT_EQ(compiler.TrackCount(), 2);
}

TEST_F(CueTextTest, PreGapMillisecondsRoundUpFromNineTenthsOfAFrame) {
    EXPECT_EQ(PreGapFrames(2000), 150);
    EXPECT_EQ(PreGapFrames(2), 1);
    EXPECT_EQ(PreGapFrames(1), 0);
    EXPECT_EQ(PreGapFrames(0), 0);
}

TEST_F(CueTextTest, APartialLastFrameCountsWhole) {
    CVxCDR_AudioTrackList list;
    list.AddItem(Wav("a.wav", 2352 * 2 + 4).c_str(), 0);
    std::string text;
    int frames = 0;
    ASSERT_TRUE(BuildCueText(list, text, frames));
    EXPECT_EQ(frames, 3);
}

TEST_F(CueTextTest, FilesThatAreNotCdAudioAreRefusedBeforeTheBurn) {
    const std::string notWave = dir.path() + "/text.wav";
    cdtest::WriteFile(notWave, {'h', 'e', 'l', 'l', 'o'});
    const std::string paths[] = {Wav("mono.wav", 2352, 1), Wav("rate.wav", 2352, 2, 48000), notWave,
                                 dir.path() + "/missing.wav"};
    for (const auto& path : paths) {
        CVxCDR_AudioTrackList list;
        list.AddItem(path.c_str(), 2000);
        std::string text;
        int frames = 0;
        EXPECT_FALSE(BuildCueText(list, text, frames)) << path;
    }
}

TEST_F(CueTextTest, TheCompilerRefusesBadLinesWithTheirMessage) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"TRACK 02 AUDIO\n", "Error, TRACK: TRACK 02 AUDIO"},
        {"TRACK 01 AUDIO\nTRACK 03 AUDIO\n", "Error, TRACK: TRACK 03 AUDIO"},
        {"TRACK 01 MODE3/2048\n", "This is not supported track type : TRACK 01 MODE3/2048 "},
        {"INDEX 01 00:00:00\n", "INDEX Error: INDEX 01 00:00:00"},
        {"TRACK 01 AUDIO\nINDEX 02 00:00:00\n", "Unsupported INDEX No：INDEX 02 00:00:00"},
        {"TRACK 01 AUDIO\nINDEX 01 0:0:0\n", "INDEX Error: INDEX 01 0:0:0"},
        {"FILE image.bin BINARY\n", "No file name specifed :FILE image.bin BINARY"},
        {"FILE \"image.bin BINARY\n", "file name error : FILE \"image.bin BINARY"},
        {"FILE \"image.bin\" WAVE\n", "Unsupported file :FILE \"image.bin\" WAVE"},
        {"PREGAP 00:02:00\n", "Command error : PREGAP 00:02:00"},
        {"TRACK 01 AUDIO\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n", "INDEX 01 is not exist in TRACK 01."},
        {"TRACK 01 AUDIO\nINDEX 01 00:10:00\nTRACK 02 AUDIO\nINDEX 01 00:05:00\n", "INDEX Error: TRACK 01"},
    };
    for (const Case& c : cases) {
        CueCompiler compiler;
        EXPECT_FALSE(compiler.Parse(c.text, 100 * 2352)) << c.text;
        EXPECT_EQ(compiler.ErrorText(), c.message);
    }
}

TEST_F(CueTextTest, TheCompilerReadsCaseFreeKeywordsFixedColumnsAndImageFiles) {
    CueCompiler compiler;
    ASSERT_TRUE(compiler.Parse("\r\n\t track 01 mode2/2352\r\n  index 01 00:02:00\rtrack 02 audio\n"
                               "index 00 00:04:00\nindex 01 00:06:00",
                               1000 * 2352))
        << compiler.ErrorText();
    EXPECT_EQ(compiler.TrackCount(), 2);
    EXPECT_EQ(compiler.Track(1).type, 1);
    EXPECT_EQ(compiler.DataTrackMode(), 2);
    EXPECT_EQ(compiler.Track(1).index01, 150);
    EXPECT_EQ(compiler.Track(1).length, 150);
    EXPECT_EQ(compiler.Track(2).preGap, 150);
    EXPECT_EQ(compiler.Track(2).length, 1000 - 450);

    const std::string image = dir.path() + "/disc.bin";
    cdtest::WriteFile(image, std::vector<std::uint8_t>(2352 * 20));
    ASSERT_TRUE(compiler.Parse("FILE \"" + image + "\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", 0));
    EXPECT_EQ(compiler.ImagePath(), image);
    EXPECT_EQ(compiler.Track(1).length, 20);
    EXPECT_FALSE(compiler.Parse("FILE \"" + dir.path() + "/none.bin\" BINARY\n", 0));
    EXPECT_EQ(compiler.ErrorText(), "No image file exist : " + dir.path() + "/none.bin");
}

TEST_F(CueTextTest, ADataFirstTrackMarksTheLeadInAndPreGapEntries) {
    CueCompiler compiler;
    ASSERT_TRUE(compiler.Parse("TRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", 300 * 2352));
    const auto sheet = BuildCueSheet(compiler, 97 * 4500);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0][0], 0x41);
    EXPECT_EQ(sheet[0][3], 0x14);
    EXPECT_EQ(sheet[1][0], 0x41);
    EXPECT_EQ(sheet[1][3], 0x10);
    EXPECT_EQ(sheet[2][3], 0x10);
    EXPECT_EQ(sheet[3][0], 0x01);
    EXPECT_EQ(EntryFrames(sheet[3]), 450);
}

} // namespace
