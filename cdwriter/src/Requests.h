// Command records as every command object starts them.
#pragma once

#include "scsi/ScsiRequest.h"

namespace vxcdr {

// A zeroed record with direction, buffer, CDB length and opcode filled in.
inline scsi::ScsiRequest MakeRequest(std::uint8_t flags, void* buffer, std::uint32_t length, std::uint8_t cdbLength,
                                     std::uint8_t opcode) {
    scsi::ScsiRequest request{};
    request.flags = flags;
    request.bufferLength = length;
    request.buffer = buffer;
    request.cdbLength = cdbLength;
    request.cdb[0] = opcode;
    return request;
}

} // namespace vxcdr
