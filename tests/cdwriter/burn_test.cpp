// Burns against the emulated recorder; the disc it records is read back
// frame by frame.
#include "CdTextPacks.h"
#include "EmulatedDrive.h"
#include "TempDir.h"
#include "WaveFiles.h"
#include "vxcdr/VxCDR.h"

#include "LogWindow.h"
#include "MessageTable.h"

#include <cdio/cdtext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

using cdtest::CallbackLog;
using cdtest::EmulatedDrives;

int FromBcd(std::uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }
int BcdFrames(const std::uint8_t* p) { return FromBcd(p[0]) * 4500 + FromBcd(p[1]) * 75 + FromBcd(p[2]); }

struct TrackSpec {
    std::size_t bytes;
    unsigned short preGapMs;
    int preGapFrames;
};

// Three tracks: the first with a partial last frame, a 1 s and a 2 s pause between them.
const TrackSpec kTracks[] = {{150 * 2352 + 100, 2000, 0}, {75 * 2352, 1000, 75}, {40 * 2352, 2000, 150}};
const std::vector<std::string> kTitles = {"Album", "First Song", "Second", "The Third Title"};
const std::vector<std::string> kPerformers = {"Band", "Singer A", "Singer B", "Singer C"};

class BurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        vxcdr::LoadMessageTable(false);
        // The error log lives as long as the library: an earlier test's text must not count for this one.
        vxcdr::CLogWindow::Instance().Write(vxcdr::Log::Error, "(no error in this test yet)");
    }

    void WriteSettings(const std::string& lines) {
        std::ofstream(ini) << "[CDRSettings]\n" << lines;
    }

    std::vector<std::uint8_t> Packs() {
        cdtest::CdTextBuilder builder;
        builder.AddText(0x80, kTitles);
        builder.AddText(0x81, kPerformers);
        return builder.Build();
    }

    // Prepares the writer with three tracks and CD-Text; returns the samples of each track.
    std::vector<std::vector<std::uint8_t>> Prepare(CVxCDR& cdr, bool cdText = true) {
        EXPECT_EQ(cdr.Initialize(), 1);
        std::vector<std::vector<std::uint8_t>> samples;
        if (cdText) {
            std::vector<std::uint8_t> packs = Packs();
            cdr.SetCDTextPacket(packs.data(), static_cast<int>(packs.size()));
            std::memset(packs.data(), 0, packs.size()); // the library keeps its own copy
        }
        cdr.TrackList().Initialize();
        for (int t = 0; t < 3; ++t) {
            samples.push_back(cdtest::TrackSamples(t, kTracks[t].bytes));
            const std::string path = dir.path() + "/track" + std::to_string(t) + ".wav";
            cdtest::WriteFile(path, cdtest::WaveBytes(samples.back()));
            cdr.TrackList().AddItem(path.c_str(), kTracks[t].preGapMs);
        }
        record = VxCDR_CBFuncParam{};
        record.userData = &log;
        cdr.SetProgressUpdateCBFunc(cdtest::RecordingCallback, &record);
        return samples;
    }

    // The recorded tracks start where the pauses put them and hold exactly their samples.
    void ExpectTracksOnDisc(const scsiemu::EmulatedRecorder& drive,
                            const std::vector<std::vector<std::uint8_t>>& samples) {
        ASSERT_TRUE(drive.Finalised());
        ASSERT_EQ(drive.Tracks().size(), 3u);
        int position = 150;
        for (int t = 0; t < 3; ++t) {
            const auto& track = drive.Tracks()[static_cast<std::size_t>(t)];
            for (int f = 0; f < kTracks[t].preGapFrames; ++f) {
                const auto& frame = drive.Frames().at(position + f);
                ASSERT_TRUE(std::all_of(frame.main.begin(), frame.main.end(), [](std::uint8_t b) { return b == 0; }));
            }
            position += kTracks[t].preGapFrames;
            EXPECT_EQ(track.number, t + 1);
            EXPECT_EQ(track.start, position) << "track " << t + 1;
            const auto& data = samples[static_cast<std::size_t>(t)];
            const int frames = static_cast<int>((data.size() + 2351) / 2352);
            std::vector<std::uint8_t> read;
            for (int f = 0; f < frames; ++f) {
                const auto& main = drive.Frames().at(position + f).main;
                read.insert(read.end(), main.begin(), main.end());
            }
            ASSERT_EQ(read.size(), static_cast<std::size_t>(frames) * 2352);
            EXPECT_TRUE(std::equal(data.begin(), data.end(), read.begin())) << "track " << t + 1;
            EXPECT_TRUE(std::all_of(read.begin() + static_cast<long>(data.size()), read.end(),
                                    [](std::uint8_t b) { return b == 0; }));
            position += frames;
        }
        EXPECT_EQ(drive.LeadOut(), position);
    }

    // Every program frame carries a good Q with its track, index and absolute time.
    void ExpectProgramQ(const scsiemu::EmulatedRecorder& drive) {
        int gapStart = 0;
        for (int t = 0; t < 3; ++t) {
            const int indexOne = gapStart + (t == 0 ? 150 : kTracks[t].preGapFrames);
            const int end = indexOne + static_cast<int>((kTracks[t].bytes + 2351) / 2352);
            for (int f = gapStart; f < end; ++f) {
                const auto& frame = drive.Frames().at(f);
                ASSERT_TRUE(frame.hasQ && frame.qCrcGood) << f;
                ASSERT_EQ(FromBcd(frame.q[1]), t + 1) << f;
                ASSERT_EQ(frame.q[2], f < indexOne ? 0 : 1) << f;
                ASSERT_EQ(BcdFrames(frame.q.data() + 7), f) << f;
            }
            gapStart = end;
        }
        const auto& leadOut = drive.Frames().at(gapStart);
        EXPECT_EQ(leadOut.q[1], 0xAA);
        EXPECT_TRUE(leadOut.qCrcGood);
        EXPECT_EQ(drive.Frames().rbegin()->first, gapStart + 6750 - 1);
    }

    void ExpectProgress() {
        ASSERT_FALSE(log.percents.empty());
        EXPECT_EQ(log.percents.front(), 0);
        int last = 0;
        for (int p : log.percents)
            if (p >= 0) {
                EXPECT_GE(p, last);
                EXPECT_LE(p, 100);
                last = p;
            }
        EXPECT_EQ(last, 100);
        EXPECT_EQ(log.percents.back(), -1);
        EXPECT_EQ(log.messages.back(), "CD burning is completed.");
    }

    TempDir dir;
    std::string ini = dir.path() + "/settings.ini";
    VxCDR_CBFuncParam record{};
    CallbackLog log;
};

