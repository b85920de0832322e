#include "document/WaveDocument.h"

#include "DocumentStrings.h"
#include "WaveFileProbe.h"
#include "playback/AudioFileMemoryCache.h"

#include "winui/WinApp.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<std::int64_t> g_editableSizeLimit{0xFFFFFFFFLL};

// The segment whose next is target (null when target is the head or absent).
WaveSegment* PredecessorOf(WaveSegment* head, const WaveSegment* target)
{
    for (WaveSegment* s = head; s; s = s->next)
        if (s->next == target)
            return s;
    return nullptr;
}

} // namespace

std::int64_t EditableSizeLimit()
{
    return g_editableSizeLimit.load();
}

void SetEditableSizeLimit(std::int64_t bytes)
{
    g_editableSizeLimit.store(bytes);
}

std::int64_t FramesForBytes(std::int64_t bytes, int bits, int channels)
{
    const double frameBytes = bits * 0.125 * channels;
    if (frameBytes <= 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<double>(bytes) / frameBytes);
}

std::int64_t MaxEditableFrames(int bits, int channels)
{
    const std::int64_t frames =
        FramesForBytes(EditableSizeLimit(), bits, channels) - FramesForBytes(10240, bits, channels);
    return frames > 0 ? frames : 0;
}

WaveDocument::WaveDocument(const char* path, std::int64_t length, DWORD rate, WORD bits, WORD channels)
    : path_(path ? path : ""), length_(length), rate_(rate), bits_(bits), channels_(channels),
      cache_(AppAudioFileMemoryCache()), lock_(std::make_unique<CQVTCritSec>())
{
}

WaveDocument::~WaveDocument()
{
    FreeLists();
}

void WaveDocument::Reset(const char* path, DWORD rate, WORD bits, WORD channels)
{
    FreeLists();
    SetPath(path);
    rate_ = rate;
    bits_ = bits;
    channels_ = channels;
    length_ = 0;
}

void WaveDocument::FreeLists()
{
    FreeSegmentList(left_);
    FreeSegmentList(right_);
    left_ = nullptr;
    right_ = nullptr;
}

WaveSegment* WaveDocument::ReleaseList(int channel)
{
    WaveSegment*& list = Head(channel);
    WaveSegment* head = list;
    list = nullptr;
    return head;
}

void WaveDocument::ReplaceList(int channel, WaveSegment* head)
{
    WaveSegment*& list = Head(channel);
    if (list == head)
        return;
    FreeSegmentList(list);
    list = head;
}

void WaveDocument::GetFormat(std::int64_t* length, DWORD* rate, WORD* bits, WORD* channels) const
{
    if (length)
        *length = length_;
    if (rate)
        *rate = rate_;
    if (bits)
        *bits = bits_;
    if (channels)
        *channels = channels_;
}

void WaveDocument::GetDsdFormat(std::int64_t* length, DWORD* rate, WORD* bits, WORD* channels) const
{
    if (length)
        *length = static_cast<std::int64_t>(dsd_.dsdLength);
    if (rate)
        *rate = dsd_.dsdRate;
    if (bits)
        *bits = 32;
    if (channels)
        *channels = 2;
}

bool WaveDocument::GetSegmentInfo(const WaveSegment* segment, std::string* path, std::int64_t* sourceFrames,
                                  DWORD* rate, std::int64_t* start, std::int64_t* end, WORD* bits, WORD* channels,
                                  DWORD* channelIndex, std::int32_t* kind, const void** memory)
{
    if (!segment)
        return false;
    if (path)
        *path = segment->path;
    if (sourceFrames)
        *sourceFrames = segment->sourceFrames;
    if (rate)
        *rate = segment->rate;
    if (start)
        *start = segment->start;
    if (end)
        *end = segment->end;
    if (bits)
        *bits = segment->bits;
    if (channels)
        *channels = segment->channels;
    if (channelIndex)
        *channelIndex = segment->channelIndex;
    if (kind)
        *kind = segment->kind;
    if (memory)
        *memory = nullptr;
    return true;
}

