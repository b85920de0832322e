// Undo snapshots of a container's tracks: each one a byte block that grows
// with every track added, records and the pool blocks of the track's group.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

class TrackContainers;

struct TrackSnapshot {
    int id = 0;
    std::bitset<276> tracks;
    // Which pool groups the block already holds: short texts, audio, MIDI, items.
    std::bitset<6> pools;
    std::vector<uint8_t> bytes;
};

class SnapshotList {
public:
    static constexpr int kLimit = 20;
    void TrimSnapshots(int keep);
    void DropRedo() { redo_.clear(); }
    // Trims the undo list to the limit less one, drops redo and starts a new snapshot on the next track added.
    void BeginSnapshot(int id);
    // Adds a copy of the track to the current snapshot; false when snapshots are off.
    bool AddTrack(TrackContainers& container, int index);
    void Clear();
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    std::deque<TrackSnapshot>& undo() { return undo_; }
    std::deque<TrackSnapshot>& redo() { return redo_; }

private:
    std::deque<TrackSnapshot> undo_;
    std::deque<TrackSnapshot> redo_;
    int pendingId_ = 0;
    bool startNew_ = false;
    bool enabled_ = true;
};
