#include "midi/AudioItems.h"

#include "midi/SongTrack.h"
#include "midi/TempoMap.h"
#include "midi/TrackContainers.h"

#include "VxWaveCore/RateConverter.h"
#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "playback/AudioFileLoadQueue.h"
#include "playback/AudioFileMemoryCache.h"
#include "playback/FileUseRegistry.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {
uint32_t U32(const uint8_t* bytes, int at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes + at, 4);
    return value;
}

std::string PathIn(const uint8_t* item, int length)
{
    if (!item || length <= AudioItem::kPath)
        return {};
    const char* path = reinterpret_cast<const char*>(item + AudioItem::kPath);
    return std::string(path, strnlen(path, static_cast<size_t>(length - AudioItem::kPath)));
}

bool SamePath(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The tick of the end marker: the sum of every step before it.
int32_t EndMarkerTick(TrackCursor& cursor)
{
    return cursor.TickAtIndex(std::max(cursor.count() - 1, 0));
}
} // namespace

std::string TrackContainers::AudioItemPath(uint16_t item) const
{
    int length = 0;
    const uint8_t* bytes = pool(kPoolAudio).Find(item, &length);
    return PathIn(bytes, length);
}

uint16_t TrackContainers::StoreAudioItem(const void* item, int length)
{
    pool(kPoolAudio).Create();
    const uint16_t stored = pool(kPoolAudio).Store(item, length);
    if (stored != kNoPoolItem && loaderQueue_) {
        const std::string path = AudioItemPath(stored);
        if (!path.empty())
            loaderQueue_->PostRequest(nullptr, kAddAndLoadFile, path.c_str());
    }
    return stored;
}

void TrackContainers::ReleaseAudioItem(uint16_t item)
{
    const bool held = pool(kPoolAudio).Find(item, nullptr) != nullptr;
    const std::string path = loaderQueue_ ? AudioItemPath(item) : std::string();
    pool(kPoolAudio).Free(item);
    if (held && loaderQueue_ && !path.empty())
        loaderQueue_->PostRequest(nullptr, kReleaseFileName, path.c_str());
}

bool TrackContainers::ReplaceAudioItem(uint16_t item, const void* data, int length)
{
    const std::string before = AudioItemPath(item);
    if (!pool(kPoolAudio).Replace(item, data, length))
        return false;
    const std::string after = AudioItemPath(item);
    if (loaderQueue_ && !SamePath(before, after)) {
        if (!before.empty())
            loaderQueue_->PostRequest(nullptr, kReleaseFileName, before.c_str());
        if (!after.empty())
            loaderQueue_->PostRequest(nullptr, kAddAndLoadFile, after.c_str());
    }
    return true;
}

void TrackContainers::AttachPeakServices(std::unique_ptr<PeakCache> cache, std::unique_ptr<PeakBuildThread> worker,
                                         CFileUseRegistry* registry, HWND view)
{
    peakCache_ = std::move(cache);
    peakWorker_ = std::move(worker);
    fileUse_ = registry;
    peakView_ = view;
}

int TrackContainers::UpdateAudioEventPeaks(const char* path, bool ready, bool notify, bool stopAtFirst)
{
    const bool asked = ready;
    const bool validPeaks = !ready && path && peakCache_ && peakCache_->ValidatePeakFile(path, FALSE) == 1;
    if (validPeaks)
        ready = true;
    int changed = 0;
    bool matched = false;
    for (int index = SongTracks::kFirstAudio; index <= SongTracks::kLastAudio; ++index) {
        SongTrack* track = Track(index);
        if (!track)
            continue;
        int first = -1, last = -1;
        for (int i = 0; i < track->count(); ++i) {
            SongEventRecord& record = track->records()[i];
            if (record.kind() != kEventAudio || (path && !SamePath(AudioItemPath(record.U16(4)), path)))
                continue;
            const bool state = (record.bytes[7] & kAudioPeaksReady) != 0;
            if (!matched && stopAtFirst && state == ready)
                return 0;
            matched = true;
            if (state == ready)
                continue;
            record.bytes[7] = static_cast<uint8_t>(ready ? record.bytes[7] | kAudioPeaksReady
                                                         : record.bytes[7] & ~kAudioPeaksReady);
            ++changed;
            first = first < 0 ? i : first;
            last = i;
        }
        if (notify && first >= 0)
            track->NotifyChange(kChangeAudioFlags, first, last);
    }
    if (matched && !asked && path && fileUse_) {
        WORD number = 0;
        if (validPeaks) {
            fileUse_->SetNumber(path, 0);
        } else if (fileUse_->GetNumber(path, &number) && number < 256) {
            fileUse_->SetNumber(path, (number & 0xFF) | 0x100);
            if (peakWorker_)
                peakWorker_->Enqueue(peakView_, path);
        }
    }
    Bump(kCounterPeaks);
    return changed;
}

