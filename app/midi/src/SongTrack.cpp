#include "midi/SongTrack.h"

#include "midi/TrackContainers.h"
#include "midi/TrackCursor.h"

#include <algorithm>
#include <cstdlib>
#include <new>

SongTrack::SongTrack(int initialCapacity, int recordSize, int growthStep, TrackContainers* container, int index)
    : initialCapacity_(std::max(initialCapacity, 1)), recordSize_(recordSize), growthStep_(growthStep > 0 ? growthStep : 100),
      container_(container), index_(index)
{
    counters_.fill(static_cast<uint16_t>(std::rand()));
}

SongTrack::~SongTrack()
{
    for (TrackCursor* cursor : cursors_)
        cursor->track_ = nullptr;
}

bool SongTrack::EnsureStorage()
{
    if (capacity_ > 0)
        return true;
    try {
        records_.assign(initialCapacity_, SongEventRecord{});
    } catch (const std::bad_alloc&) {
        NotifyChange(kChangeAllocationFailure, 0, -1);
        return false;
    }
    capacity_ = initialCapacity_;
    return true;
}

bool SongTrack::Reserve(int n)
{
    const long long wanted = static_cast<long long>(growthStep_) * (n / growthStep_ + 1);
    if (wanted > 0x7FFFFFFF / 16) {
        Bump(kFailures);
        NotifyChange(kChangeAllocationFailure, 0, -1);
        return false;
    }
    try {
        records_.resize(static_cast<size_t>(wanted));
    } catch (const std::bad_alloc&) {
        Bump(kFailures);
        NotifyChange(kChangeAllocationFailure, 0, -1);
        return false;
    }
    capacity_ = static_cast<int>(wanted);
    count_ = std::min(count_, capacity_);
    return true;
}

void SongTrack::Clear(bool keepEnd, bool clearSelection)
{
    if (keepEnd && count_ > 0 && records_[count_ - 1].kind() == kEventEnd) {
        records_[0] = records_[count_ - 1];
        count_ = 1;
    } else {
        count_ = 0;
    }
    NotifyChange(kChangeRecords, 0, count_);
    names_.Clear();
    if (clearSelection && container_ && !IsAudioBusy()) {
        const SongSelection& selection = container_->selection();
        if (selection.exists() && selection.firstTrack == selection.lastTrack && selection.tracks.test(index_))
            container_->ClearSelection(true);
    }
}

void SongTrack::Attach(TrackCursor* cursor, bool lockHeld)
{
    EnsureStorage();
    if (container_ && !lockHeld) {
        std::lock_guard<std::recursive_mutex> hold(container_->lock());
        cursors_.push_back(cursor);
    } else {
        cursors_.push_back(cursor);
    }
}

void SongTrack::Detach(TrackCursor* cursor)
{
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

void SongTrack::Bump(Counter counter)
{
    ++counters_[counter];
    if (counter != kTotal)
        ++counters_[kTotal];
}

void SongTrack::NotifyChange(uint32_t kind, int first, int last)
{
    if (kind & kChangeRecords)
        Bump(kRecords);
    if (kind & kChangeNameList)
        Bump(kNames);
    if (kind & kChangeAllocationFailure)
        Bump(kFailures);
    for (TrackCursor* cursor : cursors_)
        cursor->WidenChange(kind, first, last);
    if (container_ && index_ >= 0)
        container_->NotifyClients(index_, kind, first, last);
}
