// Rips from the emulated drive: recorded audio discs, a disc burnt by the
// library itself, data tracks and unreadable sectors.
#include "EmulatedDrive.h"
#include "LogWindow.h"
#include "MessageTable.h"
#include "TempDir.h"
#include "WaveFiles.h"
#include "vxcdr/VxCDR.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using cdtest::CallbackLog;
using cdtest::EmulatedDrives;

std::string Soxi(const std::string& option, const std::string& path) {
    const std::string command = "soxi " + option + " '" + path + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "";
    char line[256] = {};
    const char* got = std::fgets(line, sizeof line, pipe);
    pclose(pipe);
    std::string text = got != nullptr ? got : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> samples, int extraFrames = 0) {
    samples.resize((samples.size() + 2351) / 2352 * 2352 + static_cast<std::size_t>(extraFrames) * 2352, 0);
    return samples;
}

std::vector<std::uint8_t> WavData(const std::string& path) {
    std::vector<std::uint8_t> bytes = cdtest::ReadFile(path);
    return bytes.size() < 44 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end());
}

class RipTest : public ::testing::Test {
protected:
    void SetUp() override { vxcdr::LoadMessageTable(false); }

    void Start(CVxCDR& cdr, const std::string& settings = "") {
        std::ofstream(ini) << "[CDRSettings]\n" << settings;
        cdr.SetPrivateProfile_FilePath(ini.c_str(), 0);
        ASSERT_EQ(cdr.Initialize(), 1);
        record = VxCDR_CBFuncParam{};
        record.userData = &log;
        cdr.SetProgressUpdateCBFunc(cdtest::RecordingCallback, &record);
    }

    // Three recorded tracks with 2-second gaps; each ripped track runs to the next one's start.
    std::vector<std::vector<std::uint8_t>> LoadThreeTracks(scsiemu::EmulatedRecorder& drive) {
        std::vector<std::vector<std::uint8_t>> tracks = {cdtest::TrackSamples(0, 100 * 2352 + 8),
                                                         cdtest::TrackSamples(1, 60 * 2352),
                                                         cdtest::TrackSamples(2, 30 * 2352)};
        drive.LoadAudioDisc(tracks);
        return tracks;
    }

    TempDir dir;
    std::string ini = dir.path() + "/settings.ini";
    VxCDR_CBFuncParam record{};
    CallbackLog log;
};

TEST_F(RipTest, SelectedUnnamedTracksBecomeNumberedWavFilesSampleForSample) {
    EmulatedDrives drives;
    const auto tracks = LoadThreeTracks(drives.Drive());
    CVxCDR cdr;
    Start(cdr);
    ASSERT_EQ(cdr.ReadAudioDiscTable(1), 1);
    ASSERT_EQ(cdr.TrackList().GetItemCount(), 3);
    CVxCDR_AudioTrack item;
    cdr.TrackList().GetItem(1, &item);
    unsigned char m, s, f;
    item.GetTrackLength(m, s, f);
    EXPECT_EQ(m * 4500 + s * 75 + f, 60 + 150); // to the next track's start
    EXPECT_STREQ(item.AudioFilePath(), "Track 02");
    cdr.SelectReadTrack(0, 1);
    cdr.SelectReadTrack(2, 1);
    int cancelled = -1;
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/Take.wav").c_str(), &cancelled), 1) << cdr.GetLastErrorLog();
    EXPECT_EQ(cancelled, -1);

    const std::string first = dir.path() + "/Take_01.wav", third = dir.path() + "/Take_03.wav";
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Take_02.wav"));
    EXPECT_EQ(WavData(first), Padded(tracks[0], 150));
    EXPECT_EQ(WavData(third), Padded(tracks[2]));
    EXPECT_EQ(Soxi("-r", first), "44100");
    EXPECT_EQ(Soxi("-c", first), "2");
    EXPECT_EQ(Soxi("-b", first), "16");
    EXPECT_EQ(Soxi("-s", third), std::to_string(30 * 588));

    // Progress: the speed notice, 0..100 per track, then 100 and the closing text.
    EXPECT_EQ(std::string(record.speedText), "Max");
    EXPECT_EQ(log.percents.back(), -1);
    EXPECT_EQ(log.messages.back(), "CD ripping is completed.");
    EXPECT_EQ(record.trackOrdinal, -1);
    EXPECT_EQ(std::count(log.percents.begin(), log.percents.end(), 100), 3);
    // Inside the tracks the record names the track and the number of tracks.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 2}, {-1, -1}};
    std::vector<std::pair<int, int>> seen;
    for (const auto& fields : log.trackFields)
        if (seen.empty() || seen.back() != fields)
            seen.push_back(fields);
    EXPECT_EQ(seen, expected);
}

