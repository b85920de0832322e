#include "VxWaveCore/MultiFormatWriter.h"

#include "VxMP3/VxMP3.h"
#include "VxWaveCore/AiffAu.h"
#include "VxWaveCore/WaveFile.h"

#include "AiffAuWrite.h"
#include "MultiFormatConvert.h"
#include "win32/taskmem.h"

namespace {

DWORD BytesPerSample(WORD bits)
{
    switch (bits) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return 4;
    default:
        return 0;
    }
}

// Whether the header writers can describe this format for the kind; checked
// before anything is created so that a refusal leaves no file.
bool IsWritablePcm(const WAVEFORMATEX& format, int kind)
{
    if (BytesPerSample(format.wBitsPerSample) == 0 || format.nChannels == 0 || format.nBlockAlign == 0)
        return false;
    if (kind == QVTAMFIO_AU)
        return format.wBitsPerSample == 8 || format.wBitsPerSample == 16 || format.wBitsPerSample == 24;
    // The µ-law file holds one byte per sample.
    if (kind == QVTAMFIO_AU_MULAW)
        return format.wBitsPerSample == 8;
    return true;
}

void DeleteByPath(const char* path)
{
    mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
}

int CreateWave(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, const char* path, const WAVEFORMATEX& format,
               DWORD openFlags, BOOL keepOpen, int mode64, BOOL rf64, const void* ds64)
{
    const HFILE_D file = wvMakeEmptyWaveFile_D(&writer.ckRiff, &writer.ckData, path, &format, openFlags, keepOpen,
                                               mode64, nullptr, nullptr, rf64, ds64);
    // Without keep-open the file is already finished and its handle closed.
    writer.hFile = keepOpen ? file : 0;
    return file ? 1 : 0;
}

// Writes what makes the open file an MP3, AIFF or AU output; false leaves
// the file to be deleted.
bool StartOutput(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, HFILE_D file, int kind, int encoderOption)
{
    const WAVEFORMATEX& format = writer.wfx;
    const DWORD bytes = BytesPerSample(format.wBitsPerSample);
    switch (kind) {
    case QVTAMFIO_MP3: {
        writer.dwSampleCode = WVSAMPLE_MP3;
        // The encoder takes 16-bit samples; wider ones are narrowed as they are written.
        const WAVEFORMATEX encoded = Mp3InputFormat(format);
        return MP3StreamEncode_Start(&encoded, encoderOption, nullptr) != 0;
    }
    case QVTAMFIO_AIFF:
    case QVTAMFIO_AIFF_UNSIGNED:
        writer.dwSampleCode =
            MakeSampleCode(kind == QVTAMFIO_AIFF ? WVSAMPLE_BIGENDIAN : WVSAMPLE_BIGENDIAN_UNSIGNED, bytes);
        return wvWriteHeaderAiff(file, &format) != 0;
    case QVTAMFIO_AU:
        writer.dwSampleCode = MakeSampleCode(WVSAMPLE_SND_LINEAR, bytes);
        // The exported header writer knows 8 and 16 bits; AU has a code for 24 too.
        if (format.wBitsPerSample == 24)
            return WriteSndHeader(file, format, kSndEncodingLinear24) != 0;
        return wvWriteHeaderSnd(file, &format) != 0;
    case QVTAMFIO_AU_MULAW:
        writer.dwSampleCode = MakeSampleCode(WVSAMPLE_MULAW, bytes);
        return WriteSndHeader(file, format, kSndEncodingMulaw8) != 0;
    default:
        return false;
    }
}

} // namespace

QVTAUDIOMULTIFORMATFILEIOSTRUCT::QVTAUDIOMULTIFORMATFILEIOSTRUCT()
    : hFile(0), dwSampleCode(0), llTotalBytes(0), ckRiff(), pOutBuffer(nullptr), dwOutBufferSize(0), wfx{},
      ckData(), bWriteFailed(FALSE)
{
}

BOOL QVTAUDIOMULTIFORMATFILEIOSTRUCT::IsCompressedAudio() const
{
    const DWORD layout = dwSampleCode & 0xFFFF;
    return layout == WVSAMPLE_MULAW || layout == WVSAMPLE_MP3;
}

int wvCreateEmptyMultiFile_D(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const char* path, const WAVEFORMATEX* format,
                             DWORD openFlags, BOOL keepOpen, int mode64, int kind, DWORD outBufferSize,
                             int encoderOption, BOOL rf64, const void* ds64)
{
    if (!writer || !format || kind < 0)
        return 0;
    writer->wfx = *format;
    if (kind > QVTAMFIO_AU_MULAW)
        return 1;
    // A record used before starts over, so no count or code of the last file leaks in.
    writer->hFile = 0;
    writer->dwSampleCode = 0;
    writer->llTotalBytes = 0;
    writer->bWriteFailed = FALSE;
    writer->pOutBuffer = nullptr;
    writer->dwOutBufferSize = 0;
    if (!path)
        return 0;
    if (kind == QVTAMFIO_WAVE)
        return CreateWave(*writer, path, *format, openFlags, keepOpen, mode64, rf64, ds64);
    if (kind != QVTAMFIO_MP3 && !IsWritablePcm(*format, kind))
        return 0;

    if (kind == QVTAMFIO_MP3 || kind == QVTAMFIO_AU_MULAW) {
        if (outBufferSize == 0)
            return 0;
        writer->pOutBuffer = CoTaskMemAlloc(outBufferSize);
        if (!writer->pOutBuffer)
            return 0;
        writer->dwOutBufferSize = outBufferSize;
    }
    const HFILE_D file = mmioOpenRead_D(path, nullptr, openFlags, 0);
    if (file && StartOutput(*writer, file, kind, encoderOption)) {
        writer->hFile = file;
        return 1;
    }
    if (file) {
        mmioClose_D(file, 0);
        DeleteByPath(path);
    }
    CoTaskMemFree(writer->pOutBuffer);
    writer->pOutBuffer = nullptr;
    writer->dwOutBufferSize = 0;
    writer->dwSampleCode = 0;
    return 0;
}

int wvCreateEmptyMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const char* path, const WAVEFORMATEX* format,
                           DWORD openFlags, BOOL keepOpen, int kind, DWORD outBufferSize, int encoderOption)
{
    return wvCreateEmptyMultiFile_D(writer, path, format, openFlags, keepOpen, 0, kind, outBufferSize,
                                    encoderOption, FALSE, nullptr);
}
