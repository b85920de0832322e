#include "VxWaveCore/AiffAu.h"

#include "AiffAuBytes.h"
#include "Extended80.h"
#include "AiffAuWrite.h"

namespace {

constexpr int kHeaderSize = 54;
constexpr std::uint32_t kCommSize = 18;
constexpr std::uint32_t kSsndFields = 8;

void BuildHeader(const WAVEFORMATEX& format, unsigned char (&h)[kHeaderSize])
{
    StoreTag(h, "FORM");
    StoreBE32(h + 4, 0);
    StoreTag(h + 8, "AIFF");
    StoreTag(h + 12, "COMM");
    StoreBE32(h + 16, kCommSize);
    StoreBE16(h + 20, format.nChannels);
    StoreBE32(h + 22, 0);
    StoreBE16(h + 26, format.wBitsPerSample);
    DoubleToExtended80(format.nSamplesPerSec, h + 28);
    StoreTag(h + 38, "SSND");
    StoreBE32(h + 42, 0);
    StoreBE32(h + 46, 0);
    StoreBE32(h + 50, 0);
}

} // namespace

int wvWriteHeaderAiff(HFILE_D file, const WAVEFORMATEX* format)
{
    if (!file || !format)
        return 0;
    unsigned char header[kHeaderSize];
    BuildHeader(*format, header);
    return mmioWrite_D(file, header, kHeaderSize) == kHeaderSize ? 1 : 0;
}

int wvCloseAiff(HFILE_D file, const WAVEFORMATEX* format, DWORD dataBytes)
{
    if (!file || !format || format->nBlockAlign == 0)
        return 0;
    const std::int64_t length = mmioSeek_D(file, 0, SEEK_END_MMIO);
    if (length < 0)
        return 0;
    unsigned char header[kHeaderSize];
    if (mmioSeek_D(file, 0, SEEK_SET_MMIO) != 0 || mmioRead_D(file, header, kHeaderSize) != kHeaderSize)
        return KeepOpenAtEnd(file);
    StoreBE32(header + 4, static_cast<std::uint32_t>(length - 8));
    StoreBE32(header + 22, dataBytes / format->nBlockAlign);
    StoreBE32(header + 42, dataBytes + kSsndFields);
    if (mmioSeek_D(file, 0, SEEK_SET_MMIO) != 0 || mmioWrite_D(file, header, kHeaderSize) != kHeaderSize)
        return KeepOpenAtEnd(file);
    return mmioClose_D(file, 0) == 0 ? 1 : 0;
}
