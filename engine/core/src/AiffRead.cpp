#include "AiffAuBytes.h"
#include "AiffAuOpen.h"
#include "AiffAuRead.h"
#include "Extended80.h"

namespace {

constexpr std::uint32_t kCommSize = 18;
constexpr std::uint32_t kSsndFields = 8;

// Reads count bytes at pos; false when the seek or the read comes up short.
bool ReadAt(HFILE_D file, std::uint64_t pos, void* buffer, std::int64_t count)
{
    const auto where = static_cast<std::int64_t>(pos);
    return mmioSeek_D(file, where, SEEK_SET_MMIO) == where && mmioRead_D(file, buffer, count) == count;
}

} // namespace

HFILE_D OpenAiffAtSample(const char* path, DWORD startSample, WAVEFORMATEX* format, DWORD* totalSamples,
                         DWORD* dataPosition, DWORD openFlags, DWORD* sampleCode, int* status)
{
    const HFILE_D file = mmioOpenRead_D(path, nullptr, openFlags, 0);
    if (!file)
        return RefuseSoundFile(0, status);
    const std::int64_t length = mmioSeek_D(file, 0, SEEK_END_MMIO);
    unsigned char form[12];
    if (length < 0 || !ReadAt(file, 0, form, sizeof form) || !HasTag(form, "FORM") || !HasTag(form + 8, "AIFF"))
        return RefuseSoundFile(file, status);
    const auto fileLength = static_cast<std::uint64_t>(length);

    SoundDataLayout layout;
    bool haveComm = false;
    bool haveSsnd = false;
    std::uint64_t pos = sizeof form;
    while (!haveComm || !haveSsnd) {
        unsigned char header[8];
        if (!ReadAt(file, pos, header, sizeof header))
            break;
        const std::uint32_t size = LoadBE32(header + 4);
        const std::uint64_t data = pos + sizeof header;
        if (HasTag(header, "COMM") && size == kCommSize) {
            unsigned char comm[kCommSize];
            if (!ReadAt(file, data, comm, sizeof comm))
                break;
            layout.channels = LoadBE16(comm);
            const std::uint16_t bits = LoadBE16(comm + 6);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return RefuseSoundFile(file, status);
            layout.bytesPerSample = bits / 8u;
            layout.rate = Extended80ToDouble(comm + 8);
            haveComm = true;
        } else if (HasTag(header, "SSND")) {
            unsigned char fields[kSsndFields];
            if (!ReadAt(file, data, fields, sizeof fields))
                break;
            const std::uint32_t offset = LoadBE32(fields);
            if (size < kSsndFields || offset > size - kSsndFields)
                return RefuseSoundFile(file, status);
            layout.position = data + kSsndFields + offset;
            layout.bytes = size - kSsndFields - offset;
            haveSsnd = true;
        }
        pos = data + size + (size & 1u);
    }
    if (!haveComm || !haveSsnd)
        return RefuseSoundFile(file, status);
    layout.sampleCode = (layout.bytesPerSample << 16) | 1u;
    return SeekSoundData(file, fileLength, layout, startSample, format, totalSamples, dataPosition, sampleCode,
                         status);
}
