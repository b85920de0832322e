// The classic wave writer on the system mmio functions, for older callers.
#include <cstdint>

#include "VxWaveCore/FreeSpaceGuard.h"
#include "VxWaveCore/WaveFile.h"
#include "WaveChunkSupport.h"
#include "WaveFormatBlock.h"
#include "WaveTemplate.h"

using namespace wavechunks;

namespace {

void Delete(const char* path)
{
    if (path)
        mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
}

bool WriteChunk(HMMIO mmio, FOURCC id, const void* data, DWORD size)
{
    MMCKINFO chunk{};
    chunk.ckid = id;
    chunk.cksize = size;
    return mmioCreateChunk(mmio, &chunk, 0) == MMSYSERR_NOERROR &&
           mmioWrite(mmio, static_cast<const char*>(data), static_cast<LONG>(size)) == static_cast<LONG>(size) &&
           mmioAscend(mmio, &chunk, 0) == MMSYSERR_NOERROR;
}

// Item data passes the free-space guard.
bool WriteGuardedChunk(HMMIO mmio, const QVTFILECHUNKINFO& item)
{
    if (item.cksize > 0x7FFFFFFFu || (item.cksize > 0 && !item.pData))
        return false;
    MMCKINFO chunk{};
    chunk.ckid = item.ckid;
    chunk.cksize = item.cksize;
    const auto size = static_cast<LONG>(item.cksize);
    return mmioCreateChunk(mmio, &chunk, 0) == MMSYSERR_NOERROR &&
           HDRestCheckMmioWrite(mmio, static_cast<const char*>(item.pData), size) == size &&
           mmioAscend(mmio, &chunk, 0) == MMSYSERR_NOERROR;
}

bool WriteGuardedItems(HMMIO mmio, const QVTFILECHUNKINFO* items, int count)
{
    if (count > 0 && !items)
        return false;
    for (int i = 0; i < count; ++i)
        if (!WriteGuardedChunk(mmio, items[i]))
            return false;
    return true;
}

} // namespace

HMMIO wvMakeEmptyWaveFile(MMCKINFO* container, MMCKINFO* chunk, const char* path, const WAVEFORMATEX* format,
                          DWORD openFlags, int keepOpen, const char* templatePath, int* status)
{
    if (status)
        *status = WAVEEDOPEN_CANNOTREAD;
    if (!path || !format)
        return nullptr;
    HMMIO mmio = mmioOpenA(const_cast<LPSTR>(path), nullptr, openFlags);
    if (!mmio)
        return nullptr;
    auto fail = [&]() -> HMMIO {
        mmioClose(mmio, 0);
        Delete(path);
        if (status)
            *status = WAVEEDOPEN_CANNOTREAD;
        return nullptr;
    };

    MMCKINFO localContainer{};
    MMCKINFO localChunk{};
    if (!container)
        container = &localContainer;
    if (!chunk)
        chunk = &localChunk;

    container->fccType = kWave;
    container->cksize = 0;
    if (mmioCreateChunk(mmio, container, MMIO_CREATERIFF) != MMSYSERR_NOERROR)
        return fail();
    if (status)
        *status = WAVEEDOPEN_OK;

    const WaveTemplate::Writer write = [mmio](const void* data, std::int64_t count) {
        return mmioWrite(mmio, static_cast<const char*>(data), static_cast<LONG>(count)) == count;
    };
    WaveTemplate model;
    if (templatePath && (!model.Open(templatePath) || !model.CopyUntil(kFmt, false, write)))
        return fail();
    if (!WriteChunk(mmio, kFmt, format, FormatBlockSize(*format)))
        return fail();
    if (templatePath && !model.CopyUntil(kData, false, write))
        return fail();
    model.Close();

    *chunk = MMCKINFO{};
    chunk->ckid = kData;
    if (mmioCreateChunk(mmio, chunk, 0) != MMSYSERR_NOERROR)
        return fail();
    if (!keepOpen && !wvClose(path, mmio, container, chunk, 0, nullptr, 0, nullptr, 0, nullptr)) {
        if (status)
            *status = WAVEEDOPEN_CANNOTREAD;
        return nullptr;
    }
    return mmio;
}

int wvClose(const char* path, HMMIO mmio, MMCKINFO* container, MMCKINFO* chunk, DWORD /*unused*/,
            const QVTFILECHUNKINFO* tags, int tagCount, const QVTFILECHUNKINFO* extras, int extraCount,
            DWORD* fileSize)
{
    if (!mmio)
        return 0;
    auto fail = [&] {
        mmioClose(mmio, 0);
        Delete(path);
        return 0;
    };
    if (!container || !chunk || mmioAscend(mmio, chunk, 0) != MMSYSERR_NOERROR)
        return fail();
    if (tagCount > 0) {
        MMCKINFO list{};
        list.fccType = kInfo;
        if (mmioCreateChunk(mmio, &list, MMIO_CREATELIST) != MMSYSERR_NOERROR ||
            !WriteGuardedItems(mmio, tags, tagCount) || mmioAscend(mmio, &list, 0) != MMSYSERR_NOERROR)
            return fail();
    }
    if (!WriteGuardedItems(mmio, extras, extraCount) || mmioAscend(mmio, container, 0) != MMSYSERR_NOERROR)
        return fail();
    if (fileSize)
        *fileSize = container->cksize + 8;
    mmioClose(mmio, 0);
    return 1;
}

LONG _wvWrite(HMMIO mmio, const WAVEFORMATEX* format, void* buffer, LONG byteCount)
{
    if (!format || (byteCount > 0 && !buffer))
        return -1;
    if (format->wBitsPerSample == 8) {
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (LONG i = 0; i < byteCount; ++i)
            bytes[i] = static_cast<unsigned char>(bytes[i] - 128);
    }
    return HDRestCheckMmioWrite(mmio, static_cast<const char*>(buffer), byteCount);
}
