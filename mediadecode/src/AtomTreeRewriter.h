// Loads a file's top-level atoms and its movie atom's tree, moves the media
// data behind everything else with the tracks' chunk offsets corrected, and
// writes the result to another file. Files it cannot rewrite safely (64-bit
// or open-ended sizes, 64-bit chunk offsets, more than one media data atom,
// atoms that do not fit their parent) are refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

enum class RewriteLoad { Loaded, Unsupported, Unreadable };

struct AtomNode {
    std::uint32_t type = 0;
    std::vector<unsigned char> payload;
    std::vector<std::unique_ptr<AtomNode>> children;
    std::uint64_t size() const;
};

class AtomTreeRewriter {
public:
    AtomTreeRewriter() = default;
    ~AtomTreeRewriter();
    AtomTreeRewriter(const AtomTreeRewriter&) = delete;
    AtomTreeRewriter& operator=(const AtomTreeRewriter&) = delete;

    RewriteLoad load(const char* path);
    // Moves the media data last and relocates the chunk offsets; false when
    // an offset or a size would not fit 32 bits.
    bool moveMovieFirst();
    bool write(const char* path);

    const std::vector<std::unique_ptr<AtomNode>>& topAtoms() const { return top_; }

private:
    bool loadChildren(AtomNode& parent, std::uint64_t pos, std::uint64_t end, int depth);

    std::FILE* source_ = nullptr;
    std::uint64_t sourceSize_ = 0;
    std::vector<std::unique_ptr<AtomNode>> top_;
    bool hasMdat_ = false;
    std::uint64_t mdatPayloadOffset_ = 0;
    std::uint64_t mdatPayloadSize_ = 0;
    std::vector<AtomNode*> chunkOffsetTables_;
};
