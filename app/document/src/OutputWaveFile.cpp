#include "document/SampleFileBuffer.h"

namespace {

// Create, read and write, exclusive, buffered.
constexpr DWORD kOutputOpenFlags = 0x11012;
constexpr DWORD kOutputBufferBytes = 65536;

} // namespace

int CreateOutputWaveFile(LPCSTR path, const WAVEFORMATEX* format, QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, int kind,
                         int mode64, BOOL rf64, const void* ds64)
{
    return wvCreateEmptyMultiFile_D(writer, path, format, kOutputOpenFlags, TRUE, mode64, kind, kOutputBufferBytes, 0,
                                    rf64, ds64) != 0
               ? 1
               : 0;
}

int CloseOutputWaveFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const QVTFILECHUNKINFO* info, int infoCount,
                        const QVTFILECHUNKINFO* privateChunks, int privateCount, const QVTFILECHUNKINFO* extra)
{
    return wvCloseMultiFile(writer, info, infoCount, privateChunks, privateCount, extra);
}
