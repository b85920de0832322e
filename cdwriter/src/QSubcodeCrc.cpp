#include "QSubcodeCrc.h"

namespace vxcdr {

Crc16Table::Crc16Table() {
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table_[i] = crc;
    }
}

std::uint16_t Crc16Table::Compute(const std::uint8_t* data, std::size_t size) const {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ table_[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

void QSubcodeCrc(std::uint8_t* qRecord, const Crc16Table& table) {
    const std::uint16_t crc = static_cast<std::uint16_t>(~table.Compute(qRecord, 10));
    qRecord[10] = static_cast<std::uint8_t>(crc >> 8);
    qRecord[11] = static_cast<std::uint8_t>(crc & 0xFF);
}

} // namespace vxcdr
