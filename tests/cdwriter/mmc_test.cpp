// The MMC commands byte by byte, and the table of contents they fill.
#include "CueCompiler.h"
#include "CueSheet.h"
#include "DriveAnswers.h"
#include "EmulatedDrive.h"
#include "MmcReader.h"
#include "MmcWriter.h"
#include "ScriptedDevice.h"
#include "SptiDriver.h"
#include "TableOfContents.h"

#include <gtest/gtest.h>

namespace {

using namespace vxcdr;
using cdtest::ScriptedAnswer;

std::vector<std::uint8_t> FullToc(const std::vector<std::vector<std::uint8_t>>& descriptors) {
    std::vector<std::uint8_t> answer{0, 0, 1, 1};
    for (const auto& d : descriptors)
        answer.insert(answer.end(), d.begin(), d.end());
    const std::size_t length = answer.size() - 2;
    answer[0] = static_cast<std::uint8_t>(length >> 8);
    answer[1] = static_cast<std::uint8_t>(length);
    return answer;
}

std::vector<std::uint8_t> Descriptor(int session, int control, int point, int m, int s, int f) {
    return {static_cast<std::uint8_t>(session), static_cast<std::uint8_t>(0x10 | control), 0,
            static_cast<std::uint8_t>(point), 0, 0, 0, 0, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(s),
            static_cast<std::uint8_t>(f)};
}

TEST(FullToc, ADataTrackEnds150FramesBeforeTheAudioThatFollows) {
    const auto answer = FullToc({Descriptor(1, 4, 0xA0, 1, 0, 0), Descriptor(1, 4, 0xA1, 3, 0, 0),
                                 Descriptor(1, 4, 0xA2, 30, 0, 0), Descriptor(1, 4, 1, 0, 2, 0),
                                 Descriptor(1, 2, 2, 10, 0, 0), Descriptor(1, 1, 3, 20, 0, 0)});
    TableOfContents toc;
    ASSERT_TRUE(toc.ParseFullToc(answer.data(), answer.size()));
    ASSERT_EQ(toc.trackCount, 3);
    EXPECT_EQ(toc.tracks[0].type, 1);
    EXPECT_EQ(toc.tracks[0].copy, 2);
    EXPECT_EQ(toc.tracks[0].end.Frames(), 10 * 4500 - 150);
    EXPECT_EQ(toc.tracks[1].type, 0);
    EXPECT_EQ(toc.tracks[1].copy, 1);
    EXPECT_EQ(toc.tracks[1].emphasis, 0);
    EXPECT_EQ(toc.tracks[1].end.Frames(), 20 * 4500);
    EXPECT_EQ(toc.tracks[2].emphasis, 1);
    EXPECT_EQ(toc.tracks[2].end.Frames(), 30 * 4500);
    EXPECT_EQ(toc.tracks[3].number, 3);
    EXPECT_EQ(toc.tracks[3].start.Frames(), 30 * 4500);
    EXPECT_EQ(toc.tracks[3].end.Frames(), 30 * 4500);
}

TEST(FullToc, TheLastTrackOfASessionEndsAtItsLeadOut) {
    const auto answer = FullToc({Descriptor(1, 0, 0xA2, 5, 0, 0), Descriptor(1, 0, 1, 0, 2, 0),
                                 Descriptor(1, 0, 2, 2, 0, 0), Descriptor(2, 4, 0xA2, 20, 0, 0),
                                 Descriptor(2, 4, 3, 8, 0, 0), Descriptor(1, 0, 0xB0, 7, 0, 0)});
    TableOfContents toc;
    ASSERT_TRUE(toc.ParseFullToc(answer.data(), answer.size()));
    ASSERT_EQ(toc.trackCount, 3);
    EXPECT_EQ(toc.tracks[1].end.Frames(), 5 * 4500);
    EXPECT_EQ(toc.tracks[2].session, 2);
    EXPECT_EQ(toc.tracks[2].end.Frames(), 20 * 4500);
}

TEST(FullToc, OnlyTheReturnedBytesCount) {
    auto answer = FullToc({Descriptor(1, 0, 0xA2, 5, 0, 0), Descriptor(1, 0, 1, 0, 2, 0), Descriptor(1, 0, 2, 2, 0, 0)});
    answer[0] = 0x11; // a length far beyond the answer
    TableOfContents toc;
    ASSERT_TRUE(toc.ParseFullToc(answer.data(), answer.size() - 11));
    EXPECT_EQ(toc.trackCount, 1); // the cut-off descriptor is not read
    EXPECT_FALSE(toc.ParseFullToc(answer.data(), 3));
    const auto empty = FullToc({Descriptor(1, 0, 0xA2, 5, 0, 0)});
    EXPECT_FALSE(toc.ParseFullToc(empty.data(), empty.size()));
}

TEST(DriveAnswers, SenseFieldsExistOnlyWithinTheirLength) {
    const std::uint8_t fixed[18] = {0x70, 0, 0x63, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x11, 0x05};
    SenseFields sense = ReadSense(fixed, 18);
    EXPECT_EQ(sense.key, 3);
    EXPECT_EQ(sense.asc, 0x11);
    EXPECT_EQ(sense.ascq, 5);
    const std::uint8_t shortLength[18] = {0x70, 0, 0x02, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0x3A, 0x01};
    sense = ReadSense(shortLength, 18);
    EXPECT_EQ(sense.key, 2);
    EXPECT_EQ(sense.asc, 0);
    const std::uint8_t descriptor[8] = {0x72, 0x06, 0x28, 0x00};
    sense = ReadSense(descriptor, 8);
    EXPECT_EQ(sense.key, 6);
    EXPECT_EQ(sense.asc, 0x28);
    EXPECT_EQ(ReadSense(fixed, 2).key, 0);
}

TEST(DriveAnswers, CdTextAndDiscInformationAreCheckedAgainstTheirLengths) {
    std::vector<std::uint8_t> answer(4 + 3 * 18, 0);
    answer[1] = 2 + 3 * 18;
    EXPECT_EQ(CdTextPackBytes(answer.data(), static_cast<int>(answer.size())), 54);
    EXPECT_EQ(CdTextPackBytes(answer.data(), 4 + 40), 36); // whole packs of what came
    answer[1] = 1;
    EXPECT_EQ(CdTextPackBytes(answer.data(), static_cast<int>(answer.size())), 0);
    std::uint8_t info[34] = {0, 32, 0x00};
    info[17] = 97;
    info[18] = 26;
    info[19] = 66;
    int start = -1;
    EXPECT_TRUE(ReadBlankDisc(info, 34, start));
    EXPECT_EQ(start, 97 * 4500 + 26 * 75 + 66);
    EXPECT_FALSE(ReadBlankDisc(info, 19, start));
    info[2] = 0x01; // appendable
    EXPECT_FALSE(ReadBlankDisc(info, 34, start));
    EXPECT_EQ(start, 0);
}

class MmcCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        scsi::SetDeviceSource(source);
        driver.EnumerateDrives();
    }
    void TearDown() override { scsi::SetDeviceSource(nullptr); }
    const cdtest::SentCommand& Last() { return source->device.sent_.back(); }

    std::shared_ptr<cdtest::ScriptedSource> source = std::make_shared<cdtest::ScriptedSource>();
    CSptiDriver driver;
};

