#include "effectpanels/RestorationPreset.h"

#include <cstring>

namespace {

constexpr char kSignature[] = "QuorlenKavlennSetting";
constexpr std::size_t kSignatureSize = 21;
constexpr char kKindTag[] = "KIND";
constexpr char kStateTag[] = "FXBK";

void PutTag(std::vector<std::uint8_t>& out, const char* tag, std::size_t size)
{
    out.insert(out.end(), tag, tag + size);
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - at_; }
    bool Tag(const char* tag, std::size_t size, bool* matched)
    {
        if (Left() < size)
            return false;
        *matched = std::memcmp(data_ + at_, tag, size) == 0;
        at_ += size;
        return true;
    }
    bool Byte(std::uint8_t* v)
    {
        if (Left() < 1)
            return false;
        *v = data_[at_++];
        return true;
    }
    bool BigEndian(std::uint32_t* v)
    {
        if (Left() < 4)
            return false;
        *v = 0;
        for (int k = 0; k < 4; ++k)
            *v = (*v << 8) | data_[at_++];
        return true;
    }
    const std::uint8_t* Take(std::size_t n)
    {
        const std::uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> EncodeRestorationPreset(const RestorationPreset& preset)
{
    std::vector<std::uint8_t> out;
    PutTag(out, kSignature, kSignatureSize);
    PutTag(out, kKindTag, 4);
    for (int i = 0; i < kRestorationSlots; ++i) {
        out.push_back(preset.slotBytes[static_cast<std::size_t>(i)]);
        out.push_back(preset.effects[static_cast<std::size_t>(i)]);
    }
    PutTag(out, kStateTag, 4);
    for (int i = 0; i < kRestorationSlots; ++i) {
        const std::vector<std::uint8_t>& state = preset.states[static_cast<std::size_t>(i)];
        out.push_back(preset.slotBytes[static_cast<std::size_t>(i)]);
        PutBigEndian(out, static_cast<std::uint32_t>(state.size()));
        out.insert(out.end(), state.begin(), state.end());
    }
    return out;
}

PresetReadResult DecodeRestorationPreset(const std::uint8_t* data, std::size_t size, RestorationPreset* out,
                                         PresetReadProgress* progress)
{
    *progress = {};
    Cursor in(data, size);
    bool matched = false;
    if (!in.Tag(kSignature, kSignatureSize, &matched))
        return PresetReadResult::FileError;
    if (!matched)
        return PresetReadResult::Incompatible;
    if (!in.Tag(kKindTag, 4, &matched))
        return PresetReadResult::FileError;
    if (!matched)
        return PresetReadResult::Incompatible;
    for (int i = 0; i < kRestorationSlots; ++i)
        if (!in.Byte(&out->slotBytes[static_cast<std::size_t>(i)]) ||
            !in.Byte(&out->effects[static_cast<std::size_t>(i)]))
            return PresetReadResult::FileError;
    progress->kindRead = true;
    if (!in.Tag(kStateTag, 4, &matched))
        return PresetReadResult::FileError;
    if (!matched)
        return PresetReadResult::Incompatible;
    for (int i = 0; i < kRestorationSlots; ++i) {
        std::uint8_t slot = 0;
        std::uint32_t length = 0;
        // A length past the file's end is damage, not a size to allocate.
        if (!in.Byte(&slot) || !in.BigEndian(&length) || length > in.Left())
            return PresetReadResult::FileError;
        const std::uint8_t* block = in.Take(length);
        out->states[static_cast<std::size_t>(i)].assign(block, block + length);
        progress->statesRead = i + 1;
    }
    return PresetReadResult::Ok;
}
