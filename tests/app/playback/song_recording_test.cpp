// Recording tracks the engine adds to the current song: named by a running
// number, in the input format of the device settings, marked as recording
// tracks, in the second song while it is selected.
#include "PlaybackFixture.h"

#include "playback/SongRecording.h"

#include "shell/SettingsStore.h"

#include <cstdlib>

namespace {

// The song subsystem's containers as far as a recording track concerns them.
class RecordedContainers : public SongTrackContainers {
public:
    bool IsSecondSongSelected() const override { return second; }
    int AddTrack(int container, const SongTrackRecord& track) override
    {
        if (refuse)
            return -1;
        added[container].push_back(track);
        return static_cast<int>(added[container].size()) - 1 + 10 * container;
    }

    bool second = false;
    bool refuse = false;
    std::vector<SongTrackRecord> added[2];
};

int NumberOf(const std::string& name)
{
    return std::atoi(name.c_str() + 3);
}

class SongRecordingTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        WriteIntSetting("WAVESAMPLESPERSEC", "In", 96000, kSettingsFileName, TRUE);
        WriteIntSetting("WAVEBITSPERSAMPLE", "In", 32, kSettingsFileName, TRUE);
        WriteIntSetting("WAVECHANNELS", "In", 1, kSettingsFileName, TRUE);
        SetSongTrackContainers(&containers);
    }
    void TearDown() override { SetSongTrackContainers(nullptr); }

    RecordedContainers containers;
};

TEST_F(SongRecordingTest, TracksGoToTheCurrentSongInTheInputFormatWithRunningNumbers)
{
    SongTrackRecord first;
    ASSERT_EQ(AddRecordingTrack(&first), 0);
    ASSERT_EQ(containers.added[0].size(), 1u);
    const SongTrackRecord& stored = containers.added[0][0];
    EXPECT_EQ(stored.name.size(), 8u);
    EXPECT_EQ(stored.name.substr(0, 3), "Rec");
    EXPECT_EQ(stored.rate, 96000u);
    EXPECT_EQ(stored.channels, 1);
    EXPECT_EQ(stored.bits, 24) << "32-bit input is kept as 24 bits";
    EXPECT_EQ(stored.attribute, 0xFF0000u);
    EXPECT_EQ(stored.flags & 1, 1) << "marked as a recording track";
    EXPECT_EQ(first.name, stored.name);
    EXPECT_EQ(GetRecordingTrackIndex(), 0);

    containers.second = true;
    SongTrackRecord second;
    ASSERT_EQ(AddRecordingTrack(&second), 10);
    ASSERT_EQ(containers.added[1].size(), 1u) << "the second song while it is selected";
    EXPECT_EQ(NumberOf(second.name), NumberOf(first.name) + 1);
    EXPECT_EQ(GetRecordingTrackIndex(), 10);
}

TEST_F(SongRecordingTest, ARefusedOrSonglessAddUsesNoNumberAndKeepsTheLastIndex)
{
    SongTrackRecord before;
    ASSERT_GE(AddRecordingTrack(&before), 0);
    const int index = GetRecordingTrackIndex();

    containers.refuse = true;
    SongTrackRecord untouched;
    EXPECT_EQ(AddRecordingTrack(&untouched), -1);
    EXPECT_TRUE(untouched.name.empty());
    SetSongTrackContainers(nullptr);
    EXPECT_EQ(AddRecordingTrack(&untouched), -1);
    EXPECT_EQ(GetRecordingTrackIndex(), index);

    SetSongTrackContainers(&containers);
    containers.refuse = false;
    SongTrackRecord after;
    ASSERT_GE(AddRecordingTrack(&after), 0);
    EXPECT_EQ(NumberOf(after.name), NumberOf(before.name) + 1);
    EXPECT_EQ(UnitScale(), 1.0);
}

} // namespace
