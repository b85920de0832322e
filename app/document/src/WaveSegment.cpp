#include "document/WaveSegment.h"

#include "playback/AudioFileMemoryCache.h"

#include <utility>

WaveSegment::WaveSegment(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start,
                         std::int64_t end, WORD bits, WORD channels, DWORD channelIndex, WaveSegment* next,
                         bool registerSource, const WaveSegmentDsdInfo* dsd)
{
    Init(path, sourceFrames, rate, start, end, bits, channels, channelIndex, next, registerSource, dsd);
}

void WaveSegment::Init(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start,
                       std::int64_t end, WORD bits, WORD channels, DWORD channelIndex, WaveSegment* next,
                       bool registerSource, const WaveSegmentDsdInfo* dsd)
{
    // A segment re-initialised in place must not keep a reference on its old source.
    ReleaseSource(this);
    kind = 0;
    this->path = path ? path : "";
    this->sourceFrames = sourceFrames;
    this->rate = rate;
    this->start = start;
    this->end = end;
    this->bits = bits;
    this->channels = channels;
    this->channelIndex = channelIndex;
    this->next = next;
    if (dsd)
        this->dsd = *dsd;
    CAudioFileMemoryCache* cache = AppAudioFileMemoryCache();
    if (registerSource && cache && !this->path.empty()) {
        // A file that cannot be held in memory is still referenced (as a
        // placeholder), so the result of the load does not tell; the count does.
        int before = 0;
        if (!cache->GetRefCount(this->path.c_str(), &before))
            before = 0;
        cache->Load(this->path.c_str(), rate);
        int after = 0;
        if (cache->GetRefCount(this->path.c_str(), &after) && after == before + 1)
            registeredWith_ = cache;
    }
}

WaveSegment::WaveSegment(WaveSegment&& other) noexcept
    : kind(other.kind), path(std::move(other.path)), sourceFrames(other.sourceFrames), rate(other.rate),
      start(other.start), end(other.end), bits(other.bits), channels(other.channels),
      channelIndex(other.channelIndex), dsd(std::move(other.dsd)), next(other.next),
      registeredWith_(std::exchange(other.registeredWith_, nullptr))
{
}

WaveSegment& WaveSegment::operator=(WaveSegment&& other) noexcept
{
    if (this == &other)
        return *this;
    ReleaseSource(this);
    kind = other.kind;
    path = std::move(other.path);
    sourceFrames = other.sourceFrames;
    rate = other.rate;
    start = other.start;
    end = other.end;
    bits = other.bits;
    channels = other.channels;
    channelIndex = other.channelIndex;
    dsd = std::move(other.dsd);
    next = other.next;
    registeredWith_ = std::exchange(other.registeredWith_, nullptr);
    return *this;
}

WaveSegment WaveSegment::Clone(const WaveSegment& other)
{
    return WaveSegment(other.path.c_str(), other.sourceFrames, other.rate, other.start, other.end, other.bits,
                       other.channels, other.channelIndex, nullptr, other.registeredWith_ != nullptr, &other.dsd);
}

WaveSegment* WaveSegment::CopySegment(const WaveSegment& other, bool keepNext, bool registerSource)
{
    return new WaveSegment(other.path.c_str(), other.sourceFrames, other.rate, other.start, other.end, other.bits,
                           other.channels, other.channelIndex, keepNext ? other.next : nullptr, registerSource,
                           nullptr);
}

void WaveSegment::ReleaseSource(WaveSegment* segment)
{
    if (!segment || !segment->registeredWith_)
        return;
    segment->registeredWith_->Release(segment->path.c_str(), FALSE);
    segment->registeredWith_ = nullptr;
}

void FreeSegmentList(WaveSegment* head)
{
    while (head) {
        WaveSegment* next = head->next;
        WaveSegment::ReleaseSource(head);
        delete head;
        head = next;
    }
}

WaveSegment* CopySegmentList(const WaveSegment* head, bool registerSource)
{
    WaveSegment* first = nullptr;
    WaveSegment* last = nullptr;
    for (const WaveSegment* s = head; s; s = s->next) {
        WaveSegment* copy = WaveSegment::CopySegment(*s, false, registerSource);
        if (last)
            last->next = copy;
        else
            first = copy;
        last = copy;
    }
    return first;
}

std::int64_t SegmentListLength(const WaveSegment* head)
{
    std::int64_t total = 0;
    for (const WaveSegment* s = head; s; s = s->next)
        total += s->Length();
    return total;
}
