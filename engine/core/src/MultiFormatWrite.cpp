#include "VxWaveCore/MultiFormatWriter.h"

#include "VxMP3/VxMP3.h"
#include "VxWaveCore/AiffAu.h"
#include "VxWaveCore/WaveFile.h"

#include "MultiFormatConvert.h"
#include "win32/taskmem.h"

#include <algorithm>

namespace {

// The encoder takes 32-bit counts; larger blocks go in pieces.
constexpr std::int64_t kMaxEncodePiece = 1 << 30;

std::int64_t WriteOut(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, const void* bytes, std::int64_t count)
{
    const std::int64_t written = mmioWrite_D(writer.hFile, bytes, count);
    if (written != count)
        writer.bWriteFailed = TRUE;
    writer.llTotalBytes += std::max<std::int64_t>(written, 0);
    return written;
}

std::int64_t WriteMp3(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, const unsigned char* pcm, std::int64_t count)
{
    std::int64_t total = 0;
    while (count > 0) {
        const std::int64_t piece = std::min(count, kMaxEncodePiece);
        int encoded = MP3StreamEncode(pcm, static_cast<DWORD>(piece), writer.pOutBuffer, writer.dwOutBufferSize);
        // A full output buffer may leave more encoded bytes waiting.
        while (encoded > 0) {
            const std::int64_t written = WriteOut(writer, writer.pOutBuffer, encoded);
            total += written;
            if (written != encoded)
                return total;
            if (static_cast<DWORD>(encoded) < writer.dwOutBufferSize)
                break;
            encoded = MP3StreamEncode(nullptr, 0, writer.pOutBuffer, writer.dwOutBufferSize);
        }
        if (encoded < 0) {
            writer.bWriteFailed = TRUE;
            return 0;
        }
        pcm += piece;
        count -= piece;
    }
    return total;
}

std::int64_t WriteMulaw(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, const unsigned char* pcm, std::int64_t count)
{
    auto* codes = static_cast<unsigned char*>(writer.pOutBuffer);
    std::int64_t samples = count / 2;
    std::int64_t total = 0;
    while (samples > 0) {
        const std::int64_t piece = std::min<std::int64_t>(samples, writer.dwOutBufferSize);
        EncodeMulawBlock(pcm, static_cast<std::size_t>(piece) * 2, codes);
        const std::int64_t written = WriteOut(writer, codes, piece);
        total += written;
        if (written != piece)
            break;
        pcm += piece * 2;
        samples -= piece;
    }
    return total;
}

// Drains the encoder into the file and closes it. The stream is ended even
// when a write fails, so the next MP3 output can start.
int CloseMp3(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer)
{
    bool complete = true;
    for (;;) {
        const int flushed = MP3StreamEncode_End(writer.pOutBuffer, writer.dwOutBufferSize);
        if (flushed == 0)
            break;
        if (flushed < 0) {
            complete = false;
            break;
        }
        if (complete && WriteOut(writer, writer.pOutBuffer, flushed) != flushed)
            complete = false;
    }
    // The stream's first frame, written at the file's start, is the
    // placeholder of the info frame.
    const int info = complete ? MP3StreamEncode_GetInfoFrame(writer.pOutBuffer, writer.dwOutBufferSize) : 0;
    if (info > 0 && (mmioSeek_D(writer.hFile, 0, SEEK_SET_MMIO) != 0 ||
                     mmioWrite_D(writer.hFile, writer.pOutBuffer, info) != info))
        complete = false;
    const bool closed = mmioClose_D(writer.hFile, 0) == 0;
    return complete && closed ? 1 : 0;
}

void ReleaseOutput(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer)
{
    CoTaskMemFree(writer.pOutBuffer);
    writer.pOutBuffer = nullptr;
    writer.dwOutBufferSize = 0;
    writer.hFile = 0;
}

} // namespace

std::int64_t wvWriteMultiFile_D(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, void* buffer, std::int64_t count)
{
    if (!writer || !writer->hFile || !buffer || count <= 0)
        return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    const DWORD code = writer->dwSampleCode;
    if (code == WVSAMPLE_MP3) {
        // The block is narrowed in place, as the other kinds convert it in place.
        if (writer->wfx.wBitsPerSample == 24 || writer->wfx.wBitsPerSample == 32)
            count = static_cast<std::int64_t>(
                NarrowToSixteenBits(bytes, static_cast<std::size_t>(count), writer->wfx.wBitsPerSample));
        return WriteMp3(*writer, bytes, count);
    }
    if (code == MakeSampleCode(WVSAMPLE_MULAW, 1))
        return WriteMulaw(*writer, bytes, count);
    ConvertToFileLayout(code, bytes, static_cast<std::size_t>(count));
    return WriteOut(*writer, bytes, count);
}

int wvWriteMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, void* buffer, int count)
{
    return static_cast<int>(wvWriteMultiFile_D(writer, buffer, count));
}

int wvCloseMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const QVTFILECHUNKINFO* tagItems, int tagCount,
                     const QVTFILECHUNKINFO* extraChunks, int extraCount, const QVTFILECHUNKINFO* lastChunk)
{
    if (!writer)
        return 0;
    if (!writer->hFile)
        return 1;
    const auto dataBytes = static_cast<DWORD>(writer->llTotalBytes);
    int result = 0;
    switch (writer->dwSampleCode & 0xFFFF) {
    case WVSAMPLE_WAVE:
        result = wvClose_D(nullptr, writer->hFile, &writer->ckRiff, &writer->ckData, 0, tagItems, tagCount,
                           extraChunks, extraCount, lastChunk, nullptr);
        // The wave closer closes the handle whatever its result.
        ReleaseOutput(*writer);
        return result;
    case WVSAMPLE_MP3:
        result = CloseMp3(*writer);
        // The file is closed either way; keeping the handle would leave it dangling.
        ReleaseOutput(*writer);
        return result;
    case WVSAMPLE_BIGENDIAN:
    case WVSAMPLE_BIGENDIAN_UNSIGNED:
        result = wvCloseAiff(writer->hFile, &writer->wfx, dataBytes);
        break;
    case WVSAMPLE_SND_LINEAR:
    case WVSAMPLE_MULAW:
        result = wvCloseSnd(writer->hFile, &writer->wfx, dataBytes);
        break;
    default:
        return 0;
    }
    // A failed header rewrite leaves the file open, and the buffer with it.
    if (result)
        ReleaseOutput(*writer);
    return result;
}

int wvGetMultiFileWriteError(const QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer)
{
    return writer && writer->bWriteFailed ? 1 : 0;
}
