#include "midi/TrackContainerClient.h"

#include "midi/SongTrack.h"
#include "midi/TrackContainers.h"

#include <algorithm>

namespace {
constexpr uint32_t kRecordKindValues[] = {0, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
constexpr uint32_t kPartKindValues[] = {4096, 8192, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000};
} // namespace

TrackContainerClient::~TrackContainerClient()
{
    Detach();
}

void TrackContainerClient::Attach(TrackContainers* container)
{
    Detach();
    Reset();
    container_ = container;
    if (container_)
        container_->AttachClient(this);
}

void TrackContainerClient::Detach()
{
    if (container_)
        container_->DetachClient(this);
    container_ = nullptr;
}

void TrackContainerClient::Reset()
{
    records_.fill({-1, -1});
    names_.fill({-1, -1});
    kindTracks_.fill({-1, -1});
    namesTracks_ = {-1, -1};
    kindParts_.fill({-1, -1});
    parts_ = {-1, -1};
}

void TrackContainerClient::Widen(Range& range, int first, int last)
{
    range.first = range.first < 0 ? first : std::min(range.first, first);
    range.second = std::max(range.second, last);
}

int TrackContainerClient::RecordKindSlot(uint32_t kind)
{
    for (int i = 1; i < kRecordKinds; ++i)
        if (kind & kRecordKindValues[i])
            return i;
    return 0;
}

int TrackContainerClient::PartKindSlot(uint32_t kind)
{
    for (int i = 0; i < kPartKinds; ++i)
        if (kind == kPartKindValues[i])
            return i;
    return -1;
}

void TrackContainerClient::OnRecordChange(int track, uint32_t kind, int first, int last, int trackCount)
{
    if (track < 0 || track >= 276)
        return;
    if (kind & kChangeNameList) {
        Widen(names_[track], first, last < 0 ? first : last);
        Widen(namesTracks_, track, track);
        if (kind == kChangeNameList)
            return;
    }
    first = std::clamp(first, 0, trackCount);
    last = last < 0 ? first : std::min(last, trackCount);
    Widen(records_[track], first, last);
    Widen(kindTracks_[RecordKindSlot(kind)], track, track);
}

void TrackContainerClient::OnPartChange(uint32_t kind, int part)
{
    const int slot = PartKindSlot(kind);
    if (slot >= 0)
        Widen(kindParts_[slot], part, part);
    Widen(parts_, part, part);
}

TrackContainerClient::Range TrackContainerClient::partsOfKind(uint32_t kind) const
{
    const int slot = PartKindSlot(kind);
    return slot >= 0 ? kindParts_[slot] : Range{-1, -1};
}
