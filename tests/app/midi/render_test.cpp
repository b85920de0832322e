#include "RenderFixture.h"

#include "midi/InstrumentHost.h"

#include <cmath>

namespace {
SongEventRecord Note(uint8_t note, uint16_t gate, uint8_t velocity = 100)
{
    return MakeSongEventNote(0, note, gate, velocity, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}
} // namespace

TEST(MidiRenderBlocks, BlockSizesAndSampleConversion)
{
    const struct {
        int rate, frames;
    } rates[] = {{44100, 500}, {48000, 544}, {88200, 1000}, {22050, 250}};
    for (const auto& r : rates)
        EXPECT_EQ(MidiBlockFrames(r.rate), r.frames) << r.rate;
    const struct {
        float in;
        int16_t out;
    } samples[] = {{1.5f, 32767}, {-1.5f, -32768}, {0.5f, 16383}, {-0.5f, -16383}, {0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}};
    for (const auto& s : samples)
        EXPECT_EQ(MidiSampleToPcm(s.in), s.out) << s.in;
    EXPECT_EQ(StopMidiRender(), 1);
}

TEST_F(RenderFixture, BlockTimesRunInSongTimeWhateverTheRate)
{
    for (int rate : {44100, 48000}) {
        int bytes = 0, frames = 0;
        ASSERT_GT(StartMidiRender(rate, &bytes, &frames), 0);
        EXPECT_EQ(bytes, frames * 4);
        std::vector<int16_t> block(bytes / 2);
        std::vector<int> ends;
        for (int i = 0; i < 100; ++i)
            ends.push_back(RenderMidiBlock(block.data()));
        EXPECT_EQ(ends[0], 11);
        EXPECT_EQ(ends[1], 22);
        EXPECT_EQ(ends[99], 1133);
        EXPECT_EQ(StopMidiRender(), 0);
        EXPECT_EQ(StopMidiRender(), 1);
    }
}

TEST_F(RenderFixture, AnEmptySongIsTwoSecondsOfSilence)
{
    int length = 0;
    const std::vector<int16_t> pcm = RenderAll(44100, &length);
    EXPECT_EQ(length, 2000);
    EXPECT_NEAR(pcm.size() / 2 / 44100.0, 2.0, 0.012);
    EXPECT_EQ(FirstLoudFrame(pcm, 0, 1), -1);
}

TEST_F(RenderFixture, ANoteSoundsAtItsTimeForItsLength)
{
    // At 120 BPM: from 1000 ms for 500 ms.
    Put(8, 960, Note(69, 480, 110));
    int length = 0;
    const std::vector<int16_t> pcm = RenderAll(44100, &length);
    EXPECT_EQ(length, 2000);
    ASSERT_GT(pcm.size() / 2, 44100u + 33075 + 8820);
    const long onset = FirstLoudFrame(pcm, 0, 1); // the song is silent before it
    ASSERT_GE(onset, 0);
    // Not before its time, and within one block (the sound's own attack
    // takes some frames to reach one step of 16 bits).
    EXPECT_GE(onset, 44100);
    EXPECT_LT(onset, 44100 + MidiBlockFrames(44100));
    const double held = RmsOf(pcm, 44100 + 4410, 13230);   // 1.1 s to 1.4 s
    const double before = RmsOf(pcm, 0, 44100 - 441);       // before 0.99 s
    const double after = RmsOf(pcm, 44100 + 33075, 8820);   // 1.75 s to 1.95 s: released
    EXPECT_GT(held, 100);
    EXPECT_EQ(before, 0);
    EXPECT_LT(after, held / 8);
}

TEST_F(RenderFixture, OnlyPartsOnPortZeroReachTheSynthesizer)
{
    Put(30, 0, Note(60, 480)); // part 22: port 1
    EXPECT_EQ(song->PortChannel(22) >> 4, 1);
    const std::vector<int16_t> silent = RenderAll(44100);
    EXPECT_EQ(FirstLoudFrame(silent, 0, 1), -1);
    song->SetPortChannel(22, 0x02);
    const std::vector<int16_t> heard = RenderAll(44100);
    EXPECT_GE(FirstLoudFrame(heard, 0, 200), 0);
}

TEST_F(RenderFixture, ExclusiveDataReachesTheSynthesizerAsASysExRecord)
{
    // "Use for rhythm part" (to every device) on the first part's channel turns its
    // notes into drum sounds: the same note then renders differently.
    Put(8, 0, Note(38, 480));
    const std::vector<int16_t> melodic = RenderAll(44100);
    const std::vector<uint8_t> sysex = {0xF0, 0x41, 0x7F, 0x42, 0x12, 0x40, 0x11, 0x15, 0x02, 0x18, 0xF7};
    std::vector<uint8_t> item(56, 0);
    item[22] = static_cast<uint8_t>(sysex.size());
    item.insert(item.end(), sysex.begin(), sysex.end());
    auto cursor = song->OpenTrackCursor(8);
    cursor->SeekTick(0);
    const int index = cursor->InsertEventWithData(MakeSongEventItem(0, kEventExclusiveData, 0), item.data(),
                                                  static_cast<int>(item.size()), true);
    ASSERT_GE(index, 0);
    cursor.reset();
    const std::vector<int16_t> drum = RenderAll(44100);
    ASSERT_FALSE(drum.empty());
    double difference = 0;
    for (size_t i = 0; i < std::min(drum.size(), melodic.size()) && i < 44100; ++i)
        difference += std::abs(drum[i] - melodic[i]);
    EXPECT_GT(difference, 1e5);
}

TEST_F(RenderFixture, AMissingSynthesizerIsReportedAsSuch)
{
    std::ofstream(config / "Brannox/QuorlenAce64/VxSynth_M.ini") << "SoundFont=/nonexistent.sf2\n";
    int bytes = 0, frames = 0;
    EXPECT_EQ(StartMidiRender(44100, &bytes, &frames), kMidiRenderNoInstrument);
    EXPECT_EQ(StopMidiRender(), 1);
    SetSongContainers(nullptr, nullptr);
    EXPECT_EQ(StartMidiRender(44100, &bytes, &frames), kMidiRenderNoSong);
}

TEST_F(RenderFixture, TheMeasurePlayOrderSetsTheRenderedLengthAndWhenNotesSound)
{
    // One short note in measure 3 only; the play order plays measures 3, 2, 3, then 4.
    Put(8, 2 * 1920, Note(69, 240, 110));
    Put(8, 3 * 1920 + 1800, MakeSongEventShort(0, kEventControl, 7, 100)); // the song ends in measure 4
    song->AddName(0x7FFF, 3, 0, "");
    song->playOrder = {{4, 4}, {3, 0}, {2, 0}, {3, 0}};
    int length = 0;
    const std::vector<int16_t> pcm = RenderAll(44100, &length);
    EXPECT_EQ(length, 8000);
    const long first = FirstLoudFrame(pcm, 0, 1);
    ASSERT_GE(first, 0);
    EXPECT_LT(first, MidiBlockFrames(44100));
    // Silent through the rest of position 1 and position 2, sounding again at position 3 (4 s).
    EXPECT_EQ(RmsOf(pcm, 44100, 44100 * 3 - 441), 0);
    const long second = FirstLoudFrame(pcm, 44100 * 3, 1);
    EXPECT_GE(second, 4 * 44100);
    EXPECT_LT(second, 4 * 44100 + MidiBlockFrames(44100));
    EXPECT_EQ(FirstLoudFrame(pcm, 5 * 44100, 1), -1);
}
