// One channel's segments kept in shared chunks of up to kSegmentChunkCapacity
// segments. A copy of a list shares every chunk, so an undo snapshot costs
// a few hundred pointer copies whatever the document's length; an edit
// rebuilds only the chunks it touches and moves the segments of chunks no
// other list holds. The list in use (the document's) is linked by next
// across its chunks; Link() links a list again when it comes back into use,
// since a shared chunk's last next follows whichever list linked it last.
#pragma once

#include "document/WaveSegment.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::size_t kSegmentChunkCapacity = 64;

class SegmentList {
public:
    // Where a segment stands: its chunk and its place in it. The end of the
    // list is one place past the last segment of the last chunk.
    struct Position {
        std::size_t chunk = 0;
        std::size_t offset = 0;
    };

    SegmentList() = default;
    SegmentList(const SegmentList&) = default; // shares every chunk
    SegmentList& operator=(const SegmentList&) = default;
    SegmentList(SegmentList&& other) noexcept
        : chunks_(std::exchange(other.chunks_, {})), frames_(std::exchange(other.frames_, 0))
    {
    }
    SegmentList& operator=(SegmentList&& other) noexcept
    {
        chunks_ = std::exchange(other.chunks_, {});
        frames_ = std::exchange(other.frames_, 0);
        return *this;
    }
    // Takes over a heap-allocated linked list (its segments' references too).
    explicit SegmentList(WaveSegment* head);

    bool Empty() const { return chunks_.empty(); }
    std::int64_t Frames() const { return frames_; }
    WaveSegment* Head() const;
    WaveSegment* Last() const;
    WaveSegment* At(const Position& position) const;
    Position End() const;

    // The segment holding frame with its document start; past the end (or
    // before 0) null and the position End() with start = Frames().
    WaveSegment* Find(std::int64_t frame, Position* position, std::int64_t* segmentStart) const;
    // The position after position (End() after the last segment).
    Position Next(const Position& position) const;

    // Replaces the segments from .. to (exclusive) by the given ones and links the list.
    void Replace(const Position& from, const Position& to, std::vector<WaveSegment> segments);
    // The segment at position to rebuild it: moved out of a chunk no other
    // list holds, else a copy that takes its own source reference.
    WaveSegment Take(const Position& position);

    // Hands the segments over as a heap-allocated linked list, leaving the list empty.
    WaveSegment* Release();
    void Clear();
    // Links every chunk into the one chain that next follows.
    void Link();
    // The same for a list taking over from previous, which is linked: only
    // the chunks between the two lists' shared first and last chunks are
    // linked, so an undo step costs a comparison of chunk pointers.
    void LinkReplacing(const SegmentList& previous);

    // Every segment reading from reads to instead, in every list that shares
    // its chunk; its source reference stays as it is. The count changed.
    int RenameSource(const std::string& from, const std::string& to);
    // Adds the path of every segment that reads a file.
    void CollectSources(std::set<std::string>* paths) const;

private:
    struct Chunk {
        std::vector<WaveSegment> segments; // never grows once built: next points into it
        std::int64_t frames = 0;
    };
    using ChunkPtr = std::shared_ptr<Chunk>;

    void LinkAround(std::size_t first, std::size_t count);

    std::vector<ChunkPtr> chunks_;
    std::int64_t frames_ = 0;
};
