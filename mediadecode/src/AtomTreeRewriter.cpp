#include "AtomTreeRewriter.h"

#include "BigEndian.h"

#include <algorithm>

namespace {

constexpr int kMaxDepth = 32;
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

bool IsTreeContainer(std::uint32_t type)
{
    switch (type) {
    case FourCC("trak"): case FourCC("mdia"): case FourCC("minf"): case FourCC("dinf"):
    case FourCC("edts"): case FourCC("gmhd"): case FourCC("stbl"): case FourCC("tref"):
        return true;
    default:
        return false;
    }
}

bool ReadAt(std::FILE* file, std::uint64_t offset, void* buffer, std::size_t count)
{
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(buffer, 1, count, file) == count;
}

AtomNode* Child(AtomNode& node, std::uint32_t type)
{
    for (auto& child : node.children)
        if (child->type == type)
            return child.get();
    return nullptr;
}

bool WriteNode(std::FILE* out, const AtomNode& node)
{
    unsigned char header[8];
    WriteBe32(header, static_cast<std::uint32_t>(node.size()));
    WriteBe32(header + 4, node.type);
    if (std::fwrite(header, 1, 8, out) != 8)
        return false;
    if (!node.payload.empty() && std::fwrite(node.payload.data(), 1, node.payload.size(), out) != node.payload.size())
        return false;
    for (const auto& child : node.children)
        if (!WriteNode(out, *child))
            return false;
    return true;
}

}  // namespace

std::uint64_t AtomNode::size() const
{
    std::uint64_t total = 8 + payload.size();
    for (const auto& child : children)
        total += child->size();
    return total;
}

AtomTreeRewriter::~AtomTreeRewriter()
{
    if (source_ != nullptr)
        std::fclose(source_);
}

bool AtomTreeRewriter::loadChildren(AtomNode& parent, std::uint64_t pos, std::uint64_t end, int depth)
{
    if (depth > kMaxDepth)
        return false;
    while (pos < end) {
        unsigned char h[8];
        if (end - pos < 8 || !ReadAt(source_, pos, h, 8))
            return false;
        const std::uint32_t size = ReadBe32(h);
        if (size < 8 || size > end - pos)
            return false;
        auto node = std::make_unique<AtomNode>();
        node->type = ReadBe32(h + 4);
        if (node->type == FourCC("co64"))
            return false;
        if (IsTreeContainer(node->type)) {
            if (!loadChildren(*node, pos + 8, pos + size, depth + 1))
                return false;
        } else {
            node->payload.resize(size - 8);
            if (size > 8 && !ReadAt(source_, pos + 8, node->payload.data(), size - 8))
                return false;
        }
        parent.children.push_back(std::move(node));
        pos += size;
    }
    return true;
}

RewriteLoad AtomTreeRewriter::load(const char* path)
{
    source_ = std::fopen(path, "rb");
    if (source_ == nullptr)
        return RewriteLoad::Unreadable;
    if (fseeko(source_, 0, SEEK_END) != 0)
        return RewriteLoad::Unreadable;
    sourceSize_ = static_cast<std::uint64_t>(ftello(source_));
    for (std::uint64_t pos = 0; sourceSize_ - pos >= 8;) {
        unsigned char h[8];
        if (!ReadAt(source_, pos, h, 8))
            return RewriteLoad::Unreadable;
        const std::uint32_t size = ReadBe32(h);
        if (size < 8 || size > sourceSize_ - pos)
            return RewriteLoad::Unsupported;
        auto node = std::make_unique<AtomNode>();
        node->type = ReadBe32(h + 4);
        if (node->type == FourCC("mdat")) {
            if (hasMdat_)
                return RewriteLoad::Unsupported;
            hasMdat_ = true;
            mdatPayloadOffset_ = pos + 8;
            mdatPayloadSize_ = size - 8;
        } else if (node->type == FourCC("moov")) {
            if (!loadChildren(*node, pos + 8, pos + size, 1))
                return RewriteLoad::Unsupported;
        } else {
            node->payload.resize(size - 8);
            if (size > 8 && !ReadAt(source_, pos + 8, node->payload.data(), size - 8))
                return RewriteLoad::Unreadable;
        }
        top_.push_back(std::move(node));
        pos += size;
    }
    for (auto& atom : top_) {
        if (atom->type != FourCC("moov"))
            continue;
        for (auto& track : atom->children) {
            if (track->type != FourCC("trak"))
                continue;
            AtomNode* node = track.get();
            for (std::uint32_t type : {FourCC("mdia"), FourCC("minf"), FourCC("stbl"), FourCC("stco")})
                node = node ? Child(*node, type) : nullptr;
            if (node != nullptr)
                chunkOffsetTables_.push_back(node);
        }
    }
    return RewriteLoad::Loaded;
}

bool AtomTreeRewriter::moveMovieFirst()
{
    if (!hasMdat_)
        return true;
    auto mdat = std::find_if(top_.begin(), top_.end(), [](const auto& a) { return a->type == FourCC("mdat"); });
    std::rotate(mdat, mdat + 1, top_.end());
    std::uint64_t newOffset = 8;
    for (std::size_t i = 0; i + 1 < top_.size(); ++i) {
        if (top_[i]->size() > kMax32)
            return false;
        newOffset += top_[i]->size();
    }
    for (AtomNode* table : chunkOffsetTables_) {
        auto& p = table->payload;
        if (p.size() < 8)
            return false;
        const std::uint64_t count = ReadBe32(&p[4]);
        if (count > (p.size() - 8) / 4)
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            unsigned char* entry = &p[8 + 4 * i];
            const std::int64_t moved = static_cast<std::int64_t>(ReadBe32(entry)) -
                                       static_cast<std::int64_t>(mdatPayloadOffset_) + static_cast<std::int64_t>(newOffset);
            if (moved < 0 || static_cast<std::uint64_t>(moved) > kMax32)
                return false;
            WriteBe32(entry, static_cast<std::uint32_t>(moved));
        }
    }
    return mdatPayloadSize_ + 8 <= kMax32;
}

bool AtomTreeRewriter::write(const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    bool ok = true;
    for (const auto& atom : top_) {
        if (atom->type == FourCC("mdat"))
            continue;
        ok = ok && WriteNode(out, *atom);
    }
    if (ok && hasMdat_) {
        unsigned char header[8];
        WriteBe32(header, static_cast<std::uint32_t>(mdatPayloadSize_ + 8));
        WriteBe32(header + 4, FourCC("mdat"));
        ok = std::fwrite(header, 1, 8, out) == 8 &&
             fseeko(source_, static_cast<off_t>(mdatPayloadOffset_), SEEK_SET) == 0;
        unsigned char block[4096];
        for (std::uint64_t left = mdatPayloadSize_; ok && left > 0;) {
            const std::size_t n = left < sizeof block ? static_cast<std::size_t>(left) : sizeof block;
            ok = std::fread(block, 1, n, source_) == n && std::fwrite(block, 1, n, out) == n;
            left -= n;
        }
    }
    return std::fclose(out) == 0 && ok;
}
