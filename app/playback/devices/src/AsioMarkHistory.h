// The blocks an output client delivered, each with the output frames it took
// and the source it played: which source position an output frame carried.
#pragma once

#include <array>
#include <cstdint>

class AsioMarkHistory {
public:
    void Reset() { count_ = 0; }
    // Output frames [start, start + frames) played the source from `source`
    // on, `advance` frames forwards or backwards.
    void Add(std::int64_t start, int frames, std::int64_t source, int advance, bool forward);
    // The source position the output frame carried, between a block's ends in
    // proportion; the nearest known one outside them. False when none is known.
    bool SourceAt(std::int64_t frame, std::int64_t* source) const;

    // The source position inside one block.
    static std::int64_t Inside(std::int64_t source, int advance, bool forward, std::int64_t into, int frames);

private:
    struct Span {
        std::int64_t start;
        std::int64_t source;
        int frames;
        int advance;
        bool forward;
    };
    // The newest blocks: a position is asked for a few buffers behind the newest.
    std::array<Span, 64> spans_{};
    std::int64_t count_ = 0;
};
