#include "midi/TrackCursor.h"

#include "midi/SongTrack.h"
#include "midi/AudioItems.h"
#include "midi/TempoMap.h"
#include "midi/TrackContainers.h"

#include "VxWaveCore/RateConverter.h"
#include "playbackdevices/DeviceSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The pool a record's item lies in, where the record names it and the
// largest item read back from that pool; kPoolCount for a record without one.
struct PoolRef {
    SongPool pool = kPoolCount;
    int at = 4;
    int largest = 0;
};

PoolRef PoolOf(const SongEventRecord& record)
{
    switch (record.kind()) {
    case kEventTextItem: return {kPoolTextItems, 8, 294};
    case kEventLongItem: return {kPoolLongItems, 4, 310};
    case kEventSubKindItem: return (record.bytes[3] & 0x3F) == 6 ? PoolRef{kPoolSubKindTexts, 6, 100} : PoolRef{};
    case kEventShortText: return {kPoolShortTexts, 4, 36};
    case kEventExclusiveData: return {kPoolExclusive, 4, 312};
    case kEventAudio: return {kPoolAudio, 4, 308};
    default: return {};
    }
}
} // namespace

TrackCursor::TrackCursor(SongTrack* track, bool external) : track_(track), external_(external)
{
    if (track_)
        track_->Attach(this, false);
}

TrackCursor::~TrackCursor()
{
    if (!track_ || external_)
        return;
    if (track_->container())
        track_->container()->ReleaseCursor(this);
    else
        track_->Detach(this);
}

int TrackCursor::count() const
{
    return track_ ? track_->count() : 0;
}

SongEventRecord* TrackCursor::at(int index)
{
    return track_->records() + index;
}

const SongEventRecord* TrackCursor::current() const
{
    return track_ && index_ < track_->count() ? track_->records() + index_ : nullptr;
}

void TrackCursor::WidenChange(uint32_t kind, int first, int last)
{
    const int n = count();
    first = std::clamp(first, 0, n);
    last = last < 0 ? first : std::min(last, n);
    changeFlags |= kind;
    changedFirst = changedFirst < 0 ? first : std::min(changedFirst, first);
    changedLast = std::max(changedLast, last);
}

int32_t TrackCursor::TickAtIndex(int index) const
{
    index = std::clamp(index, 0, count());
    int32_t tick = 0;
    const SongEventRecord* records = track_->records();
    for (int i = 0; i < index; ++i)
        tick += records[i].step();
    return tick;
}

void TrackCursor::SetIndex(int index)
{
    const int n = count();
    index = std::clamp(index, 0, n);
    if (index == index_ + 1 && index_ < n)
        tick_ += at(index_)->step();
    else if (index != index_)
        tick_ = TickAtIndex(index);
    index_ = index;
}

int32_t TrackCursor::SeekTick(int32_t tick, bool relative)
{
    const int n = count();
    if (relative && tick >= 0) {
        target_ += tick;
    } else {
        target_ = tick < 0 && !relative ? 0 : (relative ? target_ + tick : tick);
        index_ = 0;
        tick_ = 0;
    }
    if (n == 0)
        return 0;
    if (index_ >= n) {
        index_ = n - 1;
        tick_ = TickAtIndex(index_);
    }
    if (tick_ > target_) {
        index_ = 0;
        tick_ = 0;
    }
    const SongEventRecord* records = track_->records();
    while (tick_ < target_ && index_ + 1 < n && tick_ + records[index_].step() <= target_) {
        tick_ += records[index_].step();
        ++index_;
    }
    // Several records may share the target tick: stop on the first of them.
    while (index_ > 0 && records[index_ - 1].step() == 0 && tick_ == target_)
        --index_;
    return tick_;
}

int TrackCursor::Read(SongEventRecord* out, int n, bool advance)
{
    const int copied = ReadAt(index_, out, n);
    if (advance)
        for (int i = 0; i < copied; ++i)
            Next();
    return copied;
}

int TrackCursor::ReadAt(int index, SongEventRecord* out, int n) const
{
    const int total = count();
    index = std::clamp(index, 0, total);
    const int copied = std::max(0, std::min(n, total - index));
    if (copied > 0)
        std::memcpy(out, track_->records() + index, copied * sizeof(SongEventRecord));
    return copied;
}

