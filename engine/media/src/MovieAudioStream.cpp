#include "VxWaveCore/MovieAudioStream.h"

#include "VxWaveCore/RateConverter.h"
#include "media/MultiMediaStream.h"

#include <cstring>

namespace {

constexpr int kDefaultUpdateBytes = 32768;
constexpr int kConversionSlack = 1024;
// tag, channels, rate, byte rate, block alignment, bits, extra size.
constexpr std::size_t kFormatCompareBytes = 18;

}  // namespace

DXAUDIORENDERSTREAMSTRUCT::DXAUDIORENDERSTREAMSTRUCT()
    : m_wfxSource{}, m_pSampleBuffer(nullptr), m_nSampleBufferSize(0), m_nValidBytes(0), m_lLastUpdate(0),
      m_pConvertBuffer(nullptr), m_nConvertBufferSize(0), m_nEndState(0)
{
}

DXAUDIORENDERSTREAMSTRUCT::~DXAUDIORENDERSTREAMSTRUCT()
{
    End();
}

long DXAUDIORENDERSTREAMSTRUCT::MMStreamInit(const char* path, WAVEFORMATEX* source, std::int64_t* duration)
{
    if (!path)
        return E_FAIL;
    m_stream = std::make_unique<mediaplatform::MultiMediaStream>();
    long hr = m_stream->OpenFile(path);
    std::int64_t length = 0;
    if (SUCCEEDED(hr))
        hr = m_stream->GetDuration(&length);
    if (SUCCEEDED(hr) && duration)
        *duration = length;
    if (SUCCEEDED(hr) && source)
        hr = m_stream->GetFormat(source);
    return SUCCEEDED(hr) ? 0 : E_FAIL;
}

void DXAUDIORENDERSTREAMSTRUCT::MMStreamEnd()
{
    m_stream.reset();
}

long DXAUDIORENDERSTREAMSTRUCT::Init(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs)
{
    if (MMStreamInit(path, &m_wfxSource, nullptr) != 0)
        return E_FAIL;
    if (startMs != -1 && FAILED(m_stream->Seek(static_cast<std::int64_t>(startMs) * 10000)))
        return E_FAIL;
    // A block size counts target bytes, so it needs a target to mean anything.
    if (blockSize < 0 || (blockSize != 0 && (!target || target->nBlockAlign == 0)))
        return E_FAIL;
    int frames = 0;
    if (blockSize == 0)
        frames = kDefaultUpdateBytes / m_wfxSource.nBlockAlign;
    else
        frames = ConvertSamplingRate(static_cast<std::uint32_t>(blockSize / target->nBlockAlign),
                                     target->nSamplesPerSec, m_wfxSource.nSamplesPerSec);
    if (frames < 1)
        frames = 1;
    m_nSampleBufferSize = frames * m_wfxSource.nBlockAlign;
    m_pSampleBuffer = new (std::nothrow) unsigned char[m_nSampleBufferSize];
    if (!m_pSampleBuffer)
        return E_FAIL;
    if (target && std::memcmp(target, &m_wfxSource, kFormatCompareBytes) != 0) {
        m_nConvertBufferSize = ConvertSamplingRate(static_cast<std::uint32_t>(m_nSampleBufferSize),
                                                   m_wfxSource.nAvgBytesPerSec, target->nAvgBytesPerSec) +
                               kConversionSlack;
        m_pConvertBuffer = new (std::nothrow) char[m_nConvertBufferSize];
        if (!m_pConvertBuffer)
            return E_FAIL;
        m_negotiator.Start(&m_wfxSource, target, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0);
    }
    m_nEndState = 0;
    return 0;
}

void DXAUDIORENDERSTREAMSTRUCT::End()
{
    delete[] m_pSampleBuffer;
    m_pSampleBuffer = nullptr;
    m_nSampleBufferSize = 0;
    if (m_pConvertBuffer) {
        m_negotiator.Stop();
        delete[] m_pConvertBuffer;
        m_pConvertBuffer = nullptr;
    }
    MMStreamEnd();
    m_nConvertBufferSize = 0;
    m_nEndState = 0;
    m_nValidBytes = 0;
}

long DXAUDIORENDERSTREAMSTRUCT::Update()
{
    if (!m_stream || !m_pSampleBuffer)
        return E_FAIL;
    m_lLastUpdate = m_stream->Update(m_pSampleBuffer, m_nSampleBufferSize, &m_nValidBytes);
    return m_lLastUpdate;
}

void DXAUDIORENDERSTREAMSTRUCT::Wait()
{
    // Updates complete before Update returns: nothing is left to wait for.
}

long DXAUDIORENDERSTREAMSTRUCT::GetInfo(unsigned long* validBytes)
{
    if (!validBytes)
        return E_FAIL;
    *validBytes = static_cast<unsigned long>(m_nValidBytes);
    return 0;
}

char* DXAUDIORENDERSTREAMSTRUCT::GetInternalAudioBuffer(int validBytes, int* length)
{
    if (!m_pConvertBuffer) {
        *length = validBytes;
        return reinterpret_cast<char*>(m_pSampleBuffer);
    }
    return m_negotiator.Block(reinterpret_cast<char*>(m_pSampleBuffer), validBytes, m_pConvertBuffer,
                              m_nConvertBufferSize, length, nullptr);
}

char* DXAUDIORENDERSTREAMSTRUCT::GetInternalAudioBufferEnd(int* length)
{
    *length = 0;
    if (!m_pConvertBuffer)
        return nullptr;
    return m_negotiator.BlockEnd(m_pConvertBuffer, m_nConvertBufferSize, length, nullptr);
}

int DXAUDIORENDERSTREAMSTRUCT::GetAudioBuffer(char* destination, int* length)
{
    *length = 0;
    if (m_nEndState == 0) {
        const long hr = Update();
        if (FAILED(hr))
            return 0;
        Wait();
        unsigned long valid = 0;
        GetInfo(&valid);
        int bytes = 0;
        const char* block = GetInternalAudioBuffer(static_cast<int>(valid), &bytes);
        if (block && bytes > 0)
            std::memcpy(destination, block, static_cast<std::size_t>(bytes));
        *length = block ? bytes : 0;
        if (hr == MS_S_ENDOFSTREAM)
            m_nEndState = 1;
        return 1;
    }
    if (m_nEndState == 1) {
        m_nEndState = 2;
        int bytes = 0;
        const char* tail = GetInternalAudioBufferEnd(&bytes);
        if (tail && bytes > 0) {
            std::memcpy(destination, tail, static_cast<std::size_t>(bytes));
            *length = bytes;
            return 1;
        }
    }
    return 0;
}
