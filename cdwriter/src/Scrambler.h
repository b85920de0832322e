// The CD-ROM scrambler of ECMA-130: bytes 12-2351 of a data sector XORed with
// the output of the shift register x^15 + x + 1 preset to 1, least significant
// bit first.
#pragma once

#include <cstdint>

namespace vxcdr {

class Scrambler {
public:
    static constexpr int kLength = 2340;
    Scrambler();
    void Apply(std::uint8_t* sector) const; // XORs bytes 12..2351 in place
    const std::uint8_t* Sequence() const { return table_; }

private:
    std::uint8_t table_[kLength];
};

} // namespace vxcdr
