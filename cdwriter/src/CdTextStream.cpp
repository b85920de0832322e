#include "CdTextStream.h"

namespace vxcdr {

void CdTextStream::SetPacks(const unsigned char* packs, int size) {
    symbols_.clear();
    block_ = 0;
    const int packCount = (packs == nullptr || size < 18) ? 0 : size / 18;
    if (packCount == 0)
        return;
    const int repeats = packCount % 4 == 0 ? 1 : packCount % 4 == 2 ? 2 : 4;
    symbols_.reserve(static_cast<std::size_t>(packCount) * 24 * repeats);
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < packCount * 18; i += 3) {
            const std::uint8_t b0 = packs[i], b1 = packs[i + 1], b2 = packs[i + 2];
            symbols_.push_back(static_cast<std::uint8_t>(b0 >> 2));
            symbols_.push_back(static_cast<std::uint8_t>(((b0 & 3) << 4) | (b1 >> 4)));
            symbols_.push_back(static_cast<std::uint8_t>(((b1 & 0x0F) << 2) | (b2 >> 6)));
            symbols_.push_back(static_cast<std::uint8_t>(b2 & 0x3F));
        }
    }
}

const std::uint8_t* CdTextStream::NextBlock() {
    const std::size_t blocks = symbols_.size() / 96;
    if (block_ >= blocks)
        block_ = 0;
    return symbols_.data() + 96 * block_++;
}

} // namespace vxcdr