bool TrackCursor::OpenGap(int n, int index, int span, bool notify)
{
    if (!track_)
        return false;
    const int total = track_->count();
    index = index < 0 ? index_ : std::clamp(index, 0, total);
    if (n > 0) {
        if (total + n > track_->capacity() && !track_->Reserve(total + n))
            return false;
        const int moved = span > 0 ? std::min(span, total - index) : total - index;
        SongEventRecord* records = track_->records();
        std::memmove(records + index + n, records + index, moved * sizeof(SongEventRecord));
        std::memset(static_cast<void*>(records + index), 0, n * sizeof(SongEventRecord));
        track_->count_ = total + n;
    } else if (n < 0) {
        const int removed = std::min(-n, total - index);
        SongEventRecord* records = track_->records();
        std::memmove(records + index, records + index + removed, (total - index - removed) * sizeof(SongEventRecord));
        track_->count_ = total - removed;
    }
    track_->setModified(true);
    if (index_ > track_->count())
        SetIndex(track_->count());
    if (notify)
        track_->NotifyChange(kChangeRecords, index, track_->count());
    return true;
}

bool TrackCursor::InsertRecords(const SongEventRecord* records, int n, bool advance, bool notify)
{
    const int index = index_;
    if (!OpenGap(n, index, 0, false))
        return false;
    std::memcpy(at(index), records, n * sizeof(SongEventRecord));
    if (notify)
        track_->NotifyChange(kChangeRecords, index, track_->count());
    if (advance)
        SetIndex(index + n);
    return true;
}

bool TrackCursor::WriteAt(int index, const SongEventRecord* records, int n)
{
    index = std::clamp(index, 0, count());
    const int extra = index + n - count();
    if (extra > 0) {
        if (index + n > track_->capacity() && !track_->Reserve(index + n))
            return false;
        track_->count_ = index + n;
    }
    std::memcpy(at(index), records, n * sizeof(SongEventRecord));
    track_->setModified(true);
    track_->NotifyChange(kChangeRecords, index, index + n);
    return true;
}

bool TrackCursor::WriteRecords(const SongEventRecord* records, int n, bool advance)
{
    const int index = index_;
    if (!WriteAt(index, records, n))
        return false;
    if (advance)
        SetIndex(index + n);
    return true;
}

bool TrackCursor::DeleteRecords(SongEventRecord* out, int n)
{
    if (out)
        ReadAt(index_, out, n);
    const int index = index_;
    const bool done = OpenGap(-n, index, 0, true);
    tick_ = TickAtIndex(index_);
    return done;
}

bool TrackCursor::DeleteWithData(SongEventRecord* out, int n)
{
    if (!out) {
        const int last = std::min(count(), index_ + n);
        for (int i = index_; i < last; ++i)
            ReleaseEventData(*at(i));
    }
    return DeleteRecords(out, n);
}

int TrackCursor::Find(bool allMatch, const FindPair* pairs, int pairCount, int32_t limit, bool forward,
                      int32_t* remaining)
{
    const int n = count();
    int32_t left = limit;
    for (int i = index_; i >= 0 && i < n; i += forward ? 1 : -1) {
        const SongEventRecord* record = at(i);
        int matches = 0;
        for (int p = 0; p < pairCount; ++p)
            matches += record->bytes[pairs[p].offset] == pairs[p].value;
        if (allMatch ? matches == pairCount : matches > 0) {
            SetIndex(i);
            if (remaining)
                *remaining = left;
            return 1;
        }
        if (limit != kNoTickLimit) {
            const int32_t step = forward ? record->step() : (i > 0 ? at(i - 1)->step() : 0);
            left -= step;
            if (left < 0)
                break;
        }
    }
    if (remaining)
        *remaining = left;
    return 0;
}

int TrackCursor::FindNext(bool allMatch, const FindPair* pairs, int pairCount, int32_t limit, bool forward,
                          int32_t* remaining)
{
    if (forward) {
        if (index_ + 1 >= count())
            return 0;
        Next();
    } else {
        if (index_ == 0)
            return 0;
        Previous();
    }
    return Find(allMatch, pairs, pairCount, limit, forward, remaining);
}

