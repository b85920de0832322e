// The recording buffer and whole wave files: writing the memory part out,
// filling the buffer from a file.
#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"

namespace {

constexpr std::int64_t kPutStepBytes = 262144;

void Report(QVTAUDIOBUFFERPROGRESS progress, int phase, std::int64_t done, std::int64_t total)
{
    if (progress)
        progress(phase, done, total);
}

bool SameLayout(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.wBitsPerSample == b.wBitsPerSample && a.nBlockAlign == b.nBlockAlign;
}

} // namespace

int CQVTAudioMemoryBufferManager::CreateWavFile(const char* path, QVTAUDIOBUFFERPROGRESS progress)
{
    const WAVEFORMATEX& format = HeldFormat();
    if (format.nBlockAlign == 0 || m_nOneBufferSample <= 0)
        return 0;
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    int status = 0;
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path, &format, MMIO_CREATE | MMIO_READWRITE, 1,
                                               m_bOutput64BitMode, nullptr, &status);
    if (!file)
        return 0;
    const std::int64_t total = MemoryFrames();
    const std::int64_t align = format.nBlockAlign;
    const std::int64_t dataStart = mmioSeek_D(file, 0, SEEK_CUR);
    Report(progress, 0, 0, total);
    std::int64_t written = 0;
    for (QVTAUDIOMEMORYBLOCK* block = m_pFirstBlock; block && written < total; block = block->pNext) {
        const std::int64_t frames = std::min<std::int64_t>(m_nOneBufferSample, total - written);
        if (mmioWrite_D(file, block->Data(), frames * align) != frames * align) {
            // A full disk keeps the whole blocks written before it as a wave
            // of their own; the failure is reported all the same.
            if (written > 0 && dataStart >= 0 && mmioSeek_D(file, dataStart + written * align, SEEK_SET) >= 0 &&
                wvClose_D(path, file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr))
                return 0;
            mmioClose_D(file, 0);
            mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
            return 0;
        }
        written += frames;
        Report(progress, 1, written, total);
    }
    if (!wvClose_D(path, file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr))
        return 0;
    Report(progress, 2, total, total);
    return 1;
}

int CQVTAudioMemoryBufferManager::PutWavFile(const char* path)
{
    WAVEFORMATEX format{};
    std::int64_t total = 0;
    DWORD sampleCode = 0;
    int status = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(path, 0, &format, &total, nullptr, MMIO_READ, nullptr, nullptr,
                                             &sampleCode, &status);
    if (!file)
        return 0;
    // Frames of another layout would be stored as if they were ours.
    if (m_bDSD || !SameLayout(format, m_wfx) || m_nOneBufferSample <= 0) {
        mmioClose_D(file, 0);
        return 0;
    }
    const std::int64_t align = format.nBlockAlign;
    const std::int64_t step = std::max<std::int64_t>(kPutStepBytes / align, 1) * align;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(step));
    std::int64_t remaining = total * align;
    bool complete = true;
    while (remaining > 0) {
        const std::int64_t wanted = std::min(step, remaining);
        const std::int64_t read = _wvRead_D(file, sampleCode, nullptr, buffer.data(), nullptr, wanted);
        const std::int64_t frames = read / align;
        if ((frames > 0 && !PutSampleData(buffer.data(), static_cast<int>(frames), 0)) || read != wanted) {
            complete = false;
            break;
        }
        remaining -= read;
    }
    mmioClose_D(file, 0);
    if (complete)
        AdjustPutSample();
    return complete ? 1 : 0;
}