WaveSegment* WaveDocument::FindSegment(std::int64_t frame, std::int64_t* sourceFrame, std::int64_t* segmentStart,
                                       int channel) const
{
    WaveSegment* head = GetList(channel);
    std::int64_t sf = 0;
    std::int64_t ss = 0;
    WaveSegment* found = nullptr;
    if (frame == 0) {
        found = head;
        sf = head ? head->start : 0;
    } else if (frame > 0) {
        found = FindSegmentFrom(head, frame, 0, &sf, &ss);
    }
    if (sourceFrame)
        *sourceFrame = sf;
    if (segmentStart)
        *segmentStart = ss;
    return found;
}

WaveSegment* WaveDocument::FindSegmentFrom(WaveSegment* segment, std::int64_t frame, std::int64_t segmentStart,
                                           std::int64_t* sourceFrame, std::int64_t* foundStart)
{
    std::int64_t sum = segmentStart;
    for (WaveSegment* s = segment; s; s = s->next) {
        const std::int64_t length = s->Length();
        sum += length;
        if (frame < sum) {
            if (sourceFrame)
                *sourceFrame = s->end + frame - sum;
            if (foundStart)
                *foundStart = sum - length;
            return s;
        }
    }
    if (sourceFrame)
        *sourceFrame = 0;
    if (foundStart)
        *foundStart = sum;
    return nullptr;
}

WaveSegment* WaveDocument::GetLastSegment(std::int64_t* total, int channel) const
{
    WaveSegment* last = nullptr;
    std::int64_t sum = 0;
    for (WaveSegment* s = GetList(channel); s; s = s->next) {
        sum += s->Length();
        last = s;
    }
    if (total)
        *total = sum;
    return last;
}

bool WaveDocument::DeleteRange(std::int64_t from, std::int64_t to, int channel, bool shorten, bool registerSource)
{
    if (to < from)
        std::swap(from, to);
    if (shorten) {
        from = std::min(from, length_);
        to = std::min(to, length_);
    }
    std::int64_t sf = 0;
    std::int64_t st = 0;
    WaveSegment* p = FindSegment(from, &sf, nullptr, channel);
    if (!p)
        return false;
    if (from == to)
        return true;
    WaveSegment* q = FindSegment(to, &st, nullptr, channel);
    WaveSegment*& head = Head(channel);

    if (p == q) {
        if (sf == p->start) {
            p->start = st;
        } else {
            if (to != length_) {
                p->next = new WaveSegment(p->path.c_str(), p->sourceFrames, p->rate, st, p->end, p->bits,
                                          p->channels, p->channelIndex, p->next, registerSource, nullptr);
            }
            p->end = sf;
        }
    } else {
        // Found before the segments after p are freed: the walk passes p.
        WaveSegment* before = sf == p->start ? PredecessorOf(head, p) : nullptr;
        if (q)
            q->start = st;
        for (WaveSegment* s = p->next; s && s != q;) {
            WaveSegment* next = s->next;
            WaveSegment::ReleaseSource(s);
            delete s;
            s = next;
        }
        if (sf == p->start) {
            if (before)
                before->next = q;
            else
                head = q;
            WaveSegment::ReleaseSource(p);
            delete p;
        } else {
            p->end = sf;
            p->next = q;
        }
    }
    if (shorten)
        length_ -= to - from;
    return true;
}

bool WaveDocument::InsertSegments(std::int64_t frame, const WaveSegment* list, std::int64_t length, int channel,
                                  bool lengthen, bool registerSource)
{
    if (lengthen && !CheckEditableLength(length_ + length))
        return false;
    if (!list)
        return true;
    WaveSegment* first = CopySegmentList(list, registerSource);
    WaveSegment* last = first;
    while (last->next)
        last = last->next;

    WaveSegment*& head = Head(channel);
    std::int64_t sf = 0;
    WaveSegment* p = FindSegment(frame, &sf, nullptr, channel);
    if (p) {
        if (sf == p->start) {
            WaveSegment* before = PredecessorOf(head, p);
            last->next = p;
            if (before)
                before->next = first;
            else
                head = first;
        } else {
            const std::int64_t oldEnd = p->end;
            WaveSegment* oldNext = p->next;
            WaveSegment* tail = WaveSegment::CopySegment(*p, false, registerSource);
            tail->start = sf;
            tail->end = oldEnd;
            tail->next = oldNext;
            p->end = sf;
            p->next = first;
            last->next = tail;
        }
    } else if (WaveSegment* end = GetLastSegment(nullptr, channel)) {
        end->next = first;
    } else {
        head = first;
    }
    if (lengthen)
        length_ += length;
    return true;
}

