#include "document/SegmentList.h"

#include <algorithm>
#include <utility>

namespace {

// A rebuilt run this short takes in a neighbour chunk, so that edits do not
// leave the list as a long row of tiny chunks.
constexpr std::size_t kSmallRun = kSegmentChunkCapacity / 4;

} // namespace

SegmentList::SegmentList(WaveSegment* head)
{
    std::vector<WaveSegment> segments;
    while (head) {
        WaveSegment* next = head->next;
        segments.push_back(std::move(*head));
        delete head;
        head = next;
    }
    Replace(End(), End(), std::move(segments));
}

WaveSegment* SegmentList::Head() const
{
    return chunks_.empty() ? nullptr : &chunks_.front()->segments.front();
}

WaveSegment* SegmentList::Last() const
{
    return chunks_.empty() ? nullptr : &chunks_.back()->segments.back();
}

WaveSegment* SegmentList::At(const Position& position) const
{
    if (position.chunk >= chunks_.size() || position.offset >= chunks_[position.chunk]->segments.size())
        return nullptr;
    return &chunks_[position.chunk]->segments[position.offset];
}

SegmentList::Position SegmentList::End() const
{
    if (chunks_.empty())
        return {};
    return {chunks_.size() - 1, chunks_.back()->segments.size()};
}

SegmentList::Position SegmentList::Next(const Position& position) const
{
    if (position.chunk + 1 < chunks_.size() && position.offset + 1 >= chunks_[position.chunk]->segments.size())
        return {position.chunk + 1, 0};
    return {position.chunk, position.offset + 1};
}

WaveSegment* SegmentList::Find(std::int64_t frame, Position* position, std::int64_t* segmentStart) const
{
    std::int64_t sum = 0;
    if (frame >= 0 && frame < frames_) {
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            const Chunk& chunk = *chunks_[c];
            if (frame >= sum + chunk.frames) {
                sum += chunk.frames;
                continue;
            }
            for (std::size_t i = 0; i < chunk.segments.size(); ++i) {
                const std::int64_t length = chunk.segments[i].Length();
                if (frame < sum + length) {
                    if (position)
                        *position = {c, i};
                    if (segmentStart)
                        *segmentStart = sum;
                    return &chunks_[c]->segments[i];
                }
                sum += length;
            }
        }
    }
    if (position)
        *position = End();
    if (segmentStart)
        *segmentStart = frames_;
    return nullptr;
}

WaveSegment SegmentList::Take(const Position& position)
{
    ChunkPtr& chunk = chunks_[position.chunk];
    WaveSegment& segment = chunk->segments[position.offset];
    if (chunk.use_count() == 1)
        return std::move(segment);
    return WaveSegment::Clone(segment);
}

void SegmentList::Replace(const Position& from, const Position& to, std::vector<WaveSegment> segments)
{
    // The chunks [first, last) are rebuilt from what stays of them and the
    // new segments; places count from the first of them.
    std::size_t first = std::min(from.chunk, chunks_.size());
    std::size_t last = first;
    std::size_t removeFrom = 0;
    std::size_t removeTo = 0;
    std::size_t covered = 0;
    if (first < chunks_.size()) {
        // A range ending at the start of a chunk leaves that chunk alone.
        std::size_t toChunk = std::min(to.chunk, chunks_.size() - 1);
        std::size_t toOffset = to.chunk < chunks_.size() ? to.offset : chunks_.back()->segments.size();
        if (toOffset == 0 && toChunk > first)
            toOffset = chunks_[--toChunk]->segments.size();
        last = std::max(first, toChunk) + 1;
        for (std::size_t c = first; c < last; ++c) {
            if (c == toChunk)
                removeTo = covered + toOffset;
            covered += chunks_[c]->segments.size();
        }
        removeFrom = std::min(from.offset, covered);
        removeTo = std::clamp(removeTo, removeFrom, covered);
    }
    const std::size_t count = removeTo - removeFrom;

    std::size_t run = covered - count + segments.size();
    if (run < kSmallRun && first > 0) {
        --first;
        const std::size_t size = chunks_[first]->segments.size();
        removeFrom += size;
        removeTo += size;
        run += size;
    }
    if (run < kSmallRun && last < chunks_.size())
        run += chunks_[last++]->segments.size();

    std::vector<WaveSegment> rebuilt;
    rebuilt.reserve(run);
    auto insert = [&] {
        for (WaveSegment& s : segments)
            rebuilt.push_back(std::move(s));
    };
    std::size_t place = 0;
    for (std::size_t c = first; c < last; ++c)
        for (std::size_t i = 0; i < chunks_[c]->segments.size(); ++i, ++place) {
            if (place == removeFrom)
                insert();
            if (place < removeFrom || place >= removeTo)
                rebuilt.push_back(Take({c, i}));
        }
    if (place <= removeFrom)
        insert();

    for (std::size_t c = first; c < last; ++c)
        frames_ -= chunks_[c]->frames;
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(first),
                  chunks_.begin() + static_cast<std::ptrdiff_t>(last));

    // Even chunks of at most the capacity.
    const std::size_t pieces = (rebuilt.size() + kSegmentChunkCapacity - 1) / kSegmentChunkCapacity;
    std::vector<ChunkPtr> made;
    made.reserve(pieces);
    std::size_t next = 0;
    for (std::size_t p = 0; p < pieces; ++p) {
        const std::size_t size = (rebuilt.size() - next) / (pieces - p);
        auto chunk = std::make_shared<Chunk>();
        chunk->segments.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            chunk->frames += rebuilt[next + i].Length();
            chunk->segments.push_back(std::move(rebuilt[next + i]));
        }
        next += size;
        frames_ += chunk->frames;
        made.push_back(std::move(chunk));
    }
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(first), made.begin(), made.end());
    LinkAround(first, made.size());
}