const char* CLogWindowText() { return vxcdr::CLogWindow::Instance().Text(vxcdr::Log::Info); }

std::string CdTextField(const std::vector<std::uint8_t>& packs, cdtext_field_t field, int track) {
    cdtext_t* text = cdtext_init();
    std::vector<std::uint8_t> copy = packs;
    const int failed = cdtext_data_init(text, copy.data(), copy.size());
    const char* value = failed == 0 ? cdtext_get_const(text, field, static_cast<track_t>(track)) : nullptr;
    std::string result = value != nullptr ? value : "";
    cdtext_destroy(text);
    return result;
}

std::string RunCommand(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "";
    std::string output;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string CueTime(int frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60, frames % 75);
    return text;
}

// The burnt disc as an image and a cue sheet whose CDTEXTFILE holds the CD-Text
// packs the recorder found in its lead-in, as cd-info reports it.
std::string CdInfoReport(const scsiemu::EmulatedRecorder& drive, const std::string& folder) {
    const std::string image = folder + "/disc.bin", cue = folder + "/disc.cue", text = folder + "/disc.cdt";
    std::vector<std::uint8_t> bytes;
    for (int f = 150; f < drive.LeadOut(); ++f)
        bytes.insert(bytes.end(), drive.Frames().at(f).main.begin(), drive.Frames().at(f).main.end());
    cdtest::WriteFile(image, bytes);
    cdtest::WriteFile(text, drive.CdTextPacks());
    std::ofstream out(cue);
    if (!drive.CdTextPacks().empty())
        out << "CDTEXTFILE \"disc.cdt\"\n";
    out << "FILE \"disc.bin\" BINARY\n";
    int previousEnd = 150;
    for (const auto& track : drive.Tracks()) {
        out << "  TRACK " << (track.number < 10 ? "0" : "") << track.number << " AUDIO\n";
        if (track.start > previousEnd)
            out << "    INDEX 00 " << CueTime(previousEnd - 150) << "\n";
        out << "    INDEX 01 " << CueTime(track.start - 150) << "\n";
        previousEnd = track.start + static_cast<int>((kTracks[track.number - 1].bytes + 2351) / 2352);
    }
    out.close();
    return RunCommand("cd-info --no-header --no-device-info --cue-file '" + cue + "' 2>&1");
}

