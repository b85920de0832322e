#include "VxWaveCore/AiffAu.h"

#include "AiffAuBytes.h"
#include "AiffAuWrite.h"

namespace {
constexpr int kHeaderSize = 24;
} // namespace

int KeepOpenAtEnd(HFILE_D file)
{
    mmioSeek_D(file, 0, SEEK_END_MMIO);
    return 0;
}

int WriteSndHeader(HFILE_D file, const WAVEFORMATEX& format, std::uint32_t encoding)
{
    unsigned char header[kHeaderSize];
    StoreTag(header, ".snd");
    StoreBE32(header + 4, kHeaderSize);
    StoreBE32(header + 8, 0);
    StoreBE32(header + 12, encoding);
    StoreBE32(header + 16, format.nSamplesPerSec);
    StoreBE32(header + 20, format.nChannels);
    return mmioWrite_D(file, header, kHeaderSize) == kHeaderSize ? 1 : 0;
}

int wvWriteHeaderSnd(HFILE_D file, const WAVEFORMATEX* format)
{
    if (!file || !format)
        return 0;
    if (format->wBitsPerSample == 8)
        return WriteSndHeader(file, *format, kSndEncodingLinear8);
    if (format->wBitsPerSample == 16)
        return WriteSndHeader(file, *format, kSndEncodingLinear16);
    return 0;
}

int wvCloseSnd(HFILE_D file, const WAVEFORMATEX* /*format*/, DWORD dataBytes)
{
    if (!file)
        return 0;
    unsigned char header[kHeaderSize];
    if (mmioSeek_D(file, 0, SEEK_SET_MMIO) != 0 || mmioRead_D(file, header, kHeaderSize) != kHeaderSize)
        return KeepOpenAtEnd(file);
    StoreBE32(header + 8, dataBytes);
    if (mmioSeek_D(file, 0, SEEK_SET_MMIO) != 0 || mmioWrite_D(file, header, kHeaderSize) != kHeaderSize)
        return KeepOpenAtEnd(file);
    return mmioClose_D(file, 0) == 0 ? 1 : 0;
}
