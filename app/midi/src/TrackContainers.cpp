#include "midi/TrackContainers.h"

#include "midi/AudioItems.h"
#include "midi/MeasureLength.h"
#include "midi/Snapshots.h"
#include "midi/TrackContainerClient.h"

#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "playback/AudioFileLoadQueue.h"

#include <algorithm>

namespace {
bool (*gAudioBusyQuery)() = nullptr;

struct MeasureRecord {
    int32_t tick;
    uint8_t signature;
};

// The measure records, and the tick of the track's last record.
std::vector<MeasureRecord> MeasureRecords(TrackContainers& container, int32_t* endTick = nullptr)
{
    std::vector<MeasureRecord> measures;
    SongTrack* track = container.Track(SongTracks::kMeasure);
    int32_t tick = 0, last = 0;
    for (int i = 0; track && i < track->count(); ++i) {
        const SongEventRecord& record = track->records()[i];
        if (record.kind() == kEventMeasure)
            measures.push_back({tick, record.bytes[5]});
        last = tick;
        tick += record.step();
    }
    if (endTick)
        *endTick = last;
    return measures;
}
} // namespace

bool IsAudioBusy()
{
    return gAudioBusyQuery && gAudioBusyQuery();
}

void SetAudioBusyQuery(bool (*query)())
{
    gAudioBusyQuery = query;
}

TrackContainers::TrackContainers(int type) : type_(type), snapshots_(std::make_unique<SnapshotList>())
{
    for (EventBlockPool& pool : pools_)
        pool.Create();
}

TrackContainers::~TrackContainers()
{
    for (TrackContainerClient* client : std::vector<TrackContainerClient*>(clients_))
        client->Detach();
}

void TrackContainers::Bump(Counter counter)
{
    ++counters_[counter];
    if (counter != kCounterTotal)
        ++counters_[kCounterTotal];
}

SongTrack* TrackContainers::Track(int index) const
{
    return index >= 0 && index < SongTracks::kSlots ? tracks_[index].get() : nullptr;
}

std::unique_ptr<TrackCursor> TrackContainers::OpenTrackCursor(int index)
{
    if (index < 0 || index >= SongTracks::kSlots)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const auto saved = counters_;
    const bool savedModified = modified_;
    const bool created = !tracks_[index];
    if (created)
        tracks_[index] = std::make_unique<SongTrack>(5, 12, 100, this, index);
    SongTrack* track = tracks_[index].get();
    const auto savedTrack = track->counters();
    auto cursor = std::make_unique<TrackCursor>(track);
    if (created && type_ == 1 && index != SongTracks::kNoEndMarker) {
        cursor->EnsureEndMarker();
        track->setModified(false);
    }
    counters_ = saved;
    modified_ = savedModified;
    track->counters() = savedTrack;
    cursor->changeFlags = 0;
    cursor->changedFirst = cursor->changedLast = -1;
    return cursor;
}

void TrackContainers::ReleaseCursor(TrackCursor* cursor)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    SongTrack* track = cursor->track();
    track->Detach(cursor);
    const int index = track->index();
    const bool onlyEnd = index != -1 && index != SongTracks::kNoEndMarker && track->count() == 1 &&
                         track->records()[0].kind() == kEventEnd;
    const bool empty = track->count() == 0 || onlyEnd;
    if (empty && track->cursors().empty() && (!track->modified() || index == SongTracks::kScratch) && index >= 0 &&
        index < SongTracks::kSlots && tracks_[index].get() == track)
        tracks_[index].reset();
}

bool TrackContainers::IsTrackEmpty(int index) const
{
    SongTrack* track = Track(index);
    return !track || track->count() <= 1;
}

int TrackContainers::TrackChangeCount(int index) const
{
    SongTrack* track = Track(index);
    return track ? track->counters()[SongTrack::kRecords] : 0;
}

void TrackContainers::ResetTrackCursors()
{
    for (int i = 0; i < SongTracks::kSlots; ++i) {
        if (!tracks_[i])
            continue;
        tracks_[i]->setModified(false);
        if (tracks_[i]->count() <= 1)
            OpenTrackCursor(i);
    }
    modified_ = false;
}

void TrackContainers::ClearTracksAndPools()
{
    // The loader lets go of every file before the audio pool goes.
    if (loaderQueue_)
        for (int item = 0; item < pool(kPoolAudio).BlockCount() * EventBlockPool::kItemsPerBlock; ++item) {
            const std::string path = AudioItemPath(static_cast<uint16_t>(item));
            if (!path.empty())
                loaderQueue_->PostRequest(nullptr, kReleaseFileName, path.c_str());
        }
    for (EventBlockPool& pool : pools_) {
        pool.FreeAll();
        pool.Create();
    }
    for (auto& track : tracks_) {
        if (!track)
            continue;
        track->Clear(true, false);
        track->Reserve(track->count());
        track->setModified(false);
    }
    ClearSelection(false);
    names_.Clear();
    Bump(kCounterRecords);
    Bump(kCounterReset);
}

