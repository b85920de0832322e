// Audio items of a song: what the loader queue, the peak cache and worker
// and the file-use registry hear of them, and the song time they last.
#include "PeakTestFiles.h"

#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "midi/AudioItems.h"
#include "midi/SongContainer.h"
#include "midi/TrackContainerClient.h"
#include "playback/AudioFileLoadQueue.h"
#include "playback/AudioFileMemoryCache.h"
#include "playback/FileUseRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {
std::vector<uint8_t> Region(const std::string& path, uint32_t rate, uint32_t start, uint32_t end)
{
    std::vector<uint8_t> item(AudioItem::kPath + path.size() + 1, 0);
    std::memcpy(item.data() + AudioItem::kRate, &rate, 4);
    std::memcpy(item.data() + AudioItem::kStart, &start, 4);
    std::memcpy(item.data() + AudioItem::kEnd, &end, 4);
    std::memcpy(item.data() + AudioItem::kPath, path.c_str(), path.size());
    return item;
}

int PutAudio(SongContainer& song, int track, int32_t tick, const std::vector<uint8_t>& item)
{
    auto cursor = song.OpenTrackCursor(track);
    cursor->SeekTick(tick);
    return cursor->InsertEventWithData(MakeSongEventF1(0, 0, 0), item.data(), static_cast<int>(item.size()), false);
}

// (type, path) of every request the queue holds, taken off it.
std::vector<std::pair<int, std::string>> Drain(CAudioFileLoadQueue& queue)
{
    std::vector<std::pair<int, std::string>> out;
    AudioFileLoadRequest request;
    while (queue.Pending() > 0 && queue.TakeRequest(&request, 1000))
        out.emplace_back(request.type, request.path);
    return out;
}

using Requests = std::vector<std::pair<int, std::string>>;
} // namespace

TEST(SongAudioItems, TheLoaderQueueHearsOfStoredReplacedAndReleasedFiles)
{
    CFileUseRegistry registry;
    CAudioFileLoadQueue queue(nullptr, &registry);
    queue.SetDirectMode(true);
    SongContainer song(false);
    song.AttachLoaderQueue(&queue);
    TrackContainerClient client;
    client.Attach(&song);

    const int track = SongTracks::kFirstAudio;
    ASSERT_GE(PutAudio(song, track, 0, Region("/music/a.wav", 44100, 0, 100)), 0);
    ASSERT_GE(PutAudio(song, track, 960, Region("/music/c.wav", 44100, 0, 100)), 0);
    EXPECT_EQ(Drain(queue), (Requests{{kAddAndLoadFile, "/music/a.wav"}, {kAddAndLoadFile, "/music/c.wav"}}));
    EXPECT_EQ(registry.GetReferenceCount("/music/a.wav"), 1);

    auto cursor = song.OpenTrackCursor(track);
    cursor->SetIndex(0);
    const uint16_t item = song.Track(track)->records()[0].U16(4);
    // The same file in other letters: nothing to tell; another file: the old one goes, the new one comes.
    client.Reset();
    std::vector<uint8_t> same = Region("/MUSIC/A.WAV", 44100, 0, 50);
    ASSERT_TRUE(cursor->ReplaceAudioItem(item, same.data(), static_cast<int>(same.size())));
    EXPECT_TRUE(Drain(queue).empty());
    EXPECT_EQ(client.records(track), (TrackContainerClient::Range{0, 0}));
    EXPECT_EQ(client.tracksOfKind(kChangeAudioItems), (TrackContainerClient::Range{track, track}));
    client.Reset();
    cursor->SetIndex(cursor->count() - 1); // on no record naming the item: the whole track is reported
    std::vector<uint8_t> other = Region("/music/b.wav", 44100, 0, 50);
    ASSERT_TRUE(cursor->ReplaceAudioItem(item, other.data(), static_cast<int>(other.size())));
    EXPECT_EQ(Drain(queue), (Requests{{kReleaseFileName, "/MUSIC/A.WAV"}, {kAddAndLoadFile, "/music/b.wav"}}));
    EXPECT_EQ(client.records(track).first, 0);
    EXPECT_EQ(client.records(track).second, cursor->count());
    EXPECT_EQ(registry.GetReferenceCount("/music/a.wav"), 0);

    // Deleting the event releases its file; clearing the song releases the rest.
    cursor->SetIndex(0);
    ASSERT_TRUE(cursor->DeleteWithData(nullptr, 1));
    EXPECT_EQ(Drain(queue), (Requests{{kReleaseFileName, "/music/b.wav"}}));
    cursor.reset();
    song.Clear();
    EXPECT_EQ(Drain(queue), (Requests{{kReleaseFileName, "/music/c.wav"}}));
    // A freed item is not released twice.
    song.ReleaseAudioItem(item);
    EXPECT_TRUE(Drain(queue).empty());
}

