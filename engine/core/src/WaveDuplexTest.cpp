#include <atomic>
#include <mutex>
#include <new>

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveDevices.h"
#include "WaveDeviceTiming.h"
#include "win32/threads.h"

namespace {

// Audio test threads start suspended and run above normal priority.
HANDLE StartTestThread(LPTHREAD_START_ROUTINE routine, LPVOID parameter)
{
    HANDLE thread = CreateThread(nullptr, 0, routine, parameter, CREATE_SUSPENDED, nullptr);
    if (!thread)
        return nullptr;
    SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
    ResumeThread(thread);
    return thread;
}

int LoadStep(int& step)
{
    return std::atomic_ref<int>(step).load(std::memory_order_relaxed);
}

std::mutex g_testLock;
CQVTWaveTest* g_test = nullptr;

}  // namespace

CQVTWaveTest::CQVTWaveTest() = default;

CQVTWaveTest::~CQVTWaveTest()
{
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
}

int CQVTWaveTest::WaveTest(int inputDevice, DWORD inputRate, WORD inputChannels, WORD inputBits, int outputDevice,
                           DWORD outputRate, WORD outputChannels, WORD outputBits, int count, HWND window)
{
    if (m_thread)
        return 0;
    m_inputDevice = inputDevice;
    m_inputFormat = CQVTWAVEFORMATEX(inputChannels, inputRate, inputBits, 0);
    m_outputDevice = outputDevice;
    m_outputFormat = CQVTWAVEFORMATEX(outputChannels, outputRate, outputBits, 0);
    m_count = count;
    m_window = window;
    m_inputResult = 0;
    m_outputResult = 0;
    m_inputStep = -1;
    m_outputStep = -1;
    m_done = 0;
    m_thread = StartTestThread(&InitialWaveInAndOutTestThreadProc2, this);
    return m_thread ? 1 : 0;
}

int CQVTWaveTest::IsDone()
{
    return std::atomic_ref<int>(m_done).load(std::memory_order_acquire);
}

DWORD CQVTWaveTest::InitialWaveInAndOutTestThreadProc2(LPVOID test)
{
    return static_cast<CQVTWaveTest*>(test)->WaveInAndOutThreadProc2();
}

DWORD CQVTWaveTest::InputSideThreadProc(LPVOID parameter)
{
    CQVTWaveTest* test = static_cast<CQVTWaveTest*>(parameter);
    CQVTWaveInTest input(test);
    test->m_inputResult = input.WaveTest(static_cast<UINT>(test->m_inputDevice), test->m_inputFormat.nSamplesPerSec,
                                         test->m_inputFormat.nChannels, test->m_inputFormat.wBitsPerSample,
                                         test->m_count, test->m_window);
    return 0;
}

DWORD CQVTWaveTest::WaveInAndOutThreadProc2()
{
    // Both sides at once: the input side on a thread of its own.
    HANDLE inputSide = nullptr;
    if (m_inputDevice >= 0)
        inputSide = StartTestThread(&InputSideThreadProc, this);
    else
        m_inputResult = WPWAVETEST_NOT_TESTED;

    if (m_outputDevice >= 0) {
        CQVTWaveOutTest output(this);
        m_outputResult = output.WaveTest(static_cast<UINT>(m_outputDevice), m_outputFormat.nSamplesPerSec,
                                         m_outputFormat.nChannels, m_outputFormat.wBitsPerSample, m_count, m_window);
    } else {
        m_outputResult = WPWAVETEST_NOT_TESTED;
    }

    if (inputSide) {
        WaitForSingleObject(inputSide, INFINITE);
        CloseHandle(inputSide);
    }
    const DWORD count = static_cast<DWORD>(m_count);
    mmePostWindowMessage(m_window, WPWAVETEST_PROGRESS, count * 0x10001u, static_cast<LPARAM>((count << 16) | 1u));
    std::atomic_ref<int>(m_done).store(1, std::memory_order_release);
    return 0;
}

void CQVTWaveTest::PostStep(int* side, int step)
{
    std::atomic_ref<int>(*side).store(step, std::memory_order_relaxed);
    PostWaveTestProgress(m_window, LoadStep(m_outputStep), LoadStep(m_inputStep), m_count);
}

int wvWaveTest(int inputDevice, DWORD inputRate, WORD inputChannels, WORD inputBits, int outputDevice,
               DWORD outputRate, WORD outputChannels, WORD outputBits, int count, HWND window)
{
    std::lock_guard<std::mutex> hold(g_testLock);
    if (g_test)
        return 0;
    CQVTWaveTest* test = new (std::nothrow) CQVTWaveTest;
    if (!test)
        return 0;
    if (!test->WaveTest(inputDevice, inputRate, inputChannels, inputBits, outputDevice, outputRate, outputChannels,
                        outputBits, count, window)) {
        delete test;
        return 0;
    }
    g_test = test;
    return 1;
}

int wvCanWaveTest()
{
    std::lock_guard<std::mutex> hold(g_testLock);
    return g_test ? 0 : 1;
}

int wvGetWaveTestResult(DWORD* inputResult, DWORD* outputResult)
{
    std::lock_guard<std::mutex> hold(g_testLock);
    if (!g_test || !g_test->IsDone())
        return 0;
    if (inputResult)
        *inputResult = g_test->GetInputResult();
    if (outputResult)
        *outputResult = g_test->GetOutputResult();
    delete g_test;  // its thread has nothing left but to return
    g_test = nullptr;
    return 1;
}
