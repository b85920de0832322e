#include "DriveAnswers.h"

#include "Msf.h"

#include <algorithm>

namespace vxcdr {

namespace {
int Be16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
} // namespace

SenseFields ReadSense(const std::uint8_t* sense, int returned) {
    SenseFields fields;
    if (sense == nullptr || returned < 3)
        return fields;
    const int code = sense[0] & 0x7F;
    if (code == 0x72 || code == 0x73) {
        fields.key = sense[1] & 0x0F;
        fields.asc = returned > 2 ? sense[2] : 0;
        fields.ascq = returned > 3 ? sense[3] : 0;
        return fields;
    }
    fields.key = sense[2] & 0x0F;
    // Fixed format: ASC and ASCQ exist when the additional length reaches them.
    const int available = returned >= 8 ? std::min(returned, 8 + sense[7]) : returned;
    fields.asc = available > 12 ? sense[12] : 0;
    fields.ascq = available > 13 ? sense[13] : 0;
    return fields;
}

int ModePageOffset(const std::uint8_t* data, int returned) {
    if (data == nullptr || returned < 8)
        return 0;
    const int length = std::min(Be16(data) + 2, returned);
    const int offset = Be16(data + 6) + 8;
    return offset + 2 <= length ? offset : 0;
}

int CdTextPackBytes(const std::uint8_t* answer, int returned) {
    if (answer == nullptr || returned < 4)
        return 0;
    int bytes = std::min(Be16(answer) - 2, returned - 4);
    bytes -= bytes % 18;
    return bytes > 0 ? bytes : 0;
}

bool ReadBlankDisc(const std::uint8_t* info, int returned, int& leadInStart) {
    leadInStart = 0;
    if (info == nullptr || returned < 20 || std::min(Be16(info) + 2, returned) < 20 || (info[2] & 0x03) != 0)
        return false;
    const int start = MsfToFrames(info[17], info[18], info[19]);
    if (start <= 0 || start >= 450000)
        return false;
    leadInStart = start;
    return true;
}

} // namespace vxcdr