TEST(SongAudioItems, PeakFlagsFollowThePeakFilesAndMissingPeaksAreAskedFor)
{
    WorkFolderFixture folders;
    const std::string a = folders.Sources().file("a.wav"), b = folders.Sources().file("b.wav");
    WriteWave16(a, 2, PatternSamples(4000, 2));
    WriteWave16(b, 2, PatternSamples(4000, 2));
    CFileUseRegistry registry;
    registry.AddFile(a.c_str(), FALSE);
    registry.AddFile(b.c_str(), FALSE);
    auto cache = std::make_unique<PeakCache>();
    PeakCache& peaks = *cache;
    auto worker = std::make_unique<PeakBuildThread>();
    PeakBuildThread& builds = *worker;
    SongContainer song(false);
    song.AttachPeakServices(std::move(cache), std::move(worker), &registry, nullptr);
    TrackContainerClient client;
    client.Attach(&song);

    const int first = SongTracks::kFirstAudio, second = first + 1;
    PutAudio(song, first, 0, Region(a, 44100, 0, 4000));
    PutAudio(song, first, 960, Region(b, 44100, 0, 4000));
    PutAudio(song, second, 0, Region(a, 44100, 0, 4000));
    auto ready = [&](int track, int index) { return (song.Track(track)->records()[index].bytes[7] & 2) != 0; };

    // Marked ready as told: both events of a, on both tracks, reported as audio-flag changes.
    client.Reset();
    const uint16_t peaksBefore = song.counters()[TrackContainers::kCounterPeaks];
    EXPECT_EQ(song.UpdateAudioEventPeaks(a.c_str(), true, true, false), 2);
    EXPECT_TRUE(ready(first, 0));
    EXPECT_FALSE(ready(first, 1));
    EXPECT_TRUE(ready(second, 0));
    EXPECT_EQ(client.tracksOfKind(kChangeAudioFlags), (TrackContainerClient::Range{first, second}));
    EXPECT_EQ(song.counters()[TrackContainers::kCounterPeaks], peaksBefore + 1);
    // The first match already ready: with stopAtFirst nothing changes.
    EXPECT_EQ(song.UpdateAudioEventPeaks(a.c_str(), true, true, true), 0);

    // Not ready and no peak file: the flags go off, the registry marks the file and the worker gets a build.
    EXPECT_EQ(song.UpdateAudioEventPeaks(a.c_str(), false, false, false), 2);
    EXPECT_FALSE(ready(first, 0));
    WORD state = 0;
    ASSERT_TRUE(registry.GetNumber(a.c_str(), &state));
    EXPECT_EQ(state, 0x100);
    EXPECT_TRUE(builds.HasPending());

    // With a valid peak file "not ready" turns into ready, and the registry's mark goes.
    ASSERT_EQ(peaks.BuildPeakFileFromDisk(b.c_str(), nullptr, FALSE), 1);
    registry.SetNumber(b.c_str(), 0x105);
    EXPECT_EQ(song.UpdateAudioEventPeaks(b.c_str(), false, false, false), 1);
    EXPECT_TRUE(ready(first, 1));
    ASSERT_TRUE(registry.GetNumber(b.c_str(), &state));
    EXPECT_EQ(state, 0);

    // Without a path every audio event is set.
    EXPECT_EQ(song.UpdateAudioEventPeaks(nullptr, true, false, false), 2);
}

