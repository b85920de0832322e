#include "midi/SongRecordHooks.h"

#include "midi/AudioItems.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"
#include "midi/Snapshots.h"
#include "midi/TempoMap.h"

#include <cstring>
#include <vector>

namespace {
constexpr uint8_t kPendingTake = 0x01;

uint32_t U32At(const uint8_t* bytes, int at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes + at, 4);
    return value;
}

// The index and tick of the take's event on the track; index -1 when absent.
int FindTake(const SongTrack& track, uint16_t item, int32_t* tick)
{
    int32_t at = 0;
    for (int i = 0; i < track.count(); ++i) {
        const SongEventRecord& record = track.records()[i];
        if (record.kind() == kEventAudio && (record.bytes[7] & kPendingTake) && record.U16(4) == item) {
            *tick = at;
            return i;
        }
        at += record.step();
    }
    return -1;
}
} // namespace

SongRecordPass& CurrentSongRecordPass()
{
    static SongRecordPass pass;
    return pass;
}

void BeginSongUndoStep(int kind)
{
    SongContainer* song = GetSongContainer();
    if (!song)
        return;
    song->snapshots().SetEnabled(true);
    song->snapshots().BeginSnapshot(kind);
}

int SaveSongTrackForUndo(TrackContainers* container, int track)
{
    SongContainer* song = GetSongContainer();
    if (!song)
        return 0;
    return song->snapshots().AddTrack(container ? *container : *song, track) ? 1 : 0;
}

void ApplySongAudioEventAtPosition(int flag)
{
    SongRecordPass& pass = CurrentSongRecordPass();
    if (pass.track < SongTracks::kFirstAudio || pass.track > SongTracks::kLastAudio ||
        pass.startTick == std::numeric_limits<int32_t>::max() || pass.pendingItem == kNoPoolItem)
        return;
    SongContainer* song = pass.secondSong ? GetSecondSongContainer() : GetSongContainer();
    if (!song)
        return;
    auto cursor = song->OpenTrackCursor(pass.track);
    EventBlockPool& pool = song->pool(kPoolAudio);
    if (pass.takeCounter < 0) {
        int length = 0;
        const uint8_t* found = pool.Find(pass.pendingItem, &length);
        if (found && length >= AudioItem::kPath) {
            std::vector<uint8_t> item(found, found + length);
            std::memcpy(item.data() + AudioItem::kEnd, &pass.recordedEnd, 4);
            pool.Replace(pass.pendingItem, item.data(), length);
            cursor->track()->NotifyChange(kChangeRecords, 0, cursor->count() - 1);
        }
        pass.takeCounter = 0;
    }
    if (pass.playMode == 2 && flag == 0)
        return;
    if (pass.takeCounter + (pass.playMode == 2 ? 1 : 0) >= 0) {
        int32_t tick = 0;
        int length = 0;
        const uint8_t* item = pool.Find(pass.pendingItem, &length);
        if (FindTake(*cursor->track(), pass.pendingItem, &tick) >= 0 && item && length >= AudioItem::kPath &&
            U32At(item, AudioItem::kRate) != 0) {
            const uint32_t start = U32At(item, AudioItem::kStart), end = U32At(item, AudioItem::kEnd);
            const int64_t ms = end > start ? static_cast<int64_t>(end - start) * 1000 / U32At(item, AudioItem::kRate) : 0;
            const int32_t endTick = MillisecondsToTicks(tick, static_cast<int32_t>(ms), 100, *song);
            cursor->EraseToRests(pass.startTick + 1, endTick, nullptr);
            const int index = FindTake(*cursor->track(), pass.pendingItem, &tick);
            if (index >= 0) {
                cursor->track()->records()[index].bytes[7] &= static_cast<uint8_t>(~kPendingTake);
                cursor->track()->NotifyChange(kChangeRecords, index, cursor->count());
            }
        }
    }
    pass.pendingItem = kNoPoolItem;
}

void EndSongAudioRecording(int32_t)
{
    ApplySongAudioEventAtPosition(0);
}
