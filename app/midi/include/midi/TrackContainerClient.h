// An observer of a container: collects, per track and per change kind, the
// ranges that changed until its owner resets them.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

class TrackContainers;

class TrackContainerClient {
public:
    using Range = std::pair<int, int>;
    static constexpr int kRecordKinds = 7;
    static constexpr int kPartKinds = 10;

    TrackContainerClient() { Reset(); }
    ~TrackContainerClient();
    TrackContainerClient(const TrackContainerClient&) = delete;
    TrackContainerClient& operator=(const TrackContainerClient&) = delete;

    void Attach(TrackContainers* container);
    void Detach();
    void Reset();
    TrackContainers* container() const { return container_; }

    void OnRecordChange(int track, uint32_t kind, int first, int last, int trackCount);
    void OnPartChange(uint32_t kind, int part);

    Range records(int track) const { return records_[track]; }
    Range names(int track) const { return names_[track]; }
    Range tracksOfKind(uint32_t kind) const { return kindTracks_[RecordKindSlot(kind)]; }
    Range namesTracks() const { return namesTracks_; }
    Range partsOfKind(uint32_t kind) const;
    Range parts() const { return parts_; }

private:
    static int RecordKindSlot(uint32_t kind);
    static int PartKindSlot(uint32_t kind);
    static void Widen(Range& range, int first, int last);

    TrackContainers* container_ = nullptr;
    std::array<Range, 276> records_;
    std::array<Range, 276> names_;
    std::array<Range, kRecordKinds> kindTracks_;
    Range namesTracks_;
    std::array<Range, kPartKinds> kindParts_;
    Range parts_;
};
