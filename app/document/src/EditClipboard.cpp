#include "document/EditClipboard.h"

#include <algorithm>
#include <utility>

namespace {

// A registered copy of part of a segment, DSD info kept.
WaveSegment* Piece(const WaveSegment& s, std::int64_t start, std::int64_t end)
{
    return new WaveSegment(s.path.c_str(), s.sourceFrames, s.rate, start, end, s.bits, s.channels, s.channelIndex,
                           nullptr, true, &s.dsd);
}

// The pieces of a list that cover from .. to, null when from lies past its end.
WaveSegment* CopyListRange(const WaveDocument& document, std::int64_t from, std::int64_t to, int channel)
{
    std::int64_t sf = 0;
    std::int64_t st = 0;
    const WaveSegment* p = document.FindSegment(from, &sf, nullptr, channel);
    if (!p)
        return nullptr;
    const WaveSegment* q = document.FindSegment(to, &st, nullptr, channel);
    WaveSegment* first = nullptr;
    WaveSegment* last = nullptr;
    auto append = [&](WaveSegment* piece) {
        if (last)
            last->next = piece;
        else
            first = piece;
        last = piece;
    };
    if (p == q) {
        if (st > sf)
            append(Piece(*p, sf, st));
        return first;
    }
    append(Piece(*p, sf, p->end));
    for (const WaveSegment* s = p->next; s && s != q; s = s->next)
        append(Piece(*s, s->start, s->end));
    if (q && q->start < st)
        append(Piece(*q, q->start, st));
    return first;
}

bool IsMono(const WaveDocument& document)
{
    return document.GetChannels() < 2;
}

} // namespace

EditClipboard::~EditClipboard()
{
    Clear();
}

void EditClipboard::Clear()
{
    FreeSegmentList(left_);
    FreeSegmentList(right_);
    left_ = right_ = nullptr;
    length_ = 0;
    markers_.RemoveAll();
}

int EditClipboard::RenameSource(const std::string& from, const std::string& to)
{
    int count = 0;
    for (WaveSegment* list : {left_, right_})
        for (WaveSegment* segment = list; segment; segment = segment->next)
            if (segment->path == from) {
                segment->path = to;
                ++count;
            }
    return count;
}

void EditClipboard::CollectSources(std::set<std::string>* paths) const
{
    for (const WaveSegment* list : {left_, right_})
        for (const WaveSegment* segment = list; segment; segment = segment->next)
            if (!segment->path.empty())
                paths->insert(segment->path);
}

bool EditClipboard::SwapChannels()
{
    if (!left_ || !right_)
        return false;
    std::swap(left_, right_);
    return true;
}

bool EditClipboard::Copy(const WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers,
                         std::int64_t from, std::int64_t to, int channelMode)
{
    return CopyRange(document, markers, copyMarkers, from, to, channelMode);
}

bool EditClipboard::CopyRange(const WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers,
                              std::int64_t from, std::int64_t to, int channelMode)
{
    if (to < from)
        std::swap(from, to);
    if (!IsEmpty())
        Clear();
    if (copyMarkers && markers)
        markers_.CopyFrom(*markers);
    rate_ = document.GetRate();
    if (channelMode == 0 || channelMode == 2)
        left_ = CopyListRange(document, from, to, DOC_CHANNEL_LEFT);
    if (channelMode == 1 || channelMode == 2)
        right_ = CopyListRange(document, from, to, DOC_CHANNEL_RIGHT);
    length_ = SegmentListLength(channelMode == 1 ? right_ : left_);
    return true;
}

bool EditClipboard::Cut(WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
                        std::int64_t to, int channelMode)
{
    bool ok = CopyRange(document, markers, copyMarkers, from, to, channelMode);
    if (channelMode == 2) {
        ok = document.DeleteRange(from, to, DOC_CHANNEL_LEFT, false, true) && ok;
        ok = document.DeleteRange(from, to, DOC_CHANNEL_RIGHT, true, true) && ok;
    } else {
        ok = document.DeleteRange(from, to, channelMode, IsMono(document), true) && ok;
        document.PadChannelsToLength();
    }
    return ok;
}

bool EditClipboard::Trim(WaveDocument& document, const MarkInfoAry* markers, bool copyMarkers, std::int64_t from,
                         std::int64_t to, int channelMode)
{
    if (to < from)
        std::swap(from, to);
    bool ok = CopyRange(document, markers, copyMarkers, from, to, channelMode);
    const std::int64_t length = document.GetLength();
    if (channelMode == 2) {
        if (to < length) {
            ok = document.DeleteRange(to, length, DOC_CHANNEL_LEFT, true, true) && ok;
            ok = document.DeleteRange(to, length, DOC_CHANNEL_RIGHT, false, true) && ok;
        }
        if (from > 0) {
            ok = document.DeleteRange(0, from, DOC_CHANNEL_LEFT, true, true) && ok;
            ok = document.DeleteRange(0, from, DOC_CHANNEL_RIGHT, false, true) && ok;
        }
    } else {
        const bool mono = IsMono(document);
        if (to < length)
            ok = document.DeleteRange(to, length, channelMode, mono, true) && ok;
        if (from > 0)
            ok = document.DeleteRange(0, from, channelMode, mono, true) && ok;
        document.PadChannelsToLength();
    }
    return ok;
}

bool EditClipboard::Paste(WaveDocument& document, MarkInfoAry* outMarkers, bool takeMarkers, std::int64_t frame,
                          int channelMode)
{
    auto giveMarkers = [&] {
        if (takeMarkers && outMarkers)
            outMarkers->CopyFrom(markers_);
    };
    if (channelMode != 2) {
        const WaveSegment* source = GetList(channelMode) ? GetList(channelMode) : GetList(1 - channelMode);
        bool ok = false;
        if (source)
            ok = document.InsertSegments(frame, source, length_, channelMode, true, true);
        giveMarkers();
        document.PadChannelsToLength();
        return ok;
    }
    if (IsEmpty()) {
        giveMarkers();
        return false;
    }
    const WaveSegment* leftSource = left_ ? left_ : right_;
    const WaveSegment* rightSource = right_ ? right_ : left_;
    bool ok = document.InsertSegments(frame, leftSource, length_, DOC_CHANNEL_LEFT, true, true);
    // The right list follows only when the left one went in, so a refused
    // paste leaves both lists as they were.
    if (ok)
        ok = document.InsertSegments(frame, rightSource, length_, DOC_CHANNEL_RIGHT, false, true);
    giveMarkers();
    return ok;
}

bool DeleteDocumentRange(WaveDocument* document, std::int64_t from, std::int64_t to, int channelMode)
{
    if (!document)
        return false;
    if (channelMode == 2) {
        bool ok = document->DeleteRange(from, to, DOC_CHANNEL_LEFT, false, true);
        ok = document->DeleteRange(from, to, DOC_CHANNEL_RIGHT, true, true) && ok;
        return ok;
    }
    const bool ok = document->DeleteRange(from, to, channelMode, IsMono(*document), true);
    document->PadChannelsToLength();
    return ok;
}

bool EraseDocumentRange(WaveDocument* document, std::int64_t from, std::int64_t to, int channelMode)
{
    if (!document)
        return false;
    if (channelMode == 2) {
        bool ok = document->ReplaceRange(from, to, "", DOC_CHANNEL_LEFT, true, true);
        ok = document->ReplaceRange(from, to, "", DOC_CHANNEL_RIGHT, false, true) && ok;
        return ok;
    }
    const bool ok = document->ReplaceRange(from, to, "", channelMode, true, true);
    document->PadChannelsToLength();
    return ok;
}