int TrackCursor::InsertRests(int index, int32_t ticks)
{
    std::vector<SongEventRecord> rests;
    while (ticks > 0) {
        const int32_t step = std::min<int32_t>(ticks, kLongestRest);
        rests.push_back(MakeSongEventRest(static_cast<uint16_t>(step)));
        ticks -= step;
    }
    if (rests.empty())
        return 0;
    SetIndex(index);
    if (!InsertRecords(rests.data(), static_cast<int>(rests.size()), false, false))
        return -1;
    return static_cast<int>(rests.size());
}

int TrackCursor::InsertOneAtTick(SongEventRecord record, int32_t target, bool sameTickFirst)
{
    if (count() == 0 && !EnsureEndMarker())
        return -1;
    int index = std::min(index_, count() - 1);
    int32_t tick = index == index_ ? tick_ : TickAtIndex(index);
    if (tick > target) {
        index = 0;
        tick = 0;
    }
    auto records = [this] { return track_->records(); };
    while (index + 1 < count() && records()[index].kind() != kEventEnd) {
        const int32_t next = tick + records()[index].step();
        if (sameTickFirst ? next >= target : next > target)
            break;
        tick = next;
        ++index;
    }
    SongEventRecord* here = records() + index;
    if (here->kind() == kEventEnd) {
        if (tick < target) {
            int32_t gap = target - tick;
            if (index > 0) {
                SongEventRecord* before = here - 1;
                const int32_t grow = std::min<int32_t>(gap, std::max(0, kLongestRest - before->step()));
                before->setStep(static_cast<uint16_t>(before->step() + grow));
                gap -= grow;
            }
            const int inserted = InsertRests(index, gap);
            if (inserted < 0)
                return -1;
            index += inserted;
        }
        index_ = index;
        tick_ = target;
        if (!InsertRecords(&record, 1, false, false))
            return -1;
        return index;
    }
    if (tick == target) {
        if (here->kind() == kEventRest) {
            record.setStep(here->step());
            *here = record;
            index_ = index;
            tick_ = tick;
            return index;
        }
        if (sameTickFirst) {
            record.setStep(0);
            index_ = index;
            tick_ = tick;
            return InsertRecords(&record, 1, false, false) ? index : -1;
        }
        record.setStep(here->step());
        here->setStep(0);
    } else {
        const int32_t cut = target - tick;
        record.setStep(static_cast<uint16_t>(here->step() - cut));
        here->setStep(static_cast<uint16_t>(cut));
    }
    index_ = index + 1;
    tick_ = target;
    return InsertRecords(&record, 1, false, false) ? index + 1 : -1;
}

int TrackCursor::InsertAtTick(const SongEventRecord* records, int n, bool sameTickFirst)
{
    if (!track_)
        return -1;
    int last = -1;
    int first = count();
    int32_t target = target_;
    for (int i = 0; i < n; ++i) {
        const SongEventRecord& record = records[i];
        if (record.kind() == kEventEnd)
            break;
        if (record.kind() != kEventRest) {
            const int index = InsertOneAtTick(record, target, sameTickFirst);
            if (index < 0)
                break;
            last = index;
            first = std::min(first, index);
        }
        target += record.step();
    }
    if (last >= 0) {
        track_->setModified(true);
        track_->NotifyChange(kChangeRecords, std::max(0, first - 1), count());
    }
    return last;
}

int TrackCursor::InsertEventWithData(const SongEventRecord& record, const void* data, int length, bool sameTickFirst)
{
    const int index = InsertAtTick(&record, 1, sameTickFirst);
    TrackContainers* container = track_ ? track_->container() : nullptr;
    if (index < 0 || !container)
        return index;
    const PoolRef ref = PoolOf(record);
    if (ref.pool == kPoolCount)
        return index;
    container->pool(ref.pool).Create();
    const uint16_t item = ref.pool == kPoolAudio ? container->StoreAudioItem(data, length)
                                                 : container->pool(ref.pool).Store(data, length);
    this->at(index)->SetU16(ref.at, item);
    return index;
}