TEST(SongAudioItems, AudioAndItemTracksLastPastTheirEndMarkers)
{
    SongContainer song(false);
    const int track = SongTracks::kFirstAudio;
    // One second at 44.1 kHz from tick 1920: at the cache's 48 kHz still one second, 960 ticks.
    PutAudio(song, track, 1920, Region("/music/a.wav", 44100, 44100, 88200));
    auto cursor = song.OpenTrackCursor(track);
    SetAppAudioFileMemoryCache(nullptr);
    EXPECT_EQ(AudioTrackEndTick(*cursor), 1920);
    CAudioFileMemoryCache cache;
    WAVEFORMATEX format{};
    format.wFormatTag = 1;
    format.nChannels = 2;
    format.nSamplesPerSec = 48000;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 192000;
    ASSERT_TRUE(cache.SetFormat(nullptr, format));
    SetAppAudioFileMemoryCache(&cache);
    EXPECT_EQ(AudioTrackEndTick(*cursor), 2880);
    EXPECT_EQ(song.SongEndTick(), 2880);
    SetAppAudioFileMemoryCache(nullptr);

    // Items: a 0xEA record of 300 ticks at 480; a 0xEB item of 2 s at 3840.
    auto items = song.OpenTrackCursor(SongTracks::kItems);
    EXPECT_EQ(ItemTrackEndTick(*items), 0);
    SongEventRecord text = MakeSongEventItem(0, kEventTextItem, 0);
    text.SetU16(4, 300);
    const char label[39 + 2] = {};
    items->SeekTick(480);
    ASSERT_GE(items->InsertEventWithData(text, label, sizeof label, false), 0);
    EXPECT_EQ(ItemTrackEndTick(*items), 780);
    std::vector<uint8_t> longItem(56, 0);
    const uint32_t values[] = {44100, 1000, 0, 88200}; // at bytes 6, 10, 14, 18
    for (int i = 0; i < 4; ++i)
        std::memcpy(longItem.data() + 6 + 4 * i, &values[i], 4);
    items->SeekTick(3840);
    ASSERT_GE(items->InsertEventWithData(MakeSongEventItem(0, kEventLongItem, 0), longItem.data(), 56, false), 0);
    EXPECT_EQ(ItemTrackEndTick(*items), 3840 + 1920);
    EXPECT_EQ(song.SongEndTick(), 3840 + 1920);
}

TEST(SongAudioItems, ErasingARangeCutsTheRegionsSoundingAcrossIt)
{
    // The output runs at the settings' rate; the region's item at 22050 Hz.
    SongContainer song(false);
    const int track = SongTracks::kFirstAudio;
    const uint32_t rate = 22050;
    ASSERT_GE(PutAudio(song, track, 0, Region("/music/long.wav", rate, 1000, 1000 + 4 * rate)), 0); // 4 s
    auto cursor = song.OpenTrackCursor(track);
    // Erase 1 s to 2 s (960 to 1920 ticks at 120 BPM).
    cursor->EraseToRests(960, 1920, nullptr, true);
    std::vector<std::tuple<int32_t, uint32_t, uint32_t>> regions;
    const SongTrack& t = *song.Track(track);
    for (int i = 0, tick = 0; i < t.count(); tick += t.records()[i++].step()) {
        if (t.records()[i].kind() != kEventAudio)
            continue;
        const uint8_t* item = song.pool(kPoolAudio).Find(t.records()[i].U16(4), nullptr);
        ASSERT_NE(item, nullptr);
        uint32_t start = 0, end = 0;
        std::memcpy(&start, item + AudioItem::kStart, 4);
        std::memcpy(&end, item + AudioItem::kEnd, 4);
        regions.emplace_back(tick, start, end);
    }
    // What sounded before 1 s stays; the erased second is gone; the region's last two seconds play from 2 s.
    EXPECT_EQ(regions, (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{
                           {0, 1000, 1000 + rate}, {1920, 1000 + 2 * rate, 1000 + 4 * rate}}));
    // Without splitAudio a region is left whole.
    SongContainer plain(false);
    PutAudio(plain, track, 0, Region("/music/long.wav", rate, 0, 4 * rate));
    auto other = plain.OpenTrackCursor(track);
    other->EraseToRests(960, 1920, nullptr, false);
    uint32_t end = 0;
    std::memcpy(&end, plain.pool(kPoolAudio).Find(plain.Track(track)->records()[0].U16(4), nullptr) + AudioItem::kEnd, 4);
    EXPECT_EQ(end, 4 * rate);
}
