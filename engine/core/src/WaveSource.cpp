#include "VxWaveCore/WaveSource.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "NegotiatorReshape.h"
#include "VxWaveCore/WaveFile.h"

namespace {

char* Allocate(std::int64_t bytes)
{
    return bytes > 0 ? new (std::nothrow) char[static_cast<std::size_t>(bytes)] : nullptr;
}

}  // namespace

CQVTWaveSource::CQVTWaveSource() = default;

CQVTWaveSource::~CQVTWaveSource()
{
    Close();
}

int CQVTWaveSource::Expansion() const
{
    return (m_sampleCode & 0xFFFF) == WVSAMPLE_MULAW ? 2 : 1;
}

int CQVTWaveSource::Open(const char* path, DWORD rate, WORD channels, WORD bits, std::int64_t startSample,
                         std::int64_t endSample)
{
    Close();
    WAVEFORMATEX format{};
    std::int64_t total = 0;
    int status = 0;
    m_file = wvOpenFileAndSeek_D(path, startSample, &format, &total, nullptr, MMIO_ALLOCBUF, &m_container, &m_chunk,
                                 &m_sampleCode, &status);
    if (!m_file)
        return 0;
    static_cast<WAVEFORMATEX&>(m_fileFormat) = format;
    m_fileFormat.cbSize = 0;
    const DWORD layout = m_sampleCode & 0xFFFF;
    if (layout == WVSAMPLE_MULAW)
        m_fileFormat.Set(format.nChannels, format.nSamplesPerSec, 16, 0);
    m_virtualFormat.Set(channels, rate, bits, 0);
    if (layout > WVSAMPLE_MULAW || !negotiate::Supported(m_fileFormat) || !negotiate::Supported(m_virtualFormat) ||
        rate == 0 || m_fileFormat.nSamplesPerSec == 0) {
        Close();
        return 0;
    }
    m_negotiator.Start(&m_fileFormat, &m_virtualFormat, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0);

    // Positions and reads count file bytes; a µ-law file holds one byte per sample.
    const int expansion = Expansion();
    const std::int64_t fileFrameBytes = m_fileFormat.nBlockAlign / expansion;
    m_totalSamples = total;
    m_bytesPerRead = static_cast<int>(m_fileFormat.nAvgBytesPerSec / expansion);
    m_lookAheadBytes = m_negotiator.GetSrcExtraByte() / expansion;
    m_position = startSample * fileFrameBytes;
    m_end = std::max(std::min(endSample, total), startSample) * fileFrameBytes;

    const std::int64_t readBytes = m_bytesPerRead + m_lookAheadBytes;
    const double framesIn = static_cast<double>(readBytes / fileFrameBytes);
    const auto framesOut =
        static_cast<std::int64_t>(std::ceil(framesIn * m_virtualFormat.nSamplesPerSec / m_fileFormat.nSamplesPerSec));
    // Room beyond the exact ratio for the converter's rounding, then for the drain.
    m_drainCapacity = m_negotiator.GetDstExtraByte();
    m_outputCapacity = static_cast<int>(framesOut * m_virtualFormat.nBlockAlign) + m_drainCapacity;
    m_readBuffer = Allocate(readBytes);
    m_expandBuffer = expansion == 2 ? Allocate(readBytes * 2) : nullptr;
    m_outputBuffer = Allocate(static_cast<std::int64_t>(m_outputCapacity) + m_drainCapacity);
    if (!m_readBuffer || !m_outputBuffer || (expansion == 2 && !m_expandBuffer)) {
        Close();
        return 0;
    }
    return 1;
}

int CQVTWaveSource::ReadAndConvert(char** block, int* bytes, float* const* copy)
{
    char* ignoredBlock = nullptr;
    int ignoredBytes = 0;
    char*& outBlock = block ? *block : ignoredBlock;
    int& outBytes = bytes ? *bytes : ignoredBytes;
    outBlock = nullptr;
    outBytes = 0;
    if (!m_file)
        return 0;
    if (m_position >= m_end)
        return 1;

    const int expansion = Expansion();
    const int fileFrameBytes = m_fileFormat.nBlockAlign / expansion;
    const std::int64_t wanted = std::min<std::int64_t>(m_bytesPerRead + m_lookAheadBytes, m_end - m_position);
    m_lookAheadBytes = 0;
    int bitsOut = 0;
    const std::int64_t got = __wvRead_D(m_file, m_sampleCode, m_expandBuffer, m_readBuffer, &bitsOut, wanted);
    if (got < 0)
        return 0;
    // A file shorter than its header says ends where its data ends.
    if (got < wanted)
        m_end = m_position + got;
    m_position += got;

    char* data = expansion == 2 ? m_expandBuffer : m_readBuffer;
    const int dataBytes = static_cast<int>(got / fileFrameBytes * m_fileFormat.nBlockAlign);
    int produced = 0;
    char* result = m_outputBuffer;
    if (dataBytes > 0)
        result = m_negotiator.Block(data, dataBytes, m_outputBuffer, m_outputCapacity, &produced, copy);
    if (m_position >= m_end && result == m_outputBuffer) {
        // The plain set-up has no bit convertor, so the tail has no float copy.
        int tail = 0;
        m_negotiator.BlockEnd(m_outputBuffer + produced, m_drainCapacity, &tail, nullptr);
        produced += tail;
    }
    if (produced > 0) {
        outBlock = result;
        outBytes = produced;
    }
    return 1;
}

int CQVTWaveSource::Close()
{
    m_negotiator.Stop();
    delete[] m_readBuffer;
    delete[] m_expandBuffer;
    delete[] m_outputBuffer;
    m_readBuffer = nullptr;
    m_expandBuffer = nullptr;
    m_outputBuffer = nullptr;
    if (m_file)
        mmioClose_D(m_file, 0);
    m_file = 0;
    m_position = 0;
    m_end = 0;
    return 1;
}
