#include "SmfBuilder.h"

#include "midi/SmfImport.h"
#include "midi/SongContainer.h"
#include "midi/TempoMap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
struct Placed {
    int32_t tick;
    SongEventRecord record;
};

// The events of a track other than rests and the end marker, with their ticks.
std::vector<Placed> Events(SongContainer& song, int track)
{
    std::vector<Placed> out;
    SongTrack* t = song.Track(track);
    int32_t tick = 0;
    for (int i = 0; t && i < t->count(); ++i) {
        const SongEventRecord& r = t->records()[i];
        if (r.kind() != kEventRest && r.kind() != kEventEnd)
            out.push_back({tick, r});
        tick += r.step();
    }
    return out;
}

int Import(SongContainer& song, const std::vector<uint8_t>& bytes, std::string* error = nullptr)
{
    std::string ignored;
    return ImportStandardMidiFile(song, bytes.data(), bytes.size(), error ? error : &ignored);
}
} // namespace

TEST(SmfImport, FormatZeroSplitsChannelsIntoParts)
{
    SmfTrackBytes t;
    t.Name("Lead")
        .Tempo(0, 1000000) // 60 BPM
        .Event(0, {0xFF, 0x58, 4, 3, 2, 24, 8}) // 3/4
        .Event(0, {0xC0, 5})
        .Event(0, {0x90, 60, 100})
        .Event(0, {64, 90}) // running status
        .Event(96, {0x80, 60, 0})
        .Event(0, {0x90, 64, 0}) // velocity 0 ends the note
        .Event(0, {0x99, 36, 127})
        .Event(48, {0xB0, 7, 99})
        .Event(0, {0xE0, 0x00, 0x50})
        .Event(0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .Event(48, {0x89, 36, 0})
        .End(96);
    SongContainer song(true);
    std::string error;
    ASSERT_EQ(Import(song, SmfFileBytes(0, 96, {t}), &error), kSmfImported) << error;

    // Channel 0 became part 0 (track 8), channel 9 part 1; ticks scaled by 480/96.
    const auto lead = Events(song, 8);
    ASSERT_EQ(lead.size(), 6u);
    EXPECT_EQ(lead[0].record.kind(), kEventProgram);
    EXPECT_EQ(lead[0].record.bytes[4], 5);
    EXPECT_EQ(lead[1].record.kind(), 60);
    EXPECT_EQ(lead[1].record.gate(), 480);
    EXPECT_EQ(lead[1].record.bytes[6], 100);
    EXPECT_EQ(lead[2].record.kind(), 64);
    EXPECT_EQ(lead[2].record.gate(), 480);
    EXPECT_EQ(lead[2].record.bytes[6], 90);
    EXPECT_EQ(lead[3].tick, 720);
    EXPECT_EQ(lead[3].record.kind(), kEventControl);
    EXPECT_EQ(lead[3].record.bytes[5], 99);
    EXPECT_EQ(lead[4].record.kind(), kEventPitchBend);
    EXPECT_EQ(lead[4].record.bytes[5], 0x50);
    EXPECT_EQ(lead[5].record.kind(), kEventExclusiveData);
    EXPECT_EQ(ReadExclusiveData(song, lead[5].record.U16(4)),
              (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    // An item the pool does not hold gives no bytes.
    EXPECT_TRUE(ReadExclusiveData(song, static_cast<uint16_t>(lead[5].record.U16(4) + 1)).empty());
    EXPECT_TRUE(ReadExclusiveData(song, 0xFFFF).empty());
    const auto drums = Events(song, 9);
    ASSERT_EQ(drums.size(), 1u);
    EXPECT_EQ(drums[0].tick, 480);
    EXPECT_EQ(drums[0].record.gate(), 480);
    EXPECT_EQ(song.PortChannel(1), 9);
    EXPECT_EQ(song.PortChannel(0), 0);
    EXPECT_EQ(song.PartName(0), "Lead");

    EXPECT_EQ(TempoAt(0, song), 6000);
    EXPECT_EQ(Events(song, SongTracks::kTempo).size(), 1u);
    EXPECT_EQ(song.GetMeasureSignature(1), 0x23);
    EXPECT_EQ(song.GetMeasureStartTick(2), 1440);
}

TEST(SmfImport, FormatOneGivesEachTrackItsParts)
{
    SmfTrackBytes conductor;
    conductor.Tempo(0, 500000).Tempo(1920, 250000).End();
    SmfTrackBytes a, b;
    a.Name("Piano").Event(0, {0x90, 60, 80}).Event(480, {0x80, 60, 0}).End();
    b.Name("Strings").Event(960, {0x90, 67, 70}).Event(480, {0x90, 67, 0}).Event(0, {0x91, 50, 60}).End(480);
    SongContainer song(true);
    ASSERT_EQ(Import(song, SmfFileBytes(1, 480, {conductor, a, b})), kSmfImported);
    EXPECT_EQ(song.PartName(0), "Piano");
    EXPECT_EQ(song.PartName(1), "Strings");
    EXPECT_EQ(song.PartName(2), "Strings");
    EXPECT_EQ(song.PortChannel(1), 0);
    EXPECT_EQ(song.PortChannel(2), 1);
    ASSERT_EQ(Events(song, 9).size(), 1u);
    EXPECT_EQ(Events(song, 9)[0].tick, 960);
    // The note left sounding ends with its track.
    ASSERT_EQ(Events(song, 10).size(), 1u);
    EXPECT_EQ(Events(song, 10)[0].record.gate(), 480);
    EXPECT_EQ(TempoAt(1920, song), 24000);
    EXPECT_EQ(TicksToMilliseconds(0, 2400, 100, song), 2000 + 250);
    // No time signature: no measure records, every measure 4/4.
    EXPECT_TRUE(song.IsTrackEmpty(SongTracks::kMeasure));
}

TEST(SmfImport, MalformedFilesLeaveTheSongAsItWas)
{
    SmfTrackBytes good;
    good.Event(0, {0x90, 60, 80}).Event(0x0FFFFFFF / 480 * 8, {0x80, 60, 0}).End();
    const std::vector<uint8_t> valid = SmfFileBytes(0, 480, {good});
    auto patched = [&](size_t at, std::initializer_list<int> bytes) {
        std::vector<uint8_t> v = valid;
        size_t i = at;
        for (int b : bytes)
            v[i++] = static_cast<uint8_t>(b);
        return v;
    };
    auto track = [](std::initializer_list<int> bytes) {
        SmfTrackBytes t;
        t.Raw(bytes);
        return SmfFileBytes(1, 480, {t});
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
    } cases[] = {
        {"empty", {}, kSmfNotMidi},
        {"RIFF", patched(0, {'R', 'I', 'F', 'F'}), kSmfNotMidi},
        {"cut header", std::vector<uint8_t>(valid.begin(), valid.begin() + 12), kSmfNotMidi},
        {"header longer than file", patched(4, {0x7F, 0, 0, 0}), kSmfMalformed},
        {"format 2", patched(9, {2}), kSmfUnsupported},
        {"division 0", patched(12, {0, 0}), kSmfMalformed},
        {"no track chunk", std::vector<uint8_t>(valid.begin(), valid.begin() + 14), kSmfMalformed},
        {"data before status", track({0, 60, 80}), kSmfMalformed},
        {"cut note", track({0, 0x90, 60}), kSmfMalformed},
        {"five-byte delta", track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}), kSmfMalformed},
        {"meta past track", track({0, 0xFF, 0x03, 0x40, 'a'}), kSmfMalformed},
        {"sysex past track", track({0, 0xF0, 0x7F}), kSmfMalformed},
        {"data byte above 127", track({0, 0x90, 0x80, 10}), kSmfMalformed},
        {"system status in track", track({0, 0xF3, 1}), kSmfMalformed},
        {"song too long", patched(12, {0, 1}), kSmfMalformed},
    };
    for (const auto& c : cases) {
        SongContainer song(true);
        song.SetPartName(0, "kept");
        std::string error;
        EXPECT_EQ(Import(song, c.bytes, &error), c.result) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(song.PartName(0), "kept") << c.what;
        EXPECT_TRUE(song.IsTrackEmpty(8)) << c.what;
    }
}

TEST(SmfImport, TheMakersSongFilesAreRefusedByName)
{
    const std::string dir = ::testing::TempDir();
    SongContainer song(true);
    for (const char* name : {"song.qv3", "SONG.QV2", "a.qvt"}) {
        const std::string path = dir + "/" + name;
        SmfTrackBytes t;
        t.Event(0, {0x90, 60, 80}).End(480);
        WriteBytes(path, SmfFileBytes(0, 480, {t})); // even a MIDI file under that name
        std::string error;
        EXPECT_EQ(ImportSongFile(song, path, &error), kSmfUnsupported) << name;
        EXPECT_NE(error.find("Standard MIDI File"), std::string::npos);
        std::filesystem::remove(path);
    }
    std::string error;
    EXPECT_EQ(ImportSongFile(song, dir + "/missing.mid", &error), kSmfUnreadable);
    SmfTrackBytes t;
    t.Event(0, {0x90, 60, 80}).Event(480, {0x80, 60, 0}).End();
    WriteBytes(dir + "/ok.mid", SmfFileBytes(0, 480, {t}));
    EXPECT_EQ(ImportSongFile(song, dir + "/ok.mid", &error), kSmfImported);
    EXPECT_EQ(Events(song, 8).size(), 1u);
    std::filesystem::remove(dir + "/ok.mid");
}

TEST(SmfImport, EventsSharingATickKeepTheFilesOrderAroundLaterOnes)
{
    // Many events at one tick, then one later: each keeps its place.
    constexpr int kSameTick = 20000;
    SmfTrackBytes t;
    t.Event(24, {0xB0, 0, 0});
    for (int i = 1; i < kSameTick; ++i)
        t.Event(0, {0xB0, i % 120, i / 120 % 128});
    t.Event(48, {0xC0, 7}).End();
    SongContainer song(true);
    ASSERT_EQ(Import(song, SmfFileBytes(0, 96, {t})), kSmfImported);
    const auto events = Events(song, 8);
    ASSERT_EQ(events.size(), static_cast<size_t>(kSameTick + 1));
    for (int i = 0; i < kSameTick; ++i) {
        const auto& e = events[static_cast<size_t>(i)];
        ASSERT_EQ(e.tick, 120) << i;
        ASSERT_EQ(e.record.kind(), kEventControl) << i;
        ASSERT_EQ(e.record.bytes[4], i % 120) << i;
        ASSERT_EQ(e.record.bytes[5], i / 120 % 128) << i;
    }
    EXPECT_EQ(events.back().tick, 360);
    EXPECT_EQ(events.back().record.kind(), kEventProgram);
}
