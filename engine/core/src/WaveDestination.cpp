#include "VxWaveCore/WaveDestination.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "TrailingChunks.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/SampleMixCopy.h"
#include "VxWaveCore/WaveFile.h"

namespace {

bool ValidLayout(int channels, int bits)
{
    return (channels == 1 || channels == 2) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// FaderAndMergeMemory's unity gain: the sum is exact before it saturates.
constexpr int kUnityGain = 1 << 28;

}  // namespace

CQVTWaveDestination::CQVTWaveDestination() = default;

CQVTWaveDestination::~CQVTWaveDestination()
{
    Close();
}

int CQVTWaveDestination::Open(const char* path, const WAVEFORMATEX* format, DWORD blockFrames, WORD channels,
                              WORD bits, int newFile, std::int64_t startSample)
{
    Close();
    if (!path || blockFrames == 0 || blockFrames > 0x7FFFFFF || !ValidLayout(channels, bits))
        return 0;
    CQVTWAVEFORMATEX fileFormat;
    if (newFile) {
        if (!format || format->wFormatTag != WAVE_FORMAT_PCM || !ValidLayout(format->nChannels, format->wBitsPerSample))
            return 0;
        fileFormat.Set(format->nChannels, format->nSamplesPerSec, format->wBitsPerSample, 0);
        int status = 0;
        m_file = wvMakeEmptyWaveFile_D(&m_container, &m_chunk, path, &fileFormat,
                                       MMIO_ALLOCBUF | MMIO_CREATE | MMIO_WRITE, 1, 0, nullptr, &status);
        if (!m_file)
            return 0;
        m_dataStart = Position();
        m_oldEnd = m_dataStart;
        m_oldSamples = 0;
    } else {
        std::int64_t total = 0;
        std::int64_t dataPosition = 0;
        DWORD sampleCode = 0;
        int status = 0;
        m_file = wvOpenFileAndSeek_D(path, startSample, &fileFormat, &total, &dataPosition,
                                     MMIO_ALLOCBUF | MMIO_READWRITE, &m_container, &m_chunk, &sampleCode, &status);
        if (!m_file)
            return 0;
        // Only little-endian integer PCM can be written in place.
        if ((sampleCode & 0xFFFF) != WVSAMPLE_WAVE || fileFormat.wFormatTag != WAVE_FORMAT_PCM ||
            !ValidLayout(fileFormat.nChannels, fileFormat.wBitsPerSample)) {
            mmioClose_D(m_file, 0);
            m_file = 0;
            return 0;
        }
        const DWORD mode = static_cast<DWORD>(m_file >> 32);
        const std::uint64_t classicSize = m_chunk.cksize(mode);
        const bool sizeInDs64 = !mode && classicSize == RF64_SIZE_MARKER;
        m_dataStart = dataPosition;
        m_oldEnd = dataPosition + (sizeInDs64 ? total * fileFormat.nBlockAlign : static_cast<std::int64_t>(classicSize));
        m_oldSamples = total;
        m_trailing = new (std::nothrow) TrailingChunks;
        if (!m_trailing || !m_trailing->Read(m_file, m_container, m_oldEnd + (m_oldEnd - m_dataStart) % 2)) {
            Close();
            return 0;
        }
    }
    m_newFile = newFile ? 1 : 0;
    std::strncpy(m_path, path, sizeof m_path - 1);
    m_writtenEnd = Position();

    m_blockFrames = static_cast<int>(blockFrames);
    m_channels = channels;
    m_bits = bits;
    m_frameBytes = bits / 8 * channels;
    m_workBufferSize = m_frameBytes * m_blockFrames;
    m_fileRate = fileFormat.nSamplesPerSec;
    m_fileChannels = fileFormat.nChannels;
    m_fileBits = fileFormat.wBitsPerSample;
    m_fileFrameBytes = m_fileBits / 8 * m_fileChannels;
    m_fileSecondBytes = static_cast<int>(std::max<DWORD>(m_fileRate, 1) * m_fileFrameBytes);
    m_workBuffer = new (std::nothrow) char[static_cast<std::size_t>(m_workBufferSize)];
    if (m_fileChannels != m_channels || m_fileBits != m_bits)
        m_fileBuffer = new (std::nothrow) unsigned char[static_cast<std::size_t>(m_fileSecondBytes)];
    if (!m_workBuffer || (!m_fileBuffer && (m_fileChannels != m_channels || m_fileBits != m_bits))) {
        Close();
        return 0;
    }
    return 1;
}

std::int64_t CQVTWaveDestination::Position() const
{
    return mmioSeek_D(m_file, 0, SEEK_CUR_MMIO);
}

void CQVTWaveDestination::NoteWritten()
{
    m_writtenEnd = std::max(m_writtenEnd, Position());
}

int CQVTWaveDestination::WriteFrames(const unsigned char* block, int frames)
{
    if (!m_fileBuffer) {
        const std::int64_t bytes = static_cast<std::int64_t>(frames) * m_frameBytes;
        const bool ok = mmioWrite_D(m_file, block, bytes) == bytes;
        NoteWritten();
        return ok ? 1 : 0;
    }
    const int chunkFrames = m_fileSecondBytes / m_fileFrameBytes;
    for (int done = 0; done < frames; done += chunkFrames) {
        const int n = std::min(chunkFrames, frames - done);
        const int bytes = ChangeBitSizeAndChannels(m_fileBuffer, m_fileChannels, m_fileBits, 0,
                                                   block + static_cast<std::ptrdiff_t>(done) * m_frameBytes,
                                                   m_channels, m_bits, 0, n);
        const bool ok = mmioWrite_D(m_file, m_fileBuffer, bytes) == bytes;
        NoteWritten();
        if (!ok)
            return 0;
    }
    return 1;
}

int CQVTWaveDestination::ConvertAndWrite(const char* block, int bytes)
{
    if (bytes == 0)
        return 1;
    if (!m_file || !block || bytes < 0)
        return 0;
    return WriteFrames(reinterpret_cast<const unsigned char*>(block), bytes / m_frameBytes);
}

int CQVTWaveDestination::MergeConvertAndWrite(const char* firstBlock, const char* secondBlock, int bytes)
{
    if (bytes == 0)
        return 1;
    if (!m_file || !firstBlock || !secondBlock || bytes < 0)
        return 0;
    const int frames = bytes / m_frameBytes;
    for (int done = 0; done < frames; done += m_blockFrames) {
        const int n = std::min(m_blockFrames, frames - done);
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(done) * m_frameBytes;
        std::memcpy(m_workBuffer, firstBlock + at, static_cast<std::size_t>(n) * m_frameBytes);
        FaderAndMergeMemory(m_bits, n, m_workBuffer, secondBlock + at, kUnityGain, m_channels);
        if (!WriteFrames(reinterpret_cast<const unsigned char*>(m_workBuffer), n))
            return 0;
    }
    return 1;
}

int CQVTWaveDestination::ReadAndConvert(char** block, int frames, int* bytes)
{
    char* ignoredBlock = nullptr;
    int ignoredBytes = 0;
    char*& outBlock = block ? *block : ignoredBlock;
    int& outBytes = bytes ? *bytes : ignoredBytes;
    outBlock = nullptr;
    outBytes = 0;
    if (frames == 0)
        return 1;
    if (!m_file || frames < 0)
        return 0;
    const std::int64_t position = Position();
    const std::int64_t dataEnd = std::max(m_oldEnd, m_writtenEnd);
    const std::int64_t available = position < dataEnd ? (dataEnd - position) / m_fileFrameBytes : 0;
    int wanted = static_cast<int>(std::min<std::int64_t>({frames, m_blockFrames, available}));
    if (m_fileBuffer)
        wanted = std::min(wanted, m_fileSecondBytes / m_fileFrameBytes);
    outBlock = m_workBuffer;
    if (wanted <= 0)
        return 1;

    void* target = m_fileBuffer ? static_cast<void*>(m_fileBuffer) : m_workBuffer;
    const std::int64_t got = mmioRead_D(m_file, target, static_cast<std::int64_t>(wanted) * m_fileFrameBytes);
    if (got < 0)
        return 0;
    const int read = static_cast<int>(got / m_fileFrameBytes);
    // Stay on a frame boundary after a short read.
    if (got % m_fileFrameBytes)
        mmioSeek_D(m_file, -(got % m_fileFrameBytes), SEEK_CUR_MMIO);
    if (m_fileBuffer && read > 0)
        ChangeBitSizeAndChannels(reinterpret_cast<unsigned char*>(m_workBuffer), m_channels, m_bits, 0, m_fileBuffer,
                                 m_fileChannels, m_fileBits, 0, read);
    outBytes = read * m_frameBytes;
    return 1;
}

std::int64_t CQVTWaveDestination::GetMaxSample() const
{
    if (!m_file)
        return m_oldSamples;
    const std::int64_t end = std::max(Position(), m_writtenEnd);
    return std::max((end - m_dataStart) / m_fileFrameBytes, m_oldSamples);
}

int CQVTWaveDestination::Close()
{
    delete[] m_workBuffer;
    delete[] m_fileBuffer;
    m_workBuffer = nullptr;
    m_fileBuffer = nullptr;
    int result = 1;
    if (m_file) {
        const DWORD mode = static_cast<DWORD>(m_file >> 32);
        const bool grew = m_writtenEnd > m_oldEnd;
        const QVTFILECHUNKINFO* extras = nullptr;
        int extraCount = 0;
        // Sizes come from the position at close, so it goes to the end of
        // what was written even when the caller last sought back.
        if (m_newFile || grew)
            mmioSeek_D(m_file, std::max(m_writtenEnd, m_dataStart), SEEK_SET_MMIO);
        if (!m_newFile && grew) {
            m_container.dwFlags(mode, m_container.dwFlags(mode) | MMIO_DIRTY);
            m_chunk.dwFlags(mode, m_chunk.dwFlags(mode) | MMIO_DIRTY);
            extras = m_trailing->Items();
            extraCount = m_trailing->Count();
        }
        // A file that existed before is never deleted when finishing fails.
        result = wvClose_D(m_newFile ? m_path : nullptr, m_file, &m_container, &m_chunk, 0, nullptr, 0, extras,
                           extraCount, nullptr, nullptr);
    }
    delete m_trailing;
    m_trailing = nullptr;
    m_file = 0;
    m_container = MMCKINFO_D();
    m_chunk = MMCKINFO_D();
    m_newFile = 0;
    m_writtenEnd = 0;
    m_oldEnd = 0;
    m_dataStart = 0;
    return result;
}
