#include "midi/Snapshots.h"

#include "midi/TrackContainers.h"

#include <cstring>
#include <new>

namespace {
void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + 4);
}

void AppendPool(std::vector<uint8_t>& out, const EventBlockPool& pool)
{
    for (int i = 0; i < pool.BlockCount(); ++i) {
        const std::vector<uint8_t>& block = pool.Block(i);
        AppendU32(out, static_cast<uint32_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    AppendU32(out, 0);
}

// The pool group of a track, or -1 when it uses none.
int GroupOf(int index)
{
    if (index == SongTracks::kEvents2)
        return 0;
    if (index >= SongTracks::kFirstAudio && index <= SongTracks::kLastAudio)
        return 1;
    if (index >= SongTracks::kFirstMidi && index <= SongTracks::kLastMidi)
        return 2;
    if (index == SongTracks::kItems)
        return 3;
    return -1;
}
} // namespace

void SnapshotList::TrimSnapshots(int keep)
{
    while (static_cast<int>(undo_.size()) > keep && !undo_.empty())
        undo_.pop_back();
}

void SnapshotList::BeginSnapshot(int id)
{
    TrimSnapshots(kLimit - 1);
    DropRedo();
    pendingId_ = id;
    startNew_ = true;
}

void SnapshotList::Clear()
{
    undo_.clear();
    redo_.clear();
    startNew_ = false;
}

bool SnapshotList::AddTrack(TrackContainers& container, int index)
{
    if (!enabled_ || index < 0 || index >= SongTracks::kSlots)
        return false;
    if (startNew_ || undo_.empty()) {
        undo_.push_front(TrackSnapshot{});
        undo_.front().id = pendingId_;
        startNew_ = false;
    }
    TrackSnapshot& snapshot = undo_.front();
    if (snapshot.tracks.test(index))
        return true;
    try {
        std::vector<uint8_t>& out = snapshot.bytes;
        AppendU32(out, static_cast<uint32_t>(index));
        SongTrack* track = container.Track(index);
        const NameList& names = index == SongTracks::kScratch ? container.names()
                                                               : (track ? track->names() : container.names());
        AppendU32(out, static_cast<uint32_t>(names.entries().size()));
        for (const NameListEntry& e : names.entries()) {
            AppendU32(out, static_cast<uint32_t>(static_cast<uint16_t>(e.number) | static_cast<uint16_t>(e.bank) << 16));
            AppendU32(out, static_cast<uint32_t>(e.value));
            out.insert(out.end(), e.name.begin(), e.name.end());
            out.push_back(0);
        }
        const int count = index != SongTracks::kScratch && track ? track->count() : 0;
        AppendU32(out, 12);
        AppendU32(out, static_cast<uint32_t>(count));
        if (count > 0) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(track->records());
            out.insert(out.end(), bytes, bytes + count * 12);
        }
        const int group = GroupOf(index);
        if (group >= 0 && !snapshot.pools.test(group)) {
            switch (group) {
            case 0: AppendPool(out, container.pool(kPoolShortTexts)); break;
            case 1: AppendPool(out, container.pool(kPoolAudio)); break;
            case 2:
                AppendPool(out, container.pool(kPoolExclusive));
                AppendPool(out, container.pool(kPoolSubKindTexts));
                break;
            default:
                AppendPool(out, container.pool(kPoolLongItems));
                AppendPool(out, container.pool(kPoolTextItems));
                break;
            }
            snapshot.pools.set(group);
        }
        snapshot.tracks.set(index);
    } catch (const std::bad_alloc&) {
        undo_.pop_front();
        enabled_ = false;
        return false;
    }
    return true;
}