void ExpectCdInfoTexts(const std::string& report) {
    EXPECT_NE(report.find("TITLE: " + kTitles[0]), std::string::npos) << report;
    EXPECT_NE(report.find("PERFORMER: " + kPerformers[0]), std::string::npos) << report;
    for (std::size_t t = 1; t < kTitles.size(); ++t) {
        EXPECT_NE(report.find("TITLE: " + kTitles[t]), std::string::npos) << kTitles[t] << "\n" << report;
        EXPECT_NE(report.find("PERFORMER: " + kPerformers[t]), std::string::npos) << report;
    }
}

TEST_F(BurnTest, PackedRaw96WritesTracksPreGapsQAndCdTextThatLibcdioReads) {
    EmulatedDrives drives;
    WriteSettings("WriteCommandAutoDetect=1\nEjectTrayAfterBurn=0\n");
    CVxCDR cdr(ini.c_str());
    const auto samples = Prepare(cdr);
    cdr.SetWriteSetting_Speed(16);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
    scsiemu::EmulatedRecorder& drive = drives.Drive();
    EXPECT_EQ(drive.WriteSpeed(), 16 * 1764 / 10);
    EXPECT_EQ(drive.ReadSpeed(), 0xFFFF);
    EXPECT_EQ(drive.WriteType(), 3);
    EXPECT_EQ(drive.DataBlockType(), 2); // CD-Text present: packed P-W first
    EXPECT_TRUE(drive.Bufe());
    ExpectTracksOnDisc(drive, samples);
    ExpectProgramQ(drive);
    ExpectProgress();
    EXPECT_STREQ(vxcdr::CLogWindow::Instance().Text(vxcdr::Log::Status), "CD burning is completed.");
    EXPECT_STREQ(vxcdr::CLogWindow::Instance().Text(vxcdr::Log::Info), "While writing the end of the session area.");
    EXPECT_FALSE(drive.MediumLocked());

    // The lead-in's Q repeats the table, and its R-W carries the packs.
    const std::vector<std::uint8_t> packs = Packs();
    EXPECT_EQ(drive.CdTextPacks(), packs);
    std::vector<std::uint8_t> read(5000);
    ASSERT_EQ(cdr.GetCDText(read.data(), 5000), static_cast<int>(packs.size()));
    read.resize(packs.size());
    for (int t = 0; t <= 3; ++t) {
        EXPECT_EQ(CdTextField(read, CDTEXT_FIELD_TITLE, t), kTitles[static_cast<std::size_t>(t)]);
        EXPECT_EQ(CdTextField(read, CDTEXT_FIELD_PERFORMER, t), kPerformers[static_cast<std::size_t>(t)]);
    }
    // The first lead-in frame is the LBA the lead-in start gives.
    EXPECT_EQ(drive.Frames().begin()->first - 150, -11634);
}

