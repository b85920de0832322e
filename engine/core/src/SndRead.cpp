#include "AiffAuBytes.h"
#include "AiffAuOpen.h"
#include "AiffAuRead.h"

namespace {

constexpr std::uint32_t kHeaderSize = 24;
constexpr std::uint32_t kSizeToEnd = 0xFFFFFFFFu;

enum SndEncoding : std::uint32_t { kMulaw8 = 1, kLinear8 = 2, kLinear16 = 3, kLinear24 = 4 };

} // namespace

HFILE_D OpenSndAtSample(const char* path, DWORD startSample, WAVEFORMATEX* format, DWORD* totalSamples,
                        DWORD* dataPosition, DWORD openFlags, DWORD* sampleCode, int* status)
{
    const HFILE_D file = mmioOpenRead_D(path, nullptr, openFlags, 0);
    if (!file)
        return RefuseSoundFile(0, status);
    const std::int64_t length = mmioSeek_D(file, 0, SEEK_END_MMIO);
    unsigned char header[kHeaderSize];
    if (length < 0 || mmioSeek_D(file, 0, SEEK_SET_MMIO) != 0 ||
        mmioRead_D(file, header, sizeof header) != static_cast<std::int64_t>(sizeof header) ||
        !HasTag(header, ".snd"))
        return RefuseSoundFile(file, status);
    const auto fileLength = static_cast<std::uint64_t>(length);

    SoundDataLayout layout;
    layout.position = LoadBE32(header + 4);
    const std::uint32_t size = LoadBE32(header + 8);
    const std::uint32_t encoding = LoadBE32(header + 12);
    layout.rate = LoadBE32(header + 16);
    layout.channels = LoadBE32(header + 20);
    // The data may not overlap the header nor start past the end.
    if (layout.position < kHeaderSize || layout.position > fileLength)
        return RefuseSoundFile(file, status);
    layout.bytes = size == kSizeToEnd ? fileLength - layout.position : size;

    switch (encoding) {
    case kMulaw8:
        layout.bytesPerSample = 1;
        layout.sampleCode = (1u << 16) | 4u;
        break;
    case kLinear8:
        layout.bytesPerSample = 1;
        layout.sampleCode = (1u << 16) | 2u;
        break;
    case kLinear16:
        layout.bytesPerSample = 2;
        layout.sampleCode = (2u << 16) | 2u;
        break;
    case kLinear24:
        layout.bytesPerSample = 3;
        layout.sampleCode = (3u << 16) | 2u;
        break;
    default:
        return RefuseSoundFile(file, status);
    }
    return SeekSoundData(file, fileLength, layout, startSample, format, totalSamples, dataPosition, sampleCode,
                         status);
}
