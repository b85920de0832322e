// Creating an empty wave file in the classic, RF64 or QRIF form.
#include <cstdint>

#include "VxWaveCore/WaveFile.h"
#include "WaveChunkSupport.h"
#include "WaveFormatBlock.h"
#include "WaveTemplate.h"

using namespace wavechunks;

namespace {

constexpr std::int64_t kDs64Size = 28;

class Creation {
public:
    Creation(HFILE_D file, const char* path, int* status)
        : file_(file), mode_(ModeOf(file)), path_(path), status_(status)
    {
    }

    HFILE_D Fail()
    {
        mmioClose_D(file_, 0);
        mmioOpenA(const_cast<LPSTR>(path_), nullptr, MMIO_DELETE);
        if (status_)
            *status_ = WAVEEDOPEN_CANNOTREAD;
        return 0;
    }

    bool WriteChunk(FOURCC id, const void* data, std::int64_t size)
    {
        MMCKINFO_D chunk;
        chunk.ckid(mode_, id);
        chunk.cksize(mode_, static_cast<std::uint64_t>(size));
        return mmioCreateChunk_D(file_, &chunk, 0) == 0 && mmioWrite_D(file_, data, size) == size &&
               mmioAscend_D(file_, &chunk, 0) == 0;
    }

    WaveTemplate::Writer Writer() const
    {
        const HFILE_D file = file_;
        return [file](const void* data, std::int64_t count) { return mmioWrite_D(file, data, count) == count; };
    }

    DWORD mode() const { return mode_; }

private:
    HFILE_D file_;
    DWORD mode_;
    const char* path_;
    int* status_;
};

} // namespace

HFILE_D wvMakeEmptyWaveFile_D(MMCKINFO_D* container, MMCKINFO_D* chunk, const char* path,
                              const WAVEFORMATEX* format, DWORD openFlags, int keepOpen, int mode64,
                              const char* templatePath, int* status, int rf64, const void* ds64Data)
{
    if (status)
        *status = WAVEEDOPEN_CANNOTREAD;
    if (!path || !format)
        return 0;
    // Closing an RF64 file reads its fmt chunk back to count the frames.
    if (rf64 && !mode64)
        openFlags = (openFlags & ~0x3u) | MMIO_READWRITE;
    const HFILE_D file = mmioOpenWrite_D(path, nullptr, openFlags, mode64);
    if ((file & 0xFFFFFFFFu) == 0)
        return 0;
    Creation create(file, path, status);
    const DWORD mode = create.mode();

    MMCKINFO_D localContainer;
    MMCKINFO_D localChunk;
    if (!container)
        container = &localContainer;
    if (!chunk)
        chunk = &localChunk;

    container->ckid(mode, rf64 ? FOURCC_RF64 : 0);
    container->fccType(mode, kWave);
    container->cksize(mode, 0);
    if (mmioCreateChunk_D(file, container, MMIO_CREATERIFF) != 0)
        return create.Fail();
    if (rf64) {
        const unsigned char zeros[kDs64Size] = {};
        if (!create.WriteChunk(kDs64, ds64Data ? ds64Data : zeros, kDs64Size))
            return create.Fail();
    }
    if (status)
        *status = WAVEEDOPEN_OK;

    WaveTemplate model;
    if (templatePath && (!model.Open(templatePath) || !model.CopyUntil(kFmt, mode != 0, create.Writer())))
        return create.Fail();
    if (!create.WriteChunk(kFmt, format, FormatBlockSize(*format)))
        return create.Fail();
    if (templatePath && !model.CopyUntil(kData, mode != 0, create.Writer()))
        return create.Fail();
    model.Close();

    chunk->ckid(mode, kData);
    chunk->fccType(mode, 0);
    chunk->cksize(mode, 0);
    if (mmioCreateChunk_D(file, chunk, 0) != 0)
        return create.Fail();
    if (!keepOpen && !wvClose_D(nullptr, file, container, chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr)) {
        mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
        if (status)
            *status = WAVEEDOPEN_CANNOTREAD;
        return 0;
    }
    return file;
}