bool WaveDocument::InsertFile(std::int64_t frame, const char* path, int channel, bool lengthen, bool registerSource)
{
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    std::int64_t frames = 0;
    if (ProbeWaveFile(path, &rate, &channels, &bits, &frames, nullptr) != kWaveProbeUsable)
        return false;
    // The list takes its own (registered) copy; this one holds no reference.
    const WaveSegment file(path, frames, rate, 0, frames, bits, channels, static_cast<DWORD>(channel), nullptr,
                           false, nullptr);
    return InsertSegments(frame, &file, frames, channel, lengthen, registerSource);
}

bool WaveDocument::ReplaceRange(std::int64_t from, std::int64_t to, const char* path, int channel,
                                bool adjustLength, bool registerSource)
{
    if (to < from)
        std::swap(from, to);
    const bool silence = !path || !*path;
    DWORD rate = rate_;
    WORD channels = channels_;
    WORD bits = bits_;
    std::int64_t frames = to - from;
    if (!silence && ProbeWaveFile(path, &rate, &channels, &bits, &frames, nullptr) != kWaveProbeUsable)
        return false;
    const WaveSegment replacement(silence ? "" : path, frames, rate, 0, frames, bits, channels,
                                  static_cast<DWORD>(channel), nullptr, false, nullptr);
    if (adjustLength) {
        // Judge the final length before anything is removed, so a refusal
        // leaves the document as it was.
        const std::int64_t removed = std::min(to, length_) - std::min(from, length_);
        if (!CheckEditableLength(length_ - removed + frames))
            return false;
    }
    if (!DeleteRange(from, to, channel, adjustLength, registerSource))
        return false;
    if (frames == 0)
        return true;
    return InsertSegments(from, &replacement, frames, channel, adjustLength, registerSource);
}

bool WaveDocument::InsertSilence(std::int64_t frame, std::int64_t frames, int channel, bool lengthen)
{
    if (frames < 0)
        return false;
    if (frames == 0)
        return true;
    const WaveSegment silence("", frames, rate_, 0, frames, bits_, channels_, static_cast<DWORD>(channel), nullptr,
                              true, nullptr);
    return InsertSegments(frame, &silence, frames, channel, lengthen, true);
}

void WaveDocument::PadChannelsToLength()
{
    for (int channel : {DOC_CHANNEL_LEFT, DOC_CHANNEL_RIGHT}) {
        std::int64_t total = 0;
        GetLastSegment(&total, channel);
        if (total < length_)
            InsertSilence(total, length_ - total, channel, false);
    }
}

bool WaveDocument::AppendFileRange(const char* path, std::int64_t sourceFrames, DWORD rate, std::int64_t start,
                                   std::int64_t end, WORD bits, int channelMode, bool registerSource,
                                   const WaveSegmentDsdInfo* dsd)
{
    if (!CheckEditableLength(length_ + end - start))
        return false;
    const WORD segmentChannels = channelMode == 2 ? 2 : 1;
    const int lists = channelMode == 0 ? 1 : 2;
    for (int channel = 0; channel < lists; ++channel) {
        auto* segment = new WaveSegment(path, sourceFrames, rate, start, end, bits, segmentChannels,
                                        static_cast<DWORD>(channel), nullptr, registerSource, dsd);
        if (WaveSegment* last = GetLastSegment(nullptr, channel))
            last->next = segment;
        else
            Head(channel) = segment;
    }
    length_ += end - start;
    return true;
}

std::int64_t WaveDocument::GetMaxEditableFrames() const
{
    return MaxEditableFrames(bits_, channels_);
}

bool WaveDocument::CheckEditableLength(std::int64_t totalFrames) const
{
    const std::int64_t maximum = GetMaxEditableFrames();
    if (totalFrames <= maximum)
        return true;
    const std::int64_t seconds = rate_ ? maximum / rate_ : 0;
    const std::string text = FormatEnglishString(kEditableLengthMessageId, {seconds / 60, seconds % 60});
    AfxMessageBox(text.c_str(), MB_OK);
    return false;
}
