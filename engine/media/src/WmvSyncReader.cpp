#include "VxWaveCore/WmvSyncReader.h"

#include "VxWaveCore/WindowsMediaRuntime.h"
#include "media/AudioTrackReader.h"
#include "media/MediaResults.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kCarryStart = 307200;

bool IsWebAddress(const char* path)
{
    return strncasecmp(path, "http", 4) == 0 || strncasecmp(path, "mms:", 4) == 0 ||
           strncasecmp(path, "rtsp", 4) == 0;
}

}  // namespace

CWmvSyncReader::CWmvSyncReader() = default;

CWmvSyncReader::~CWmvSyncReader()
{
    Close();
}

long CWmvSyncReader::SetOptions(int readCompressed, int selectAudio, int selectVideo)
{
    m_bReadCompressed = readCompressed;
    m_bSelectAudio = selectAudio;
    m_bSelectVideo = selectVideo;
    return 0;
}

long CWmvSyncReader::Open(const char* path)
{
    if (!wvIsWMAAvailable())
        return E_FAIL;
    if (!path || !*path)
        return E_INVALIDARG;
    if (IsWebAddress(path)) {
        std::printf("Wrong input file - streams are not supported : (hr=0x%08x).\n", 0u);
        return E_INVALIDARG;
    }
    if (m_reader)
        return E_UNEXPECTED;
    m_pStream = new (std::nothrow) CROStream;
    if (!m_pStream)
        return E_OUTOFMEMORY;
    m_reader = std::make_unique<mediaplatform::AudioTrackReader>();
    if (m_pStream->Open(path) != 0 || !m_reader->Open(m_pStream)) {
        std::printf("Could not open file (hr=0x%08x).\n", static_cast<unsigned>(E_FAIL));
        return E_FAIL;
    }
    // The runtime numbers the audio stream 1 and a video stream after it.
    m_wAudioStreamNum = 1;
    m_wVideoStreamNum = m_reader->HasVideo() ? 2 : 0;
    return S_OK;
}

long CWmvSyncReader::Configure(const WAVEFORMATEX* target, int framesPerSecond, long startMs)
{
    if (!m_reader)
        return E_UNEXPECTED;
    if (!m_wAudioStreamNum || !m_bSelectAudio)
        return E_FAIL;
    m_qwDuration = m_reader->DurationHns();
    if (m_qwDuration == 0) {
        std::printf("Duration zero (hr=0x%08x).\n", static_cast<unsigned>(E_INVALIDARG));
        return E_INVALIDARG;
    }
    if (!target || framesPerSecond <= 0 || !m_reader->SetOutputFormat(*target)) {
        std::printf("GetMediaType (hr=0x%08x).\n", static_cast<unsigned>(E_FAIL));
        return E_FAIL;
    }
    if (startMs > 0 && !m_reader->Seek(static_cast<std::int64_t>(startMs) * 10000))
        return E_FAIL;
    m_wfxChosen = *target;
    m_nFramesPerBlock = framesPerSecond;
    m_bConfigured = true;
    return S_OK;
}

int CWmvSyncReader::ReadBlock(char* destination, int* length, long* result)
{
    long hr = S_OK;
    std::size_t filled = 0;
    if (!m_bConfigured || !destination) {
        hr = E_UNEXPECTED;
    } else {
        if (m_nBlockSize == 0) {
            m_nBlockSize = m_wfxChosen.nBlockAlign * m_nFramesPerBlock;
            m_carry.resize(kCarryStart);
        }
        const auto block = static_cast<std::size_t>(m_nBlockSize);
        filled = std::min(block, m_nCarryLength);
        std::memcpy(destination, m_carry.data(), filled);
        std::memmove(m_carry.data(), m_carry.data() + filled, m_nCarryLength - filled);
        m_nCarryLength -= filled;
        while (filled < block) {
            const int got = m_reader->NextSample(m_sample);
            if (got == 0) {
                m_bEndOfSamples = 1;
                hr = S_OK;
                break;
            }
            if (got < 0) {
                hr = E_FAIL;
                break;
            }
            const std::size_t n = std::min(block - filled, m_sample.size());
            std::memcpy(destination + filled, m_sample.data(), n);
            filled += n;
            const std::size_t rest = m_sample.size() - n;
            if (rest > m_carry.size())
                m_carry.resize(m_sample.size());
            std::memcpy(m_carry.data(), m_sample.data() + n, rest);
            m_nCarryLength = rest;
        }
    }
    if (length)
        *length = static_cast<int>(filled);
    if (result)
        *result = hr;
    return hr >= 0 ? 1 : 0;
}

long CWmvSyncReader::Close()
{
    m_reader.reset();
    if (m_pStream) {
        m_pStream->Release();
        m_pStream = nullptr;
    }
    m_carry.clear();
    m_nCarryLength = 0;
    m_bConfigured = false;
    return S_OK;
}

long CWmvSyncReaderHost::Open(const char* path, const WAVEFORMATEX* target, DWORD targetByteRate, long startMs)
{
    if (m_reader)
        return E_UNEXPECTED;
    m_reader = std::make_unique<CWmvSyncReader>();
    m_reader->SetOptions(0, 1, 0);
    long hr = m_reader->Open(path);
    if (hr >= 0) {
        const int frames = target && target->nBlockAlign ? static_cast<int>(targetByteRate / target->nBlockAlign) : 0;
        hr = m_reader->Configure(target, frames, startMs);
    }
    if (hr < 0)
        m_reader.reset();
    return hr < 0 ? hr : 0;
}

int CWmvSyncReaderHost::ReadBlock(char* destination, int* length, long* result)
{
    return m_reader ? m_reader->ReadBlock(destination, length, result) : 0;
}

int CWmvSyncReaderHost::IsEnd() const
{
    return m_reader ? m_reader->IsEndOfSamples() : 1;
}

int CWmvSyncReaderHost::Close()
{
    CQVTAutoLock hold(&m_lock);
    if (!m_reader)
        return 0;
    m_reader.reset();
    return 1;
}
