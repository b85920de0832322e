#include "document/MarkerChunk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChunkText.h"

namespace {

constexpr char kEntryTag[] = "MkTag";
constexpr std::size_t kEntryTagSize = 5;

void PutBE(std::vector<unsigned char>& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutBlock(std::vector<unsigned char>& out, const void* bytes, std::size_t size)
{
    PutBE(out, size, 4);
    const auto* first = static_cast<const unsigned char*>(bytes);
    out.insert(out.end(), first, first + size);
}

// Reads big-endian fields and length-prefixed blocks; once a field would run
// past the end it stays failed.
class EntryReader {
public:
    EntryReader(const std::vector<unsigned char>& data, std::size_t at) : data_(data), at_(at) {}

    bool ok() const { return ok_; }

    std::uint64_t BE(int bytes)
    {
        if (!Has(static_cast<std::size_t>(bytes)))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | data_[at_++];
        return value;
    }

    std::string Block()
    {
        const auto size = static_cast<std::size_t>(BE(4));
        if (!Has(size))
            return std::string();
        std::string bytes(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                          data_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return bytes;
    }

private:
    bool Has(std::size_t size)
    {
        if (ok_ && size <= data_.size() - at_)
            return true;
        ok_ = false;
        return false;
    }

    const std::vector<unsigned char>& data_;
    std::size_t at_;
    bool ok_ = true;
};

} // namespace

std::vector<unsigned char> BuildMarkerChunkImage(const MarkInfoAry& markers, bool full)
{
    std::vector<const MarkInfo*> written;
    for (int i = 0; i < markers.GetCount(); ++i) {
        const MarkInfo* mark = markers.At(i);
        // Chapters need the texts and picture of 2.02.
        if (full || mark->type != MARK_CHAPTER)
            written.push_back(mark);
    }

    std::vector<unsigned char> image;
    chunktext::AppendItem(image, "Version", full ? "2.02" : "1.01");
    chunktext::AppendItem(image, "Num", std::to_string(written.size()));
    for (const MarkInfo* mark : written) {
        std::vector<unsigned char> entry;
        if (full)
            PutBE(entry, static_cast<std::uint64_t>(mark->position), 8);
        else
            PutBE(entry, static_cast<std::uint32_t>(mark->position), 4);
        PutBlock(entry, mark->name.data(), mark->name.size());
        entry.push_back(static_cast<unsigned char>(mark->type));
        if (full) {
            PutBlock(entry, mark->firstText.data(), mark->firstText.size());
            PutBlock(entry, mark->secondText.data(), mark->secondText.size());
            std::size_t pictureSize = 0;
            const unsigned char* picture = mark->picture.GetData(&pictureSize);
            PutBlock(entry, picture, picture ? pictureSize : 0);
        }
        entry.push_back(0);

        image.insert(image.end(), kEntryTag, kEntryTag + kEntryTagSize);
        PutBE(image, entry.size(), 4);
        image.insert(image.end(), entry.begin(), entry.end());
    }
    image.push_back(0);
    return image;
}

void CQVTWaveEditorMarker::BuildChunk(bool full)
{
    data_ = BuildMarkerChunkImage(markers, full);
}

void CQVTWaveEditorMarker::SetData(const void* bytes, int size)
{
    if (!bytes || size <= 0)
        return;
    const auto* first = static_cast<const unsigned char*>(bytes);
    data_.assign(first, first + size);
}

std::string CQVTWaveEditorMarker::GetValue(const char* key) const
{
    return chunktext::FindValue(data_, key);
}

void CQVTWaveEditorMarker::Parse()
{
    if (data_.empty())
        return;
    std::string value;
    if (!(value = GetValue("Version")).empty())
        version = std::strtod(value.c_str(), nullptr);
    if (!(value = GetValue("Num")).empty())
        count = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));

    const bool widePositions = version >= 2.0;
    const bool hasType = version >= 1.01;
    const bool hasTexts = version >= 2.02 || (version >= 1.02 && version < 2.0);

    std::size_t at = 0;
    while (data_.size() - at >= kEntryTagSize) {
        if (std::memcmp(data_.data() + at, kEntryTag, kEntryTagSize) != 0) {
            ++at;
            continue;
        }
        EntryReader entry(data_, at + kEntryTagSize);
        const std::uint64_t length = entry.BE(4);
        const std::int64_t position = widePositions ? static_cast<std::int64_t>(entry.BE(8))
                                                    : static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.BE(4)));
        const std::string name = entry.Block();
        std::int32_t type = MARK_GENERIC;
        if (hasType) {
            const auto stored = static_cast<std::int32_t>(entry.BE(1));
            type = stored >= MARK_GENERIC && stored <= MARK_CHAPTER ? stored : MARK_GENERIC;
        }
        std::string firstText, secondText, pictureBytes;
        if (hasTexts) {
            firstText = entry.Block();
            secondText = entry.Block();
            pictureBytes = entry.Block();
        }
        if (!entry.ok())
            break;
        CMarkerImageRef picture;
        picture.SetBytes(pictureBytes.data(), pictureBytes.size());
        // A second marker at a taken position is dropped by Add.
        markers.Add(position, name, type, 0, firstText, secondText, &picture);

        const std::uint64_t next = static_cast<std::uint64_t>(at) + kEntryTagSize + 4 + length;
        if (next >= data_.size())
            break;
        at = static_cast<std::size_t>(next);
    }
}

bool ReadMarkerChunk(const char* path, CQVTWaveEditorMarker* marker)
{
    std::vector<unsigned char> body;
    if (!marker || !chunktext::ReadFirstChunk(path, mmioFOURCC('q', 'w', 'e', 'm'), body))
        return false;
    marker->SetData(body.data(), static_cast<int>(body.size()));
    marker->Parse();
    return true;
}
