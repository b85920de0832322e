// Object and stream-type identifiers of the ASF container, as stored.
#pragma once

#include <cstdint>
#include <cstring>

namespace mediaplatform::asf {

struct Guid {
    std::uint8_t bytes[16];
    bool At(const std::uint8_t* p) const { return std::memcmp(p, bytes, 16) == 0; }
};

// Data1, Data2 and Data3 little-endian, then the eight bytes as written.
constexpr Guid MakeGuid(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, std::uint64_t d4)
{
    Guid g{};
    for (int i = 0; i < 4; ++i)
        g.bytes[i] = static_cast<std::uint8_t>(d1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        g.bytes[4 + i] = static_cast<std::uint8_t>(d2 >> (8 * i));
        g.bytes[6 + i] = static_cast<std::uint8_t>(d3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        g.bytes[8 + i] = static_cast<std::uint8_t>(d4 >> (8 * (7 - i)));
    return g;
}

inline constexpr Guid kHeader = MakeGuid(0x75B22630, 0x668E, 0x11CF, 0xA6D900AA0062CE6Cull);
inline constexpr Guid kFileProperties = MakeGuid(0x8CABDCA1, 0xA947, 0x11CF, 0x8EE400C00C205365ull);
inline constexpr Guid kStreamProperties = MakeGuid(0xB7DC0791, 0xA9B7, 0x11CF, 0x8EE600C00C205365ull);
inline constexpr Guid kAudioMedia = MakeGuid(0xF8699E40, 0x5B4D, 0x11CF, 0xA8FD00805F5C442Bull);
inline constexpr Guid kVideoMedia = MakeGuid(0xBC19EFC0, 0x5B4D, 0x11CF, 0xA8FD00805F5C442Bull);
inline constexpr Guid kContentDescription = MakeGuid(0x75B22633, 0x668E, 0x11CF, 0xA6D900AA0062CE6Cull);
inline constexpr Guid kExtendedContentDescription = MakeGuid(0xD2D0A440, 0xE307, 0x11D2, 0x97F000A0C95EA850ull);
inline constexpr Guid kContentEncryption = MakeGuid(0x2211B3FB, 0xBD23, 0x11D2, 0xB4B700A0C955FC6Eull);
inline constexpr Guid kExtendedContentEncryption = MakeGuid(0x298AE614, 0x2622, 0x4C17, 0xB935DAE07EE9289Cull);
inline constexpr Guid kAdvancedContentEncryption = MakeGuid(0x43058533, 0x6981, 0x49E6, 0x9B74AD12CB86D58Cull);
inline constexpr Guid kHeaderExtension = MakeGuid(0x5FBF03B5, 0xA92E, 0x11CF, 0x8EE300C00C205365ull);
inline constexpr Guid kMetadata = MakeGuid(0xC5F8CBEA, 0x5BAF, 0x4877, 0x8467AA8C44FA4CCAull);

}  // namespace mediaplatform::asf