void TrackContainers::Clear()
{
    ClearTracksAndPools();
}

void TrackContainers::AttachClient(TrackContainerClient* client)
{
    clients_.push_back(client);
}

void TrackContainers::DetachClient(TrackContainerClient* client)
{
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void TrackContainers::NotifyClients(int track, uint32_t kind, int first, int last)
{
    if (track != SongTracks::kScratch && (kind & kChangeRecords))
        Bump(kCounterRecords);
    if (kind & kChangeAllocationFailure)
        Bump(kCounterParts);
    const int count = Track(track) ? Track(track)->count() : 0;
    for (TrackContainerClient* client : clients_)
        client->OnRecordChange(track, kind, first, last, count);
}

void TrackContainers::NotifyPartChange(uint32_t kind, int part)
{
    for (TrackContainerClient* client : clients_)
        client->OnPartChange(kind, part);
}

int32_t TrackContainers::SongEndTick()
{
    int32_t end = 0;
    auto consider = [&](int index) {
        if (!Track(index))
            return;
        auto cursor = OpenTrackCursor(index);
        end = std::max(end, cursor->TrackEndTick());
    };
    for (int i = SongTracks::kFirstMidi; i <= SongTracks::kLastMidi; ++i)
        consider(i);
    for (int i : {SongTracks::kEvents2, SongTracks::kChord, SongTracks::kTempo, SongTracks::kEvents})
        consider(i);
    // Audio events last as long as their regions, items as long as they say.
    for (int i = SongTracks::kFirstAudio; i <= SongTracks::kLastAudio; ++i)
        if (Track(i)) {
            auto cursor = OpenTrackCursor(i);
            end = std::max(end, AudioTrackEndTick(*cursor));
        }
    if (Track(SongTracks::kItems)) {
        auto cursor = OpenTrackCursor(SongTracks::kItems);
        end = std::max(end, ItemTrackEndTick(*cursor));
    }
    int32_t measures = 0;
    for (const MeasureRecord& m : MeasureRecords(*this))
        measures += MeasureTicks(m.signature);
    return std::max(end, measures);
}

int TrackContainers::SongEndMeasure()
{
    return TickToMeasure(SongEndTick());
}

int TrackContainers::TickToMeasure(int32_t tick)
{
    int32_t offset = 0;
    return TickToMeasureAndOffset(tick, &offset);
}

int TrackContainers::TickToMeasureAndOffset(int32_t tick, int32_t* offset)
{
    if (tick < 0) {
        *offset = 0;
        return 1;
    }
    int32_t endTick = 0;
    const std::vector<MeasureRecord> measures = MeasureRecords(*this, &endTick);
    if (measures.empty()) {
        *offset = tick % 1920;
        return tick / 1920 + 1;
    }
    int measure = 0;
    if (tick < endTick) {
        for (const MeasureRecord& m : measures)
            if (m.tick <= tick)
                ++measure;
        measure = std::max(measure, 1);
    } else {
        const MeasureRecord& last = measures.back();
        measure = (tick - last.tick) / MeasureTicks(last.signature) + static_cast<int>(measures.size());
    }
    *offset = tick - GetMeasureStartTick(measure);
    return measure;
}

int32_t TrackContainers::GetMeasureStartTick(int measure)
{
    if (measure <= 0)
        return 0;
    const std::vector<MeasureRecord> measures = MeasureRecords(*this);
    if (measure <= static_cast<int>(measures.size()))
        return measures[measure - 1].tick;
    const int k = measures.empty() ? 1 : static_cast<int>(measures.size());
    const int32_t c = measures.empty() ? 0 : measures.back().tick;
    const int32_t length = measures.empty() ? 1920 : MeasureTicks(measures.back().signature);
    return (measure - k) * length + c;
}

uint8_t TrackContainers::GetMeasureSignature(int measure)
{
    const std::vector<MeasureRecord> measures = MeasureRecords(*this);
    if (measures.empty() || measure <= 0)
        return kFourFour;
    return measures[std::min<size_t>(measure, measures.size()) - 1].signature;
}

namespace {
// The name-list entry that switches the measure play order on: number 0x7FFF in banks 3-9.
constexpr int kPlayOrderName = 0x7FFF;
constexpr uint32_t kPlayOrderBanks = 0x00090003;
} // namespace

bool TrackContainers::HasPlayOrder() const
{
    return !playOrder.empty() && playOrder[0].first >= 1 &&
           names_.Find(kPlayOrderName, kPlayOrderBanks, nullptr, NameList::kExact) != nullptr;
}

bool TrackContainers::PlayOrderRepeats() const
{
    for (const NameListEntry& e : names_.entries())
        if (e.number == kPlayOrderName && (e.bank == 7 || e.bank == 8) && ((e.value >> 16) & 0xFF) != 0)
            return true;
    return false;
}

int TrackContainers::PlayOrderMeasure(int position, int* measure, int* repeats)
{
    if (position < 1)
        return 0;
    *measure = position;
    *repeats = 0;
    if (!HasPlayOrder())
        return 1;
    const int count = playOrder[0].first;
    const int base = playOrder[0].second;
    if (position < count && position < static_cast<int>(playOrder.size())) {
        *measure = playOrder[position].first;
        *repeats = playOrder[position].second;
        return 1;
    }
    position += base - count;
    if (!PlayOrderRepeats()) {
        *measure = position;
        return 1;
    }
    *measure = position + 1;
    int naming = 0;
    for (size_t i = 1; i < playOrder.size() && static_cast<int>(i) < count; ++i)
        if (playOrder[i].first == *measure)
            ++naming;
    *repeats = naming;
    return 0;
}

int TrackContainers::LastPlayOrderMeasure()
{
    const int end = SongEndMeasure();
    if (!HasPlayOrder() || PlayOrderRepeats())
        return end;
    // The song's last measure as a play-order position: positions past the
    // table run on from its base; a song that ends inside the table ends with it.
    const int count = playOrder[0].first;
    const int position = end - (playOrder[0].second - count);
    return position >= count ? position : count - 1;
}

bool TrackContainers::IsTrackSelected(int index) const
{
    return selection_.exists() && index >= 0 && index < SongTracks::kSlots && selection_.tracks.test(index);
}

void TrackContainers::ClearSelectionFlags(bool notify)
{
    if (selection_.kind != 1)
        return;
    auto clear = [&](int track, int from, int to) {
        SongTrack* t = Track(track);
        if (!t)
            return;
        from = std::clamp(from, 0, t->count());
        to = std::clamp(to, 0, t->count());
        for (int i = from; i < to; ++i)
            t->records()[i].bytes[11] &= 0x7F;
        if (notify && to > from)
            t->NotifyChange(kChangeRecords, from, to);
    };
    if (selection_.type == 2) {
        const int a = std::min(selection_.firstIndex, selection_.lastIndex);
        const int b = std::max(selection_.firstIndex, selection_.lastIndex);
        clear(selection_.firstTrack, a, b + 1);
        return;
    }
    for (int track = std::max(selection_.firstTrack, 0); track <= selection_.lastTrack && track < SongTracks::kSlots; ++track) {
        if (!selection_.tracks.test(track) || !Track(track))
            continue;
        if (selection_.firstTick < 0) {
            clear(track, 0, Track(track)->count());
            continue;
        }
        auto cursor = OpenTrackCursor(track);
        cursor->SeekTick(selection_.firstTick);
        const int from = cursor->index();
        cursor->SeekTick(selection_.lastTick);
        clear(track, from, cursor->index() + 1);
    }
}

void TrackContainers::ClearSelection(bool notify)
{
    if (!selection_.exists())
        return;
    ClearSelectionFlags(notify);
    selection_ = SongSelection{};
    Bump(kCounterSelection);
}

int TrackContainers::SetCurrentPosition(int kind, int value, int value2, int value3)
{
    if (!(kind == 3 || kind == 4 || kind == -1 || (kind >= 7 && kind <= 273)))
        return 0;
    position_[0] = kind;
    position_[1] = value;
    position_[2] = value2;
    position_[3] = value3;
    Bump(kCounterPosition);
    return 1;
}

void TrackContainers::GetCurrentPosition(int* kind, int* value, int* value2, int* value3) const
{
    *kind = position_[0];
    *value = position_[1];
    *value2 = position_[2];
    *value3 = position_[3];
}

void TrackContainers::AddName(int number, int bank, int value, const char* name)
{
    names_.Add({static_cast<int16_t>(number), static_cast<int16_t>(bank), value, name ? name : ""});
    Bump(kCounterNames);
    if (SongTrack* measures = Track(SongTracks::kMeasure))
        for (TrackCursor* cursor : measures->cursors())
            cursor->WidenChange(1024, 0, -1);
    MarkModified();
}

void TrackContainers::ClearNames()
{
    names_.Clear();
}

void TrackContainers::OnSettingChange()
{
    // The device settings are read again, and nothing of them reaches the song.
}
