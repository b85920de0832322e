#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveDevices.h"
#include "WaveDeviceTiming.h"

CQVTWaveInTest::CQVTWaveInTest(CQVTWaveTest* owner) : m_owner(owner) {}

CQVTWaveInTest::~CQVTWaveInTest()
{
    if (m_device) {
        UnpreapreAndFreeBuffer();
        waveInClose(m_device);
    }
    CloseRunEvent(m_run);
}

int CQVTWaveInTest::CanOpen(UINT deviceId, DWORD rate, WORD channels, WORD bits, int queryOnly)
{
    const CQVTWAVEFORMATEX format(channels, rate, bits, 0);
    HWAVEIN device = nullptr;
    const MMRESULT result =
        wpWaveInOpen(queryOnly ? nullptr : &device, deviceId, &format, 0, 0, queryOnly ? WAVE_FORMAT_QUERY : 0);
    if (result == MMSYSERR_NOERROR && device)
        waveInClose(device);
    return result == MMSYSERR_NOERROR;
}

void CALLBACK CQVTWaveInTest::DeviceCallback(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR)
{
    if (message == MM_WIM_DATA)
        NoteReturnedBuffer(reinterpret_cast<CQVTWaveInTest*>(instance)->m_run);
}

DWORD CQVTWaveInTest::WaveTest(UINT deviceId, DWORD rate, WORD channels, WORD bits, int count, HWND window)
{
    m_window = window;
    m_result = 0;
    m_format = CQVTWAVEFORMATEX(channels, rate, bits, 0);
    if (m_device || !CreateRunEvent(m_run))
        return 0;
    if (wpWaveInOpen(&m_device, deviceId, &m_format, reinterpret_cast<DWORD_PTR>(&DeviceCallback),
                     reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        CloseRunEvent(m_run);
        return 0;
    }
    if (AllocAndPrepareBuffer(count)) {
        WriteBufferAndWait();
        UnpreapreAndFreeBuffer();
    }
    waveInClose(m_device);
    m_device = nullptr;
    CloseRunEvent(m_run);
    return m_result;
}

int CQVTWaveInTest::AllocAndPrepareBuffer(int count)
{
    return PrepareTimingBuffers<WaveInCalls>(m_device, m_format, count, m_run) ? 1 : 0;
}

DWORD CQVTWaveInTest::WriteBufferAndWait()
{
    m_result = 0;
    if (!m_device || !m_run.event || m_run.headers.empty() || !QueueTimingBuffers<WaveInCalls>(m_device, m_run))
        return 0;
    const DWORD start = timeGetTime();
    MMTIME time{};
    time.wType = TIME_MS;
    waveInGetPosition(m_device, &time, sizeof(time));
    m_positionFormat = static_cast<int>(time.wType);
    if (waveInStart(m_device) != MMSYSERR_NOERROR)
        return 0;
    const int count = static_cast<int>(m_run.headers.size());
    m_result = WaitForTimingBuffers<WaveInCalls>(m_device, m_run, start, [this, count](int step) {
        if (m_owner)
            m_owner->PostStep(&m_owner->m_inputStep, step);
        else
            PostWaveTestProgress(m_window, -1, step, count);
    });
    return m_result;
}

void CQVTWaveInTest::UnpreapreAndFreeBuffer()
{
    if (m_device) {
        waveInReset(m_device);
        waveInStop(m_device);
    }
    ReleaseTimingBuffers<WaveInCalls>(m_device, m_run);
}
