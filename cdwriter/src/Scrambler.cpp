#include "Scrambler.h"

namespace vxcdr {

Scrambler::Scrambler() {
    unsigned reg = 1;
    for (int i = 0; i < kLength; ++i) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            byte = static_cast<std::uint8_t>(byte | ((reg & 1) << bit));
            const unsigned feedback = (reg ^ (reg >> 1)) & 1;
            reg = (reg >> 1) | (feedback << 14);
        }
        table_[i] = byte;
    }
}

void Scrambler::Apply(std::uint8_t* sector) const {
    for (int i = 0; i < kLength; ++i)
        sector[12 + i] ^= table_[i];
}

} // namespace vxcdr
