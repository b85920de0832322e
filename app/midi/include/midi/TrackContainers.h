// A container of one song's 276 track slots, its event data pools, its
// name list, change counters and observers; the base of the song and of
// the copy-and-paste store.
#pragma once

#include "midi/EventBlockPool.h"
#include "midi/NameList.h"
#include "midi/SongTrack.h"
#include "midi/TrackCursor.h"

#include "win32/types.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TrackContainerClient;
class SnapshotList;
class CAudioFileLoadQueue;
class CFileUseRegistry;
class PeakBuildThread;
class PeakCache;

namespace SongTracks {
inline constexpr int kSlots = 276;
inline constexpr int kMeasure = 2;
inline constexpr int kTempo = 3;
inline constexpr int kChord = 4;
inline constexpr int kClick = 6;
inline constexpr int kEvents = 7;
inline constexpr int kFirstMidi = 8;
inline constexpr int kLastMidi = 263;
inline constexpr int kFirstAudio = 264;
inline constexpr int kLastAudio = 271;
inline constexpr int kItems = 272;
inline constexpr int kEvents2 = 273;
inline constexpr int kNoEndMarker = 274;
inline constexpr int kScratch = 275;
inline constexpr int kParts = 265;
} // namespace SongTracks

enum SongPool { kPoolShortTexts, kPoolAudio, kPoolExclusive, kPoolSpare, kPoolSubKindTexts, kPoolLongItems, kPoolTextItems, kPoolCount };

struct SongSelection {
    uint8_t kind = 0;
    uint8_t type = 0;
    std::bitset<SongTracks::kSlots> tracks;
    int firstTrack = -1, lastTrack = -1;
    int32_t firstTick = -1, lastTick = -1;
    int32_t firstIndex = -1, lastIndex = -1;
    bool exists() const { return kind != 0 && type != 0 && firstTrack >= 0 && lastTrack >= 0; }
};

class TrackContainers {
public:
    // Counter roles within the 21 change counters.
    enum Counter {
        kCounterPosition, kCounterSelection, kCounterNames, kCounterReset, kCounterSettings, kCounterDefault,
        kCounterPeaks, kCounterTotal, kCounterRecords, kCounterParts, kCounterDefault2, kCounterDefault3,
        kCounterDefault4, kCounterSongBytes, kCounterSigned, kCounterCount = 21
    };

    explicit TrackContainers(int type);
    virtual ~TrackContainers();
    TrackContainers(const TrackContainers&) = delete;
    TrackContainers& operator=(const TrackContainers&) = delete;

    virtual void Clear();
    virtual void MarkModified() {}
    virtual int GetContainerKind() const { return 4; }

    // A new cursor on the track, created with an end marker on first use; no
    // change is counted for it. Null for an index outside the slots.
    std::unique_ptr<TrackCursor> OpenTrackCursor(int index);
    SongTrack* Track(int index) const;
    bool IsTrackEmpty(int index) const;
    int TrackChangeCount(int index) const;
    void ResetTrackCursors();
    // Called by a cursor on release: leaves the track and drops an empty one.
    void ReleaseCursor(TrackCursor* cursor);

    EventBlockPool& pool(SongPool which) { return pools_[which]; }
    const EventBlockPool& pool(SongPool which) const { return pools_[which]; }
    std::recursive_mutex& lock() { return lock_; }
    int type() const { return type_; }
    bool modified() const { return modified_; }

    void Bump(Counter counter);
    const std::array<uint16_t, kCounterCount>& counters() const { return counters_; }

    void AttachClient(TrackContainerClient* client);
    void DetachClient(TrackContainerClient* client);
    // Passes a change of a track's records, or a container-level change of a part, to every client.
    void NotifyClients(int track, uint32_t kind, int first, int last);
    void NotifyPartChange(uint32_t kind, int part);

    // Song length and measures on the measure track.
    int32_t SongEndTick();
    int SongEndMeasure();
    int TickToMeasure(int32_t tick);
    int TickToMeasureAndOffset(int32_t tick, int32_t* offset);
    int32_t GetMeasureStartTick(int measure);
    uint8_t GetMeasureSignature(int measure);
    // The measure played at a 1-based play-order position, and its repeat count.
    int PlayOrderMeasure(int position, int* measure, int* repeats);
    // The last play-order position of the song.
    int LastPlayOrderMeasure();

    // Selection.
    const SongSelection& selection() const { return selection_; }
    void SetSelection(const SongSelection& selection) { selection_ = selection; }
    bool IsTrackSelected(int index) const;
    void ClearSelectionFlags(bool notify);
    void ClearSelection(bool notify);

    int SetCurrentPosition(int kind, int value, int value2, int value3);
    void GetCurrentPosition(int* kind, int* value, int* value2, int* value3) const;
    void AddName(int number, int bank, int value, const char* name);
    void ClearNames();
    NameList& names() { return names_; }
    // Device settings changed: nothing of the song follows them here.
    void OnSettingChange();

    SnapshotList& snapshots() { return *snapshots_; }

    // Audio items (the regions of the audio tracks' events). An attached
    // loader queue hears of the files they name: a load when an item is
    // stored, a release when it is freed, both when a replacement names
    // another file.
    uint16_t StoreAudioItem(const void* item, int length);
    void ReleaseAudioItem(uint16_t item);
    bool ReplaceAudioItem(uint16_t item, const void* data, int length);
    // The file an audio item names; empty when none.
    std::string AudioItemPath(uint16_t item) const;
    // Sets the peaks-ready flag of the audio events naming path (every one
    // without a path); with ready false a valid peak file makes them ready
    // after all, and without one the peaks are asked of the peak worker.
    // The number of events changed.
    int UpdateAudioEventPeaks(const char* path, bool ready, bool notify, bool stopAtFirst);
    void AttachLoaderQueue(CAudioFileLoadQueue* queue) { loaderQueue_ = queue; }
    // The peak cache and worker belong to the container from now on; the
    // registry and the view the peaks are built for stay their owners'.
    void AttachPeakServices(std::unique_ptr<PeakCache> cache, std::unique_ptr<PeakBuildThread> worker,
                            CFileUseRegistry* registry, HWND view);

    // Measure-play-order table: entry 0 (count, base), then (measure, repeats).
    std::vector<std::pair<int, int>> playOrder;

protected:
    void ClearTracksAndPools();
    void SetModifiedFlag(bool on) { modified_ = on; }

private:
    // Whether the play-order table is in force (a name entry 0x7FFF in banks 3-9).
    bool HasPlayOrder() const;
    bool PlayOrderRepeats() const;

    int type_;
    bool modified_ = false;
    int position_[4] = {-1, -1, -1, -1};
    SongSelection selection_;
    NameList names_;
    std::array<uint16_t, kCounterCount> counters_{};
    std::array<EventBlockPool, kPoolCount> pools_;
    std::unique_ptr<SnapshotList> snapshots_;
    std::vector<TrackContainerClient*> clients_;
    std::array<std::unique_ptr<SongTrack>, SongTracks::kSlots> tracks_;
    std::recursive_mutex lock_;
    CAudioFileLoadQueue* loaderQueue_ = nullptr;
    std::unique_ptr<PeakCache> peakCache_;
    std::unique_ptr<PeakBuildThread> peakWorker_;
    CFileUseRegistry* fileUse_ = nullptr;
    HWND peakView_ = nullptr;
};

// Whether an audio operation or a render is running: then a track clear
// leaves the selection alone.
bool IsAudioBusy();
void SetAudioBusyQuery(bool (*query)());
