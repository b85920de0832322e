// The pass-through record a device receives: the direct-transfer header
// (56 bytes), a filler and the sense buffer at offset 60, 96 bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scsi {

constexpr std::uint8_t kTransferOut = 0;
constexpr std::uint8_t kTransferIn = 1;
constexpr std::uint8_t kTransferNone = 2;

constexpr std::uint8_t kStatusGood = 0x00;
constexpr std::uint8_t kStatusCheckCondition = 0x02;

struct PassThroughDirect {
    std::uint16_t length;
    std::uint8_t scsiStatus;
    std::uint8_t pathId;
    std::uint8_t targetId;
    std::uint8_t lun;
    std::uint8_t cdbLength;
    std::uint8_t senseInfoLength;
    std::uint8_t dataIn;
    std::uint32_t dataTransferLength;
    std::uint32_t timeOutValue; // seconds
    void* dataBuffer;
    std::uint32_t senseInfoOffset;
    std::uint8_t cdb[16];
};

struct PassThroughRecord {
    PassThroughDirect header;
    std::uint32_t filler;
    std::uint8_t sense[32];

    std::uint8_t* SenseBuffer() { return reinterpret_cast<std::uint8_t*>(this) + header.senseInfoOffset; }
};

static_assert(sizeof(PassThroughDirect) == 56);
static_assert(offsetof(PassThroughRecord, sense) == 60);
static_assert(sizeof(PassThroughRecord) == 96);

} // namespace scsi
