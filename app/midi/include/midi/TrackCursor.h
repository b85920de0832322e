// The walker through which every reader and writer goes over one track:
// seeks by tick or index, reads, writes, inserts events at their ticks and
// keeps the range of records that changed under it.
#pragma once

#include "midi/SongEvent.h"

#include <cstdint>

class SongTrack;

struct FindPair {
    int offset;
    uint8_t value;
};
inline constexpr int32_t kNoTickLimit = static_cast<int32_t>(0x80000000u);

class TrackCursor {
public:
    // Attaches to the track; external cursors are left attached on release.
    explicit TrackCursor(SongTrack* track, bool external = false);
    ~TrackCursor();
    TrackCursor(const TrackCursor&) = delete;
    TrackCursor& operator=(const TrackCursor&) = delete;

    SongTrack* track() const { return track_; }
    int index() const { return index_; }
    int count() const;
    int32_t tick() const { return tick_; }
    int32_t target() const { return target_; }
    const SongEventRecord* current() const;

    int32_t SeekTick(int32_t tick, bool relative = false);
    void SetIndex(int index);
    void Next() { SetIndex(index_ + 1); }
    void Previous() { SetIndex(index_ - 1); }
    int32_t TickAtIndex(int index) const;

    int Read(SongEventRecord* out, int n, bool advance);
    int ReadAt(int index, SongEventRecord* out, int n) const;
    // n > 0 makes room for n records at index (-1: current), n < 0 removes -n there.
    bool OpenGap(int n, int index = -1, int span = 0, bool notify = true);
    bool InsertRecords(const SongEventRecord* records, int n, bool advance, bool notify = true);
    bool WriteRecords(const SongEventRecord* records, int n, bool advance);
    bool WriteAt(int index, const SongEventRecord* records, int n);
    bool DeleteRecords(SongEventRecord* out, int n);
    // Deletes n records, releasing their pool items first when out is null.
    bool DeleteWithData(SongEventRecord* out, int n);
    int Find(bool allMatch, const FindPair* pairs, int pairCount, int32_t limit, bool forward, int32_t* remaining);
    int FindNext(bool allMatch, const FindPair* pairs, int pairCount, int32_t limit, bool forward,
                 int32_t* remaining);

    // Inserts the events at their ticks from the cursor's target on; the index
    // of the last inserted record, -1 when none was.
    int InsertAtTick(const SongEventRecord* records, int n, bool sameTickFirst);
    int InsertEventWithData(const SongEventRecord& record, const void* data, int length, bool sameTickFirst);
    void ReleaseEventData(const SongEventRecord& record);
    // Replaces an audio item through the container and reports the change for
    // the current record when it names the item, else for the whole track.
    bool ReplaceAudioItem(uint16_t item, const void* data, int length);
    void NormalizeRests(int32_t fromTick, int32_t toTick);
    // Turns the records from tick from up to tick to into rests of the same
    // steps, releasing their pool items; with source, copies them (with items
    // of their own) to source's position first. Records running across either
    // tick are cut there; with splitAudio so are the regions of audio events
    // sounding across it, the rest of a region going to a new event.
    void EraseToRests(int32_t from, int32_t to, TrackCursor* source, bool splitAudio = false);
    // Inserts n records from source's position at this cursor's; filter(tick,
    // record, argument) marks a copy: 1 sets bit 5 of byte 11, 2 bit 4. False
    // when the record sizes differ or the track cannot grow.
    using CopyFilter = int (*)(int32_t tick, const SongEventRecord& record, void* argument);
    bool CopyFrom(TrackCursor& source, int n, bool advance, CopyFilter filter = nullptr, void* argument = nullptr);
    // The same, each copied event getting its own pool item.
    bool CopyWithData(TrackCursor& source, int n, bool advance, CopyFilter filter = nullptr,
                      void* argument = nullptr);
    bool EnsureEndMarker();
    int32_t TrackEndTick();

    // What changed under the cursor since the caller last looked.
    uint32_t changeFlags = 0;
    int changedFirst = -1;
    int changedLast = -1;
    void WidenChange(uint32_t kind, int first, int last);

private:
    friend class SongTrack;
    SongEventRecord* at(int index);
    int InsertOneAtTick(SongEventRecord record, int32_t target, bool sameTickFirst);
    // Inserts rests for the ticks before index; the number inserted.
    int InsertRests(int index, int32_t ticks);
    // Cuts the record whose step runs across tick so that a record starts
    // there; the index of the first record at or after tick.
    int SplitAt(int32_t tick);
    // Cuts the region of an audio event sounding across tick: the region ends
    // there and a new event at tick plays the rest.
    void SplitAudioAt(int32_t tick);

    SongTrack* track_;
    bool external_;
    int index_ = 0;
    int32_t tick_ = 0;
    int32_t target_ = 0;
};