void TrackCursor::ReleaseEventData(const SongEventRecord& record)
{
    TrackContainers* container = track_ ? track_->container() : nullptr;
    if (!container)
        return;
    const PoolRef ref = PoolOf(record);
    if (ref.pool == kPoolAudio)
        container->ReleaseAudioItem(record.U16(ref.at));
    else if (ref.pool != kPoolCount)
        container->pool(ref.pool).Free(record.U16(ref.at));
}

bool TrackCursor::EnsureEndMarker()
{
    if (!track_)
        return false;
    if (count() > 0 && at(count() - 1)->kind() == kEventEnd)
        return true;
    const SongEventRecord end = MakeSongEventEnd();
    const int index = index_;
    SetIndex(count());
    const bool done = InsertRecords(&end, 1, false);
    SetIndex(index);
    return done;
}

void TrackCursor::NormalizeRests(int32_t fromTick, int32_t toTick)
{
    SeekTick(std::max(0, fromTick - kLongestRest));
    while (index_ < count() && tick_ <= toTick) {
        if (at(index_)->kind() != kEventRest) {
            Next();
            continue;
        }
        int end = index_;
        int32_t total = 0;
        while (end < count() && at(end)->kind() == kEventRest)
            total += at(end++)->step();
        const int start = index_;
        OpenGap(start - end, start, 0, false);
        if (start > 0) {
            SongEventRecord* before = at(start - 1);
            const int32_t grow = std::min<int32_t>(total, std::max(0, kLongestRest - before->step()));
            before->setStep(static_cast<uint16_t>(before->step() + grow));
            total -= grow;
        }
        index_ = start;
        tick_ = TickAtIndex(start);
        const int inserted = InsertRests(start, total);
        SetIndex(start + std::max(inserted, 0));
        track_->NotifyChange(kChangeRecords, start, count());
        if (index_ < count())
            Next();
    }
}

int32_t TrackCursor::TrackEndTick()
{
    const int n = count() - 2;
    if (n < 0)
        return 0;
    const int32_t end = TickAtIndex(n);
    int32_t latest = end;
    int32_t tick = end;
    for (int i = n; i >= 0 && tick >= end - 1921; --i) {
        const SongEventRecord* record = at(i);
        if (record->kind() >= 1 && record->kind() <= 127)
            latest = std::max(latest, tick + record->gate());
        if (i > 0)
            tick -= at(i - 1)->step();
    }
    if (latest > end && latest != 1)
        return latest - 1;
    return latest;
}

int TrackCursor::SplitAt(int32_t tick)
{
    int32_t at = 0;
    for (int i = 0; i < count(); ++i) {
        const SongEventRecord record = *this->at(i);
        if (at >= tick || record.kind() == kEventEnd)
            return i;
        if (at + record.step() > tick) {
            this->at(i)->setStep(static_cast<uint16_t>(tick - at));
            const SongEventRecord rest = MakeSongEventRest(static_cast<uint16_t>(at + record.step() - tick));
            SetIndex(i + 1);
            if (!InsertRecords(&rest, 1, false, false))
                return i + 1;
            return i + 1;
        }
        at += record.step();
    }
    return count();
}