TEST_F(BurnTest, EveryWriteModeRecordsTheSameProgram) {
    struct Case {
        int mode;
        int writeType;
        int blockType;
        bool q;
    } cases[] = {{0, 2, 8, false}, {1, 3, 1, true}, {2, 3, 3, true}, {3, 3, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EmulatedDrives drives;
        WriteSettings("WriteCommandAutoDetect=0\nWriteCommandMode=" + std::to_string(c.mode) +
                      "\nEjectTrayAfterBurn=1\nWriteBufferSize=40\n");
        log = CallbackLog{};
        CVxCDR cdr(ini.c_str());
        const auto samples = Prepare(cdr);
        ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
        scsiemu::EmulatedRecorder& drive = drives.Drive();
        EXPECT_EQ(drive.WriteType(), c.writeType);
        EXPECT_EQ(drive.DataBlockType(), c.blockType);
        ExpectTracksOnDisc(drive, samples);
        if (c.q) {
            ExpectProgramQ(drive);
        }
        ExpectProgress();
        EXPECT_TRUE(drive.TrayOpen());
        // Every mode with an R-W sub-channel burns the CD-Text; RAW+16 has
        // none, and the burn says so before it writes.
        EXPECT_EQ(cdr.CanBurnCDText(), c.mode == 1 ? 0 : 1);
        const std::string report = CdInfoReport(drive, dir.path());
        if (c.mode == 1) {
            EXPECT_TRUE(drive.CdTextPacks().empty());
            EXPECT_EQ(report.find("TITLE: "), std::string::npos) << report;
            const auto warned = std::find(log.messages.begin(), log.messages.end(),
                                          vxcdr::MessageText(20276));
            ASSERT_NE(warned, log.messages.end());
            EXPECT_LT(warned - log.messages.begin(),
                      std::find(log.messages.begin(), log.messages.end(), "While writing the track data...") -
                          log.messages.begin());
            EXPECT_STREQ(cdr.GetLastWarningLog(), vxcdr::MessageText(20276));
        } else {
            EXPECT_EQ(drive.CdTextPacks(), Packs());
            ExpectCdInfoTexts(report);
        }
        if (c.mode == 0) {
            // The cue sheet's lead-in asks for the host's R-W; the lead-in
            // came as 96-byte blocks from its start.
            ASSERT_EQ(drive.CueSheet().size(), 8u * 8);
            EXPECT_EQ(drive.CueSheet()[3], 0x41);
            EXPECT_EQ(drive.Frames().begin()->first - 150, -11634);
        }
        // Runs of at most 27 sectors per WRITE.
        for (const auto& cdb : drive.Commands()) {
            if (cdb[0] == 0x2A) {
                ASSERT_LE(cdb[7] << 8 | cdb[8], 27);
            }
        }
    }
}

TEST_F(BurnTest, ADriveThatRefusesRawModesBurnsSessionAtOnce) {
    scsiemu::RecorderOptions options;
    options.refusesRaw = true;
    options.changeableBufe = false;
    EmulatedDrives drives(options);
    CVxCDR cdr;
    const auto samples = Prepare(cdr);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
    EXPECT_EQ(drives.Drive().WriteType(), 2);
    EXPECT_FALSE(drives.Drive().Bufe()); // requested, but not changeable
    ExpectTracksOnDisc(drives.Drive(), samples);
    EXPECT_EQ(drives.Drive().CdTextPacks(), Packs());
}

TEST_F(BurnTest, WithCdTextADriveWithoutPwModesIsBurntSessionAtOnceNotRaw16) {
    // RAW+16 is accepted, raw and packed P-W are not: session-at-once keeps the texts.
    scsiemu::RecorderOptions options;
    options.refusesPw = true;
    EmulatedDrives drives(options);
    CVxCDR cdr;
    const auto samples = Prepare(cdr);
    EXPECT_EQ(cdr.CanBurnCDText(), 1);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
    EXPECT_EQ(drives.Drive().WriteType(), 2);
    ExpectTracksOnDisc(drives.Drive(), samples);
    EXPECT_EQ(drives.Drive().CdTextPacks(), Packs());

    // Without CD-Text the order stays: RAW+16 before session-at-once.
    EmulatedDrives plain(options);
    CVxCDR bare;
    Prepare(bare, false);
    ASSERT_EQ(bare.StartBurn(nullptr), 1) << bare.GetLastErrorLog();
    EXPECT_EQ(plain.Drive().WriteType(), 3);
    EXPECT_EQ(plain.Drive().DataBlockType(), 1);
}

TEST_F(BurnTest, SimulationWritesNothing) {
    EmulatedDrives drives;
    CVxCDR cdr;
    Prepare(cdr);
    cdr.SetWriteSetting_SimulationMode(1);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1);
    EXPECT_TRUE(drives.Drive().TestWrite());
    EXPECT_TRUE(drives.Drive().Frames().empty());
    EXPECT_FALSE(drives.Drive().Finalised());
}