TEST_F(MmcCommandTest, SpeedFactorsBecomeKilobytesASecond) {
    EXPECT_EQ(SpeedValue(1), 176);
    EXPECT_EQ(SpeedValue(4), 705);
    EXPECT_EQ(SpeedValue(8), 1411);
    EXPECT_EQ(SpeedValue(52), 9172);
    CMMCReader reader(driver);
    reader.SetCdSpeed(255, 255);
    EXPECT_EQ(Last().cdb, (std::vector<std::uint8_t>{0xBB, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
    reader.SetCdSpeed(8, 1);
    EXPECT_EQ(Last().cdb[2] << 8 | Last().cdb[3], 1411);
    EXPECT_EQ(Last().cdb[4] << 8 | Last().cdb[5], 176);
}

TEST_F(MmcCommandTest, TheElevenReadVariants) {
    CMMCReader reader(driver);
    std::uint8_t sector[2352];
    const int frame = 2 * 4500 + 150; // LBA 9000 = 0x2328, MSF 02:02:00
    const std::vector<std::vector<std::uint8_t>> expected = {
        {0xD8, 0, 0, 0x00, 0x23, 0x28, 0, 0, 0, 1, 0, 0},
        {0xBE, 0x04, 0, 0, 0x23, 0x28, 0, 0, 1, 0x10, 0, 0},
        {0xB9, 0x04, 0, 2, 2, 0, 2, 2, 1, 0x10, 0, 0},
        {0xBE, 0x00, 0, 0, 0x23, 0x28, 0, 0, 1, 0x10, 0, 0},
        {0xB9, 0x00, 0, 2, 2, 0, 2, 2, 1, 0x10, 0, 0},
        {0xBE, 0x00, 0, 0, 0x23, 0x28, 0, 0, 1, 0xF8, 0, 0},
        {0xB9, 0x00, 0, 2, 2, 0, 2, 2, 1, 0xF8, 0, 0},
        {0x28, 0, 0, 0, 0x23, 0x28, 0, 0, 1, 0, 0, 0},
        {0xD4, 0, 0, 0x00, 0x23, 0x28, 0, 0, 1, 0},
        {0xD4, 0, 0, 0x00, 0x23, 0x28, 0, 0, 0, 1},
        {0xD5, 0, 0, 0x00, 0x23, 0x28, 0, 0, 0, 1},
    };
    for (int variant = 0; variant < kReadVariantCount; ++variant) {
        EXPECT_EQ(reader.ReadCddaSector(variant, frame, sector), 1);
        EXPECT_EQ(Last().cdb, expected[static_cast<std::size_t>(variant)]) << ReadVariantName(variant);
        EXPECT_EQ(Last().header.dataTransferLength, 2352u);
        EXPECT_EQ(Last().header.dataIn, scsi::kTransferIn);
    }
    const std::size_t sent = source->device.sent_.size();
    EXPECT_EQ(reader.ReadCddaSector(11, frame, sector), 0);
    EXPECT_EQ(source->device.sent_.size(), sent);
    EXPECT_STREQ(ReadVariantName(6), "MMC MSF(RAW)");
}

TEST_F(MmcCommandTest, WriterCommandsAndTheCueSheetInBinary) {
    CMMCWriter writer(driver);
    writer.StartStopUnit(2);
    EXPECT_EQ(Last().cdb, (std::vector<std::uint8_t>{0x1B, 0, 0, 0, 2, 0}));
    writer.PreventRemoval(true);
    EXPECT_EQ(Last().cdb, (std::vector<std::uint8_t>{0x1E, 0, 0, 0, 1, 0}));
    writer.PerformPowerCalibration();
    EXPECT_EQ(Last().cdb[0], 0x54);
    EXPECT_EQ(Last().cdb[1], 0x01);
    writer.ReadTrackInformation();
    EXPECT_EQ(Last().cdb, (std::vector<std::uint8_t>{0x52, 1, 0, 0, 0, 0xFF, 0, 0, 28, 0}));
    EXPECT_EQ(writer.WriteBlocks(nullptr, 0, 0), 1);
    EXPECT_EQ(Last().cdb[0], 0x52); // nothing sent for no blocks

    CueCompiler compiler;
    ASSERT_TRUE(compiler.Parse("TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 12 AUDIO\n", 0) == false);
    ASSERT_TRUE(compiler.Parse("TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:40:00\n"
                               "INDEX 01 00:42:00\n",
                               7650ull * 2352));
    writer.SendCueSheet(BuildCueSheet(compiler, 97 * 4500 + 26 * 75 + 66));
    EXPECT_EQ(Last().cdb, (std::vector<std::uint8_t>{0x5D, 0, 0, 0, 0, 0, 0, 0, 48, 0}));
    EXPECT_EQ(Last().dataOut, (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0,          //
                                                         0x01, 0x01, 0x00, 0x00, 0, 0, 0, 0,          //
                                                         0x01, 0x01, 0x01, 0x00, 0, 0, 2, 0,          //
                                                         0x01, 0x02, 0x00, 0x00, 0, 0, 42, 0,         //
                                                         0x01, 0x02, 0x01, 0x00, 0, 0, 44, 0,         //
                                                         0x01, 0xAA, 0x01, 0x01, 0, 1, 44, 0}));
}

TEST_F(MmcCommandTest, TestUnitReadyTellsNotReadyFromFailure) {
    CMMCWriter writer(driver);
    EXPECT_EQ(writer.TestUnitReady(), 0);
    ScriptedAnswer notReady;
    notReady.status = scsi::kStatusCheckCondition;
    notReady.sense = {0x70, 0, 0x02, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x04, 0x01};
    source->device.answers_[0x00] = notReady;
    EXPECT_EQ(writer.TestUnitReady(), 2);
    notReady.sense[2] = 0x04;
    source->device.answers_[0x00] = notReady;
    EXPECT_EQ(writer.TestUnitReady(), 1);
    EXPECT_EQ(writer.LastSenseKey(), 4);
}

TEST_F(MmcCommandTest, ResetReadModeAddsABlockDescriptorWhenThereIsNone) {
    ScriptedAnswer page;
    page.data = {0, 18, 0, 0, 0, 0, 0, 0, 0x01, 0x0A, 0x20, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    source->device.answers_[0x5A] = page;
    CMMCReader reader(driver);
    EXPECT_EQ(reader.ResetReadMode(), 1);
    const auto& list = Last().dataOut;
    EXPECT_EQ(Last().cdb[0], 0x55);
    ASSERT_EQ(list.size(), 16u + 12);
    EXPECT_EQ(list[7], 8);
    EXPECT_EQ(list[13] << 16 | list[14] << 8 | list[15], 0x800);
    EXPECT_EQ(list[16], 0x01);
    EXPECT_EQ(list[18], 0x00); // recovery flags cleared
    EXPECT_EQ(list[19], 5);
}

TEST(MmcWriterOnEmulatedDrive, WriteParametersFollowTheModeAndTheLimits) {
    cdtest::EmulatedDrives drives;
    CSptiDriver driver;
    driver.EnumerateDrives();
    CMMCWriter writer(driver);
    ASSERT_EQ(writer.SetWriteParameters(kRaw16, true, true, 40), 1);
    EXPECT_EQ(writer.SectorsPerWrite(), 27);
    EXPECT_EQ(writer.BlockSize(), 2368);
    EXPECT_EQ(drives.Drive().WriteType(), 3);
    EXPECT_EQ(drives.Drive().DataBlockType(), 1);
    EXPECT_TRUE(drives.Drive().TestWrite());
    EXPECT_TRUE(drives.Drive().Bufe());
    EXPECT_EQ(writer.SetWriteParameters(7, false, false, 10), 0);
    EXPECT_EQ(writer.GetBufferSizeKB(), 2048);
    EXPECT_EQ(writer.IsCdRecorder(), 1);
    EXPECT_EQ(writer.ReadBlankDiscInfo(), 1);
    EXPECT_EQ(writer.LeadInStart(), 97 * 4500 + 26 * 75 + 66);
    EXPECT_EQ(writer.LeadInLength(), 450000 - writer.LeadInStart());
    drives.Drive().LoadAudioDisc({std::vector<std::uint8_t>(2352)});
    EXPECT_EQ(writer.ReadBlankDiscInfo(), 0);
    EXPECT_EQ(writer.LeadInStart(), 0);
    EXPECT_EQ(writer.LeadInLength(), 0);
}

} // namespace
