#include "document/WaveDocument.h"

#include "DocumentStrings.h"
#include "WaveFileProbe.h"
#include "playback/AudioFileMemoryCache.h"

#include "winui/WinApp.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace {

std::atomic<std::int64_t> g_editableSizeLimit{0xFFFFFFFFLL};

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
    SetFormat(path, rate, bits, channels);
    length_ = 0;
}

void WaveDocument::FreeLists()
{
    left_.Clear();
    right_.Clear();
}

WaveSegment* WaveDocument::ReleaseList(int channel)
{
    return List(channel).Release();
}

void WaveDocument::ReplaceList(int channel, WaveSegment* head)
{
    SegmentList& list = List(channel);
    if (list.Head() == head)
        return;
    list = SegmentList(head);
}

SegmentList WaveDocument::SwapSegments(int channel, SegmentList list)
{
    SegmentList& current = List(channel);
    list.LinkReplacing(current);
    std::swap(current, list);
    return list;
}

int WaveDocument::RenameSource(const std::string& from, const std::string& to)
{
    return left_.RenameSource(from, to) + right_.RenameSource(from, to);
}

void WaveDocument::CollectSources(std::set<std::string>* paths) const
{
    left_.CollectSources(paths);
    right_.CollectSources(paths);
}

void WaveDocument::SetFormat(const char* path, DWORD rate, WORD bits, WORD channels)
{
    SetPath(path);
    rate_ = rate;
    bits_ = bits;
    channels_ = channels;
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
    return Locate(channel, frame, nullptr, sourceFrame, segmentStart);
}

WaveSegment* WaveDocument::Locate(int channel, std::int64_t frame, SegmentList::Position* position,
                                  std::int64_t* sourceFrame, std::int64_t* segmentStart) const
{
    const SegmentList& list = Segments(channel);
    std::int64_t sf = 0;
    std::int64_t ss = 0;
    SegmentList::Position at = list.End();
    WaveSegment* found = nullptr;
    if (frame == 0) {
        // The head even when it is empty.
        found = list.Head();
        if (found) {
            at = {};
            sf = found->start;
        }
    } else if (frame > 0) {
        found = list.Find(frame, &at, &ss);
        if (found)
            sf = found->start + frame - ss;
    }
    if (!found && frame > 0)
        ss = list.Frames();
    if (position)
        *position = at;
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
    const SegmentList& list = Segments(channel);
    if (total)
        *total = list.Frames();
    return list.Last();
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
    SegmentList::Position pp, qp;
    const WaveSegment* p = Locate(channel, from, &pp, &sf, nullptr);
    if (!p)
        return false;
    if (from == to)
        return true;
    const WaveSegment* q = Locate(channel, to, &qp, &st, nullptr);
    SegmentList& list = List(channel);
    std::vector<WaveSegment> pieces;

    if (p == q) {
        WaveSegment piece = list.Take(pp);
        if (sf == piece.start) {
            piece.start = st;
            pieces.push_back(std::move(piece));
        } else {
            const std::int64_t oldEnd = piece.end;
            piece.end = sf;
            if (to != length_) {
                WaveSegment tail(piece.path.c_str(), piece.sourceFrames, piece.rate, st, oldEnd, piece.bits,
                                 piece.channels, piece.channelIndex, nullptr, registerSource, nullptr);
                pieces.push_back(std::move(piece));
                pieces.push_back(std::move(tail));
            } else {
                pieces.push_back(std::move(piece));
            }
        }
        list.Replace(pp, list.Next(pp), std::move(pieces));
    } else {
        if (sf != p->start) {
            pieces.push_back(list.Take(pp));
            pieces.back().end = sf;
        }
        if (q) {
            pieces.push_back(list.Take(qp));
            pieces.back().start = st;
        }
        list.Replace(pp, q ? list.Next(qp) : list.End(), std::move(pieces));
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
    SegmentList& segments = List(channel);
    std::int64_t sf = 0;
    SegmentList::Position at;
    const WaveSegment* p = Locate(channel, frame, &at, &sf, nullptr);
    const bool split = p && sf != p->start;
    std::vector<WaveSegment> pieces;
    if (split)
        pieces.push_back(segments.Take(at));
    for (const WaveSegment* s = list; s; s = s->next)
        pieces.emplace_back(s->path.c_str(), s->sourceFrames, s->rate, s->start, s->end, s->bits, s->channels,
                            s->channelIndex, nullptr, registerSource, nullptr);
    if (split) {
        // The split segment goes on after the inserted ones.
        WaveSegment& head = pieces.front();
        WaveSegment tail(head.path.c_str(), head.sourceFrames, head.rate, sf, head.end, head.bits, head.channels,
                         head.channelIndex, nullptr, registerSource, nullptr);
        head.end = sf;
        pieces.push_back(std::move(tail));
    }
    segments.Replace(at, split ? segments.Next(at) : at, std::move(pieces));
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
    if (channel != DOC_CHANNEL_BOTH) {
        const WaveSegment file(path, frames, rate, 0, frames, bits, channels, static_cast<DWORD>(channel), nullptr,
                               false, nullptr);
        return InsertSegments(frame, &file, frames, channel, lengthen, registerSource);
    }
    // The length check happens once, before either list changes; an insert
    // that does not lengthen cannot fail, so the right list always follows.
    const WaveSegment left(path, frames, rate, 0, frames, bits, channels, DOC_CHANNEL_LEFT, nullptr, false, nullptr);
    const WaveSegment right(path, frames, rate, 0, frames, bits, channels, DOC_CHANNEL_RIGHT, nullptr, false,
                            nullptr);
    if (!InsertSegments(frame, &left, frames, DOC_CHANNEL_LEFT, lengthen, registerSource))
        return false;
    InsertSegments(frame, &right, frames, DOC_CHANNEL_RIGHT, false, registerSource);
    return true;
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
        std::vector<WaveSegment> segment;
        segment.emplace_back(path, sourceFrames, rate, start, end, bits, segmentChannels,
                             static_cast<DWORD>(channel), nullptr, registerSource, dsd);
        SegmentList& list = List(channel);
        list.Replace(list.End(), list.End(), std::move(segment));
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
