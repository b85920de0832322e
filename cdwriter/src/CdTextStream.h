// CD-Text packs as 6-bit R-W symbols for the lead-in, repeated so that the
// stream fills whole frames of 96 symbols (four packs a frame).
#pragma once

#include <cstdint>
#include <vector>

namespace vxcdr {

class CdTextStream {
public:
    void SetPacks(const unsigned char* packs, int size);
    bool Empty() const { return symbols_.empty(); }
    std::size_t SymbolCount() const { return symbols_.size(); }
    const std::vector<std::uint8_t>& Symbols() const { return symbols_; }
    // The next 96 symbols, cycling through the stream.
    const std::uint8_t* NextBlock();
    void Rewind() { block_ = 0; }

private:
    std::vector<std::uint8_t> symbols_;
    std::size_t block_ = 0;
};

} // namespace vxcdr
