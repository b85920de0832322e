// CRC-16 of the Q subchannel and of CD-Text packs: polynomial 1021h, initial
// value 0, most significant bit first; the stored value is inverted.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vxcdr {

class Crc16Table {
public:
    Crc16Table();
    std::uint16_t Compute(const std::uint8_t* data, std::size_t size) const;

private:
    std::uint16_t table_[256];
};

// Writes the inverted CRC of bytes 0-9 of a Q record into bytes 10-11, high byte first.
void QSubcodeCrc(std::uint8_t* qRecord, const Crc16Table& table);

} // namespace vxcdr