TEST_F(RipTest, OutputNamesFollowThePrefixAndTheTrackNames) {
    struct Case {
        std::vector<int> selected;
        std::vector<std::string> names;
        std::string prefix;
        std::vector<std::string> files;
    } cases[] = {
        {{0}, {}, "Take", {"Take.wav"}},
        {{1, 2}, {}, "", {"Track_02.wav", "Track_03.wav"}},
        {{0, 1, 2}, {"..", "a/b", "Title. "}, "ignored", {"__.wav", "a_b.wav", "Title__.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EmulatedDrives drives;
        LoadThreeTracks(drives.Drive());
        TempDir out;
        CVxCDR cdr;
        Start(cdr);
        ASSERT_EQ(cdr.ReadAudioDiscTable(1), 1);
        for (int index : c.selected)
            cdr.SelectReadTrack(index, 1);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            cdr.SetReadTrackName(c.selected[i], c.names[i].c_str());
        ASSERT_EQ(cdr.StartCDRipping((out.path() + "/" + c.prefix).c_str(), nullptr), 1);
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(out.path()))
            count += entry.is_regular_file();
        EXPECT_EQ(count, c.files.size());
        for (const auto& file : c.files)
            EXPECT_TRUE(std::filesystem::exists(out.path() + "/" + file)) << file;
    }
}

TEST_F(RipTest, ADiscBurntByTheLibraryRipsBackToItsSamples) {
    EmulatedDrives drives;
    std::vector<std::vector<std::uint8_t>> samples;
    {
        CVxCDR writer;
        Start(writer, "EjectTrayAfterBurn=0\n");
        for (int t = 0; t < 3; ++t) {
            samples.push_back(cdtest::TrackSamples(t, static_cast<std::size_t>(40 + 10 * t) * 2352 + 4 * t));
            const std::string path = dir.path() + "/in" + std::to_string(t) + ".wav";
            cdtest::WriteFile(path, cdtest::WaveBytes(samples.back()));
            writer.TrackList().AddItem(path.c_str(), t == 2 ? 0 : 1000);
        }
        ASSERT_EQ(writer.StartBurn(nullptr), 1) << writer.GetLastErrorLog();
    }
    CVxCDR cdr;
    Start(cdr);
    ASSERT_EQ(cdr.ReadAudioDiscTable(1), 1);
    ASSERT_EQ(cdr.TrackList().GetItemCount(), 3);
    for (int t = 0; t < 3; ++t)
        cdr.SelectReadTrack(t, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/out/Rip").c_str(), nullptr), 0); // no such folder
    std::filesystem::create_directory(dir.path() + "/out");
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/out/Rip").c_str(), nullptr), 1);
    EXPECT_EQ(WavData(dir.path() + "/out/Rip_01.wav"), Padded(samples[0], 75));
    EXPECT_EQ(WavData(dir.path() + "/out/Rip_02.wav"), Padded(samples[1]));
    EXPECT_EQ(WavData(dir.path() + "/out/Rip_03.wav"), Padded(samples[2]));
}

TEST_F(RipTest, ADataTrackIsCopiedAsRawSectors) {
    EmulatedDrives drives;
    scsiemu::EmulatedRecorder& drive = drives.Drive();
    drive.LoadDisc({{1, 4, 150, 1}, {2, 0, 150 + 40 + 150, 1}}, 150 + 40 + 150 + 20);
    for (int f = 150; f < 190; ++f)
        drive.SetFrame(f, cdtest::TrackSamples(f, 2352));
    CVxCDR cdr;
    Start(cdr);
    ASSERT_EQ(cdr.ReadAudioDiscTable(0), 1);
    cdr.SelectReadTrack(0, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/Copy").c_str(), nullptr), 1) << cdr.GetLastErrorLog();
    const auto image = cdtest::ReadFile(dir.path() + "/Copy01.iso");
    ASSERT_EQ(image.size(), 40u * 2352); // ends 150 frames before the audio track
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 2352, cdtest::TrackSamples(150, 2352).begin()));
}

TEST_F(RipTest, UnreadableSectorsFailTheTrackOrAreReplaced) {
    EmulatedDrives drives;
    const auto tracks = LoadThreeTracks(drives.Drive());
    drives.Drive().MakeUnreadable(150 + 10);
    {
        CVxCDR cdr;
        Start(cdr);
        cdr.ReadAudioDiscTable(0);
        cdr.SelectReadTrack(0, 1);
        cdr.SelectReadTrack(1, 1);
        // The rip fails: the next track is still ripped, the failed one
        // leaves its name free and what was read before the error is kept
        // under a name that says so.
        int cancelled = -1;
        EXPECT_EQ(cdr.StartCDRipping((dir.path() + "/Strict").c_str(), &cancelled), 0);
        EXPECT_EQ(cancelled, 0);
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Strict_01.wav"));
        const std::string kept = dir.path() + "/Strict_01 (incomplete).wav";
        EXPECT_EQ(WavData(kept).size(), 10u * 2352);
        EXPECT_EQ(Soxi("-s", kept), std::to_string(10 * 588));
        EXPECT_EQ(WavData(dir.path() + "/Strict_02.wav"), Padded(tracks[1], 150));
        const std::string told = "Track 1 could not be read at 00:00.10 into the track (sector 160). "
                                 "The part read was kept as " + kept;
        EXPECT_EQ(std::string(cdr.GetLastErrorLog()), told);
        EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), told), log.messages.end());
        EXPECT_EQ(std::find(log.messages.begin(), log.messages.end(), "CD ripping is completed."), log.messages.end());
    }
    CVxCDR cdr;
    Start(cdr, "IgnoreError=1\nSwapAudioChannel=1\n");
    cdr.ReadAudioDiscTable(0);
    cdr.SelectReadTrack(0, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/Lenient").c_str(), nullptr), 1);
    std::vector<std::uint8_t> expected = Padded(tracks[0], 150);
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        std::swap(expected[i], expected[i + 2]);
        std::swap(expected[i + 1], expected[i + 3]);
    }
    std::fill(expected.begin() + 10 * 2352, expected.begin() + 11 * 2352, 0);
    EXPECT_EQ(WavData(dir.path() + "/Lenient.wav"), expected);
    EXPECT_STREQ(cdr.GetLastWarningLog(), "00:02.10(   160) Ignore read errors");
}