TEST_F(BurnTest, FailuresEndWithTheirMessageAndTheCancelText) {
    struct Case {
        const char* name;
        void (*arrange)(scsiemu::EmulatedRecorder&);
        const char* message;
    } cases[] = {
        {"no disc", [](scsiemu::EmulatedRecorder& d) { d.RemoveDisc(); }, "Cannont founf a blunk media."},
        {"written disc", [](scsiemu::EmulatedRecorder& d) { d.LoadAudioDisc({std::vector<std::uint8_t>(2352)}); },
         "Cannont founf a blunk media."},
        {"unit attention", [](scsiemu::EmulatedRecorder& d) { d.RaiseUnitAttention(); },
         "Cannont founf a blunk media."},
        {"not ready", [](scsiemu::EmulatedRecorder& d) { d.SetNotReady(true); }, "Cannont founf a blunk media."},
        {"no mode", [](scsiemu::EmulatedRecorder& d) { d.RefuseCommand(0x55); }, "Can not detect the command."},
        {"lead-in", [](scsiemu::EmulatedRecorder& d) { d.FailWritesFrom(-11000); },
         "An error has occurred. Unsupported drive."},
        {"pre-gap", [](scsiemu::EmulatedRecorder& d) { d.FailWritesFrom(-100); },
         "An error has occurred while Pre-gap in writing."},
        {"track", [](scsiemu::EmulatedRecorder& d) { d.FailWritesFrom(200); }, "An error has occurred in in writing."},
        {"lead-out", [](scsiemu::EmulatedRecorder& d) { d.FailWritesFrom(500); },
         "An error has occurred while writing the end of the session area."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedDrives drives;
        c.arrange(drives.Drive());
        log = CallbackLog{};
        CVxCDR cdr;
        Prepare(cdr);
        int cancelled = -1;
        EXPECT_EQ(cdr.StartBurn(&cancelled), 0);
        EXPECT_EQ(cancelled, 0);
        EXPECT_STREQ(cdr.GetLastErrorLog(), "Error!. It was canceled the process. ");
        EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), c.message), log.messages.end());
    }
}

TEST_F(BurnTest, AWriteThatKeepsFailingIsRetriedThenReportedWithItsSense) {
    EmulatedDrives drives;
    drives.Drive().FailWritesFrom(200);
    CVxCDR cdr;
    Prepare(cdr);
    EXPECT_EQ(cdr.StartBurn(nullptr), 0);
    int writesAtFailure = 0;
    for (const auto& cdb : drives.Drive().Commands())
        if (cdb[0] == 0x2A && static_cast<int>(cdb[2] << 24 | cdb[3] << 16 | cdb[4] << 8 | cdb[5]) +
                                      (cdb[7] << 8 | cdb[8]) > 200)
            ++writesAtFailure;
    EXPECT_EQ(writesAtFailure, 10); // one try and nine retries
    EXPECT_EQ(drives.waits, (std::vector<unsigned>{100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600}));
    EXPECT_NE(std::string(CLogWindowText()).find("Error Status SK:03 ASC:0C ASCQ:00"), std::string::npos);
    EXPECT_FALSE(drives.Drive().MediumLocked()); // the session is still closed
}