void TrackCursor::SplitAudioAt(int32_t tick)
{
    TrackContainers* container = track_->container();
    const int outputRate = GetOutputSampleRateSetting();
    if (!container || outputRate <= 0)
        return;
    int32_t at = 0;
    std::vector<SongEventRecord> pieces;
    for (int i = 0; i < count() && at < tick; at += this->at(i++)->step()) {
        const SongEventRecord event = *this->at(i);
        int length = 0;
        const uint8_t* found =
            event.kind() == kEventAudio ? container->pool(kPoolAudio).Find(event.U16(4), &length) : nullptr;
        if (!found || length < AudioItem::kPath)
            continue;
        std::vector<uint8_t> item(found, found + length);
        uint32_t rate = 0, start = 0, end = 0;
        std::memcpy(&rate, item.data() + AudioItem::kRate, 4);
        std::memcpy(&start, item.data() + AudioItem::kStart, 4);
        std::memcpy(&end, item.data() + AudioItem::kEnd, 4);
        if (rate == 0)
            continue;
        const auto outputSamples = static_cast<uint32_t>(
            std::llround(TickSpanToMilliseconds(at, tick, 100, *container) * outputRate / 1000.0));
        const int64_t position =
            int64_t{start} + ConvertSamplingRate(outputSamples, static_cast<uint32_t>(outputRate), rate);
        if (position >= end)
            continue;
        const uint32_t cut = static_cast<uint32_t>(position);
        std::memcpy(item.data() + AudioItem::kEnd, &cut, 4);
        container->ReplaceAudioItem(event.U16(4), item.data(), length);
        std::memcpy(item.data() + AudioItem::kStart, &cut, 4);
        std::memcpy(item.data() + AudioItem::kEnd, &end, 4);
        pieces.push_back(event);
        pieces.back().setStep(0);
        pieces.back().SetU16(4, container->StoreAudioItem(item.data(), length));
    }
    for (const SongEventRecord& piece : pieces) {
        SeekTick(tick);
        InsertAtTick(&piece, 1, false);
    }
}

void TrackCursor::EraseToRests(int32_t from, int32_t to, TrackCursor* source, bool splitAudio)
{
    if (!track_ || to <= from)
        return;
    const int index = track_->index();
    if (splitAudio && index >= SongTracks::kFirstAudio && index <= SongTracks::kLastAudio) {
        SplitAudioAt(std::max(0, from));
        SplitAudioAt(to);
    }
    const int first = SplitAt(std::max(0, from));
    const int last = SplitAt(to);
    int end = first;
    while (end < last && at(end)->kind() != kEventEnd)
        ++end;
    if (end == first)
        return;
    if (source) {
        // The copy gets its own items: the originals are released below.
        SetIndex(first);
        source->CopyWithData(*this, end - first, true);
    }
    for (int i = first; i < end; ++i) {
        const SongEventRecord record = *at(i);
        ReleaseEventData(record);
        *at(i) = MakeSongEventRest(record.step());
    }
    track_->setModified(true);
    track_->NotifyChange(kChangeRecords, first, end);
    SetIndex(first);
}

bool TrackCursor::CopyFrom(TrackCursor& source, int n, bool advance, CopyFilter filter, void* argument)
{
    if (!track_ || !source.track_ || track_->recordSize() != source.track_->recordSize())
        return false;
    std::vector<SongEventRecord> records(static_cast<size_t>(std::max(n, 0)));
    const int start = source.index();
    n = source.ReadAt(start, records.data(), n);
    if (filter) {
        int32_t tick = source.TickAtIndex(start);
        for (SongEventRecord& record : records) {
            const int mark = filter(tick, record, argument);
            if (mark == 1)
                record.bytes[11] |= 0x20;
            else if (mark == 2)
                record.bytes[11] |= 0x10;
            tick += record.step();
        }
    }
    return n > 0 && InsertRecords(records.data(), n, advance);
}

bool TrackCursor::CopyWithData(TrackCursor& source, int n, bool advance, CopyFilter filter, void* argument)
{
    const int index = index_;
    if (!CopyFrom(source, n, false, filter, argument))
        return false;
    const TrackContainers* from = source.track_->container();
    TrackContainers* to = track_->container();
    const int copied = std::min(n, count() - index);
    for (int i = index; i < index + copied && from && to; ++i) {
        SongEventRecord& record = *at(i);
        const PoolRef ref = PoolOf(record);
        if (ref.pool == kPoolCount)
            continue;
        const uint16_t item = record.U16(ref.at);
        to->pool(ref.pool).Create();
        if (to == from) {
            record.SetU16(ref.at, to->pool(ref.pool).Duplicate(item, ref.largest));
            continue;
        }
        std::vector<uint8_t> bytes(static_cast<size_t>(ref.largest));
        const int length = from->pool(ref.pool).Copy(item, bytes.data(), ref.largest);
        record.SetU16(ref.at, length > 0 ? to->pool(ref.pool).Store(bytes.data(), length) : kNoPoolItem);
    }
    if (advance)
        SetIndex(index + copied);
    return true;
}
