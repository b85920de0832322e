// One track of a song: a growable array of 12-byte event records in time
// order, its name list, change counters and the cursors walking it.
#pragma once

#include "midi/NameList.h"
#include "midi/SongEvent.h"

#include <array>
#include <cstdint>
#include <vector>

class TrackContainers;
class TrackCursor;

// Change kinds reported to cursors and container clients.
enum SongChangeKind : uint32_t {
    kChangeRecords = 1,
    kChangeNameList = 4,
    kChangeAudioFlags = 0x400000,
    kChangeAudioItems = 0x1000000,
    kChangeLongItems = 0x2000000,
    kChangeTextItems = 0x4000000,
    kChangeSubKindItems = 0x8000000,
    kChangeAllocationFailure = 0x80000000,
};

class SongTrack {
public:
    enum Counter { kRecords, kNames, kFailures, kAudioFlags, kAudioItems, kLongItems, kTextItems, kSubKindItems, kTotal };

    SongTrack(int initialCapacity, int recordSize, int growthStep, TrackContainers* container, int index);
    ~SongTrack();
    SongTrack(const SongTrack&) = delete;
    SongTrack& operator=(const SongTrack&) = delete;

    // Capacity becomes growthStep x (n / growthStep + 1); false (and a failure
    // report) when storage cannot be had.
    bool Reserve(int n);
    void Clear(bool keepEnd, bool clearSelection);
    void Attach(TrackCursor* cursor, bool lockHeld);
    void Detach(TrackCursor* cursor);
    void NotifyChange(uint32_t kind, int first, int last);
    void Bump(Counter counter);

    int capacity() const { return capacity_; }
    int count() const { return count_; }
    int recordSize() const { return recordSize_; }
    int index() const { return index_; }
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    TrackContainers* container() const { return container_; }
    SongEventRecord* records() { return records_.data(); }
    const SongEventRecord* records() const { return records_.data(); }
    const std::vector<TrackCursor*>& cursors() const { return cursors_; }
    NameList& names() { return names_; }
    std::array<uint16_t, 9>& counters() { return counters_; }

private:
    friend class TrackCursor;
    bool EnsureStorage();

    std::vector<SongEventRecord> records_;
    NameList names_;
    int initialCapacity_;
    int capacity_ = 0;
    int count_ = 0;
    int recordSize_;
    int growthStep_;
    bool modified_ = false;
    TrackContainers* container_;
    int index_;
    std::array<uint16_t, 9> counters_{};
    std::vector<TrackCursor*> cursors_;
};