TEST_F(RipTest, ALongErrorAreaIsSkippedAndFilled) {
    EmulatedDrives drives;
    std::vector<std::vector<std::uint8_t>> tracks = {cdtest::TrackSamples(0, 1000 * 2352)};
    drives.Drive().LoadAudioDisc(tracks);
    for (int f = 150 + 100; f < 150 + 420; ++f)
        drives.Drive().MakeUnreadable(f);
    CVxCDR cdr;
    Start(cdr, "IgnoreError=1\nFastErrorSkip=1\n");
    cdr.ReadAudioDiscTable(0);
    cdr.SelectReadTrack(0, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/Skip").c_str(), nullptr), 1);
    std::vector<std::uint8_t> expected = tracks[0];
    std::fill(expected.begin() + 100 * 2352, expected.begin() + 420 * 2352, 0);
    EXPECT_EQ(WavData(dir.path() + "/Skip.wav"), expected);
    EXPECT_STREQ(cdr.GetLastWarningLog(), " Reading of the burst error.:00:03.31(256)");
    // Far fewer reads than frames: the area was probed, not read frame by frame.
    int reads = 0;
    for (const auto& cdb : drives.Drive().Commands())
        reads += cdb[0] == 0xBE;
    EXPECT_LT(reads, 1000 + 100);
}

TEST_F(RipTest, AnErrorAreaReachingTheTrackEndIsSkippedToTheEndOnly) {
    EmulatedDrives drives;
    std::vector<std::vector<std::uint8_t>> tracks = {cdtest::TrackSamples(0, 1000 * 2352),
                                                     cdtest::TrackSamples(1, 600 * 2352)};
    drives.Drive().LoadAudioDisc(tracks);
    // The first track runs to the second one's start, its pause of 150 frames
    // included; it is unreadable from frame 700 on, into the second track's first 50.
    for (int f = 150 + 700; f < 150 + 1150 + 50; ++f)
        drives.Drive().MakeUnreadable(f);
    CVxCDR cdr;
    Start(cdr, "IgnoreError=1\nFastErrorSkip=1\n");
    cdr.ReadAudioDiscTable(0);
    cdr.SelectReadTrack(0, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/End").c_str(), nullptr), 1);
    std::vector<std::uint8_t> expected = Padded(tracks[0], 150);
    std::fill(expected.begin() + 700 * 2352, expected.end(), 0);
    const auto got = WavData(dir.path() + "/End.wav");
    ASSERT_EQ(got.size(), expected.size());
    const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
    EXPECT_EQ((diff.first - got.begin()) / 2352, static_cast<std::ptrdiff_t>(got.size() / 2352))
        << "first frame that differs";
}

TEST_F(RipTest, DetectionFindsAVariantTheDriveAnswers) {
    EmulatedDrives drives;
    const auto tracks = LoadThreeTracks(drives.Drive());
    drives.Drive().RefuseReadOpcode(0xBE);
    CVxCDR cdr;
    Start(cdr);
    cdr.ReadAudioDiscTable(0);
    cdr.SelectReadTrack(1, 1);
    ASSERT_EQ(cdr.StartCDRipping((dir.path() + "/Msf").c_str(), nullptr), 1);
    EXPECT_EQ(WavData(dir.path() + "/Msf.wav"), Padded(tracks[1], 150));
    bool usedMsf = false;
    for (const auto& cdb : drives.Drive().Commands())
        usedMsf = usedMsf || (cdb[0] == 0xB9 && cdb[1] == 0x04);
    EXPECT_TRUE(usedMsf);
}

TEST_F(RipTest, AStoppedRipLeavesAValidWavHeader) {
    EmulatedDrives drives;
    LoadThreeTracks(drives.Drive());
    CVxCDR cdr;
    Start(cdr);
    cdr.ReadAudioDiscTable(0);
    cdr.SelectReadTrack(0, 1);
    cdr.SelectReadTrack(1, 1);
    log.stopAtPercent = 50;
    int cancelled = 0;
    EXPECT_EQ(cdr.StartCDRipping((dir.path() + "/Stop").c_str(), &cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    const auto data = WavData(dir.path() + "/Stop_01.wav");
    EXPECT_GT(data.size(), 0u);
    EXPECT_EQ(Soxi("-s", dir.path() + "/Stop_01.wav"), std::to_string(data.size() / 4));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Stop_02.wav"));
}

} // namespace
