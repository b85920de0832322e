// The command record every CD command is built in: direction, buffer, CDB,
// and the completion status and sense data the driver fills in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scsi {

constexpr std::uint8_t kDataIn = 0x08;  // drive to host
constexpr std::uint8_t kDataOut = 0x10; // host to drive

struct ScsiRequest {
    std::uint8_t command;
    std::uint8_t status;      // 1 when the drive completed the command with GOOD status
    std::uint8_t adapter;
    std::uint8_t flags;       // kDataIn, kDataOut or neither
    std::uint8_t reserved1[8];
    std::uint32_t bufferLength;
    void* buffer;
    std::uint8_t senseLength;
    std::uint8_t cdbLength;   // 6, 10 or 12
    std::uint8_t reserved2[30];
    std::uint8_t cdb[16];
    std::uint8_t sense[32];   // fixed format: key in byte 2 low nibble, ASC 12, ASCQ 13
};

static_assert(offsetof(ScsiRequest, bufferLength) == 12);
static_assert(offsetof(ScsiRequest, buffer) == 16);
static_assert(offsetof(ScsiRequest, cdbLength) == 25);
static_assert(offsetof(ScsiRequest, cdb) == 56);
static_assert(offsetof(ScsiRequest, sense) == 72);

// Big-endian CDB and answer fields.
inline void PutBe16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
inline void PutBe24(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 16);
    PutBe16(p + 1, v);
}
inline void PutBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    PutBe24(p + 1, v);
}
inline std::uint32_t Be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
inline std::uint32_t Be24(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 16 | Be16(p + 1); }
inline std::uint32_t Be32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 24 | Be24(p + 1); }

} // namespace scsi
