#include "Aspi.h"

#include "AlignedBuffer.h"
#include "DriveAnswers.h"
#include "Requests.h"

#include <algorithm>
#include <cstring>

namespace vxcdr {

using namespace scsi;

int CAspi::ModeSense10(std::uint8_t* buffer, int length, int pageControl, int pageCode) {
    AlignedBuffer data(256);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), 256, 10, 0x5A);
    request.cdb[2] = static_cast<std::uint8_t>(pageControl << 6 | (pageCode & 0x3F));
    PutBe16(request.cdb + 7, 256);
    ExecuteCommand(request);
    if (request.status != 1) {
        if (buffer != nullptr && length > 0)
            std::memset(buffer, 0, static_cast<std::size_t>(length));
        return 0;
    }
    const int available = std::min<int>(static_cast<int>(Be16(data.data())) + 2, 256);
    const int copied = std::min(available, length);
    if (buffer != nullptr && copied > 0)
        std::memcpy(buffer, data.data(), static_cast<std::size_t>(copied));
    return ModePageOffset(data.data(), copied);
}

int CAspi::ModeSelect10(const std::uint8_t* list, int length) {
    if (list == nullptr || length < 8)
        return 0;
    AlignedBuffer data(static_cast<std::size_t>(length));
    std::memcpy(data.data(), list, static_cast<std::size_t>(length));
    data.data()[0] = data.data()[1] = 0;
    data.data()[4] = data.data()[5] = 0;
    ScsiRequest request = MakeRequest(kDataOut, data.data(), static_cast<std::uint32_t>(length), 10, 0x55);
    request.cdb[1] = 0x10;
    PutBe16(request.cdb + 7, static_cast<std::uint32_t>(length));
    ExecuteCommand(request);
    return request.status == 1 ? 1 : 0;
}

} // namespace vxcdr