bool TrackCursor::ReplaceAudioItem(uint16_t item, const void* data, int length)
{
    TrackContainers* container = track_ ? track_->container() : nullptr;
    if (!container || !container->ReplaceAudioItem(item, data, length))
        return false;
    const SongEventRecord* record = current();
    if (record && record->kind() == kEventAudio && record->U16(4) == item)
        track_->NotifyChange(kChangeAudioItems, index_, -1);
    else
        track_->NotifyChange(kChangeAudioItems, 0, count());
    return true;
}

int32_t AudioTrackEndTick(TrackCursor& cursor)
{
    const CAudioFileMemoryCache* cache = AppAudioFileMemoryCache();
    SongTrack* track = cursor.track();
    TrackContainers* container = track ? track->container() : nullptr;
    const uint32_t cacheRate = cache ? cache->DefaultFormat().nSamplesPerSec : 0;
    int last = -1;
    for (int i = 0; track && i < track->count(); ++i)
        if (track->records()[i].kind() == kEventAudio)
            last = i;
    if (last < 0 || !container || cacheRate == 0)
        return EndMarkerTick(cursor);
    int length = 0;
    const uint8_t* item = container->pool(kPoolAudio).Find(track->records()[last].U16(4), &length);
    const uint32_t rate = item && length >= AudioItem::kPath ? U32(item, AudioItem::kRate) : 0;
    if (rate == 0)
        return EndMarkerTick(cursor);
    const int64_t start = ConvertSamplingRate(U32(item, AudioItem::kStart), rate, cacheRate);
    const int64_t end = ConvertSamplingRate(U32(item, AudioItem::kEnd), rate, cacheRate);
    const int64_t ms = std::max<int64_t>(end - start, 0) * 1000 / cacheRate;
    return MillisecondsToTicks(cursor.TickAtIndex(last), static_cast<int32_t>(ms), 100, *container);
}

int32_t ItemTrackEndTick(TrackCursor& cursor)
{
    SongTrack* track = cursor.track();
    TrackContainers* container = track ? track->container() : nullptr;
    int32_t end = -1;
    int32_t tick = 0;
    int lastText = -1, lastLong = -1;
    int32_t textTick = 0, longTick = 0;
    for (int i = 0; track && i < track->count(); tick += track->records()[i++].step()) {
        const SongEventRecord& record = track->records()[i];
        if (record.kind() == kEventTextItem) {
            lastText = i;
            textTick = tick;
        } else if (record.kind() == kEventLongItem) {
            lastLong = i;
            longTick = tick;
        }
    }
    if (lastText >= 0)
        end = textTick + track->records()[lastText].U16(4);
    if (lastLong >= 0 && container) {
        int length = 0;
        const uint8_t* item = container->pool(kPoolLongItems).Find(track->records()[lastLong].U16(4), &length);
        if (item && length >= 22 && U32(item, 6) != 0) {
            const int64_t ms = (static_cast<int64_t>(U32(item, 18)) - U32(item, 14)) * U32(item, 10) / U32(item, 6);
            end = std::max(end, MillisecondsToTicks(longTick, static_cast<int32_t>(ms), 100, *container));
        } else {
            end = std::max(end, longTick);
        }
    }
    return end >= 0 ? end : EndMarkerTick(cursor);
}