void SegmentList::LinkAround(std::size_t first, std::size_t count)
{
    // The chunk before the rebuilt ones links on to them too.
    const std::size_t to = std::min(first + count, chunks_.size());
    for (std::size_t c = first > 0 ? first - 1 : 0; c < to; ++c) {
        std::vector<WaveSegment>& segments = chunks_[c]->segments;
        if (c >= first)
            for (std::size_t i = 0; i + 1 < segments.size(); ++i)
                segments[i].next = &segments[i + 1];
        segments.back().next = c + 1 < chunks_.size() ? &chunks_[c + 1]->segments.front() : nullptr;
    }
}

void SegmentList::Link()
{
    // Within a chunk the links never change; only the chunks' ends are set.
    for (std::size_t c = 0; c < chunks_.size(); ++c)
        chunks_[c]->segments.back().next = c + 1 < chunks_.size() ? &chunks_[c + 1]->segments.front() : nullptr;
}

void SegmentList::LinkReplacing(const SegmentList& previous)
{
    const std::vector<ChunkPtr>& before = previous.chunks_;
    const std::size_t shorter = std::min(before.size(), chunks_.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == chunks_[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == chunks_[chunks_.size() - 1 - suffix])
        ++suffix;
    // A shared chunk keeps the link previous gave it while its successor is
    // shared too; the last shared chunk of the front gets a new successor.
    const std::size_t to = chunks_.size() - suffix;
    for (std::size_t c = prefix > 0 ? prefix - 1 : 0; c < to; ++c)
        chunks_[c]->segments.back().next = c + 1 < chunks_.size() ? &chunks_[c + 1]->segments.front() : nullptr;
}

WaveSegment* SegmentList::Release()
{
    WaveSegment* head = nullptr;
    WaveSegment** tail = &head;
    for (std::size_t c = 0; c < chunks_.size(); ++c)
        for (std::size_t i = 0; i < chunks_[c]->segments.size(); ++i) {
            *tail = new WaveSegment(Take({c, i}));
            (*tail)->next = nullptr;
            tail = &(*tail)->next;
        }
    Clear();
    return head;
}

void SegmentList::Clear()
{
    chunks_.clear();
    frames_ = 0;
}

int SegmentList::RenameSource(const std::string& from, const std::string& to)
{
    int count = 0;
    for (const ChunkPtr& chunk : chunks_)
        for (WaveSegment& segment : chunk->segments)
            if (segment.path == from) {
                segment.path = to;
                ++count;
            }
    return count;
}

void SegmentList::CollectSources(std::set<std::string>* paths) const
{
    for (const ChunkPtr& chunk : chunks_)
        for (const WaveSegment& segment : chunk->segments)
            if (!segment.path.empty())
                paths->insert(segment.path);
}
