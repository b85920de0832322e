#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveDevices.h"
#include "WaveDeviceTiming.h"

CQVTWaveOutTest::CQVTWaveOutTest(CQVTWaveTest* owner) : m_owner(owner) {}

CQVTWaveOutTest::~CQVTWaveOutTest()
{
    if (m_device) {
        UnpreapreAndFreeBuffer();
        waveOutClose(m_device);
    }
    CloseRunEvent(m_run);
}

int CQVTWaveOutTest::CanOpen(UINT deviceId, DWORD rate, WORD channels, WORD bits, int queryOnly)
{
    const CQVTWAVEFORMATEX format(channels, rate, bits, 0);
    HWAVEOUT device = nullptr;
    const MMRESULT result =
        wpWaveOutOpen(queryOnly ? nullptr : &device, deviceId, &format, 0, 0, queryOnly ? WAVE_FORMAT_QUERY : 0);
    if (result == MMSYSERR_NOERROR && device)
        waveOutClose(device);
    return result == MMSYSERR_NOERROR;
}

void CALLBACK CQVTWaveOutTest::DeviceCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR)
{
    if (message == MM_WOM_DONE)
        NoteReturnedBuffer(reinterpret_cast<CQVTWaveOutTest*>(instance)->m_run);
}

DWORD CQVTWaveOutTest::WaveTest(UINT deviceId, DWORD rate, WORD channels, WORD bits, int count, HWND window)
{
    m_window = window;
    m_result = 0;
    m_format = CQVTWAVEFORMATEX(channels, rate, bits, 0);
    if (m_device || !CreateRunEvent(m_run))
        return 0;
    if (wpWaveOutOpen(&m_device, deviceId, &m_format, reinterpret_cast<DWORD_PTR>(&DeviceCallback),
                      reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        CloseRunEvent(m_run);
        return 0;
    }
    if (AllocAndPrepareBuffer(count)) {
        // The test plays silence, and at no volume in case the device adds anything.
        DWORD volume = 0;
        const bool volumeKept = waveOutGetVolume(m_device, &volume) == MMSYSERR_NOERROR;
        waveOutSetVolume(m_device, 0);
        WriteBufferAndWait();
        UnpreapreAndFreeBuffer();
        if (volumeKept)
            waveOutSetVolume(m_device, volume);
    }
    waveOutClose(m_device);
    m_device = nullptr;
    CloseRunEvent(m_run);
    return m_result;
}

int CQVTWaveOutTest::AllocAndPrepareBuffer(int count)
{
    return PrepareTimingBuffers<WaveOutCalls>(m_device, m_format, count, m_run) ? 1 : 0;
}

DWORD CQVTWaveOutTest::WriteBufferAndWait()
{
    m_result = 0;
    if (!m_device || !m_run.event || m_run.headers.empty())
        return 0;
    // Held until every buffer is queued, so that the clock starts with the first.
    if (waveOutPause(m_device) != MMSYSERR_NOERROR || !QueueTimingBuffers<WaveOutCalls>(m_device, m_run))
        return 0;
    const DWORD start = timeGetTime();
    if (waveOutRestart(m_device) != MMSYSERR_NOERROR)
        return 0;
    const int count = static_cast<int>(m_run.headers.size());
    m_result = WaitForTimingBuffers<WaveOutCalls>(m_device, m_run, start, [this, count](int step) {
        if (m_owner)
            m_owner->PostStep(&m_owner->m_outputStep, step);
        else
            PostWaveTestProgress(m_window, step, -1, count);
    });
    return m_result;
}

void CQVTWaveOutTest::UnpreapreAndFreeBuffer()
{
    if (m_device)
        waveOutReset(m_device);
    ReleaseTimingBuffers<WaveOutCalls>(m_device, m_run);
}