TEST_F(BurnTest, AStopDuringTheTracksClosesTheSessionWithoutTheErrorText) {
    EmulatedDrives drives;
    CVxCDR cdr;
    Prepare(cdr);
    log.stopAtPercent = 62; // inside the tracks
    int cancelled = 0;
    EXPECT_EQ(cdr.StartBurn(&cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_NE(std::string(cdr.GetLastErrorLog()), "Error!. It was canceled the process. ");
    EXPECT_FALSE(drives.Drive().MediumLocked());
    ASSERT_FALSE(drives.Drive().Frames().empty());
    EXPECT_LT(drives.Drive().Frames().rbegin()->first, 150 + 151 + 75 + 75 + 150 + 40); // no lead-out
}

TEST_F(BurnTest, AStopAtTheStartWritesNothing) {
    EmulatedDrives drives;
    CVxCDR cdr;
    Prepare(cdr);
    log.stopAtPercent = 0;
    EXPECT_EQ(cdr.StartBurn(nullptr), 0);
    for (const auto& cdb : drives.Drive().Commands())
        EXPECT_NE(cdb[0], 0x2A);
}

TEST_F(BurnTest, AFileThatIsNotCdAudioStopsTheBurnBeforeTheDrive) {
    EmulatedDrives drives;
    CVxCDR cdr;
    Prepare(cdr);
    const std::string mono = dir.path() + "/mono.wav";
    cdtest::WriteFile(mono, cdtest::WaveBytes(cdtest::TrackSamples(9, 2352), 1));
    cdr.TrackList().AddItem(mono.c_str(), 2000);
    EXPECT_EQ(cdr.StartBurn(nullptr), 0);
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(),
                        "An error has occurred while cue-Sheet to create in."),
              log.messages.end());
    EXPECT_TRUE(drives.Drive().Commands().empty() ||
                std::none_of(drives.Drive().Commands().begin(), drives.Drive().Commands().end(),
                             [](const std::vector<std::uint8_t>& cdb) { return cdb[0] == 0x51; }));
}

} // namespace

namespace {

TEST_F(BurnTest, TheBurntDiscWrittenOutAsCueAndImageReadsBackInCdInfo) {
    EmulatedDrives drives;
    CVxCDR cdr;
    Prepare(cdr);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
    const scsiemu::EmulatedRecorder& drive = drives.Drive();
    ASSERT_EQ(drive.Tracks().size(), 3u);

    // The image holds the program area from track 1 to the lead-out; the cue
    // sheet's times come from the emulated disc's TOC, the texts from its lead-in.
    const std::string report = CdInfoReport(drive, dir.path());
    int start = 150;
    for (int t = 0; t < 3; ++t) {
        start += kTracks[t].preGapFrames;
        char line[64];
        std::snprintf(line, sizeof line, "%3d: %s  %06d audio", t + 1, CueTime(start).c_str(), start - 150);
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        start += static_cast<int>((kTracks[t].bytes + 2351) / 2352);
    }
    char leadOut[32];
    std::snprintf(leadOut, sizeof leadOut, "170: %s  %06d leadout", CueTime(start).c_str(), start - 150);
    EXPECT_NE(report.find(leadOut), std::string::npos) << report;
    ExpectCdInfoTexts(report);
}

} // namespace

namespace {

TEST_F(BurnTest, AFileShorterThanItsHeaderIsMadeUpWithSilenceSoLaterTracksKeepTheirPlace) {
    EmulatedDrives drives;
    CVxCDR cdr;
    auto samples = Prepare(cdr);
    // Track 2's header announces 75 frames; only 30 follow.
    const std::string path = dir.path() + "/track1.wav";
    std::vector<std::uint8_t> bytes = cdtest::WaveBytes(samples[1]);
    bytes.resize(bytes.size() - 45 * 2352);
    cdtest::WriteFile(path, bytes);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1) << cdr.GetLastErrorLog();
    std::fill(samples[1].begin() + 30 * 2352, samples[1].end(), 0);
    ExpectTracksOnDisc(drives.Drive(), samples);
}

} // namespace

namespace {

TEST_F(BurnTest, TheRecorderCheckAndTheLaserCalibrationFollowTheirSettings) {
    {
        scsiemu::RecorderOptions reader;
        reader.writer = false;
        EmulatedDrives drives(reader);
        WriteSettings("CheckCDRDrive=1\n");
        CVxCDR cdr(ini.c_str());
        Prepare(cdr);
        EXPECT_EQ(cdr.StartBurn(nullptr), 0);
        EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), "Selected drive is not CD-R drive."),
                  log.messages.end());
    }
    EmulatedDrives drives;
    WriteSettings("PowerCalibration=1\n");
    log = CallbackLog{};
    CVxCDR cdr(ini.c_str());
    Prepare(cdr);
    ASSERT_EQ(cdr.StartBurn(nullptr), 1);
    bool calibrated = false;
    for (const auto& cdb : drives.Drive().Commands())
        calibrated = calibrated || (cdb[0] == 0x54 && cdb[1] == 0x01);
    EXPECT_TRUE(calibrated);
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), " Laser power measurement in"), log.messages.end());
}

} // namespace
