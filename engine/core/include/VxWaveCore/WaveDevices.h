// Opening the wave devices, and the tests the program's device choice runs on
// them: whether a device takes a format, whether input runs while output
// opens, and how long the devices take to hand back their buffers.
#pragma once

#include <vector>

#include "VxWaveCore/Export.h"
#include "VxWaveCore/WaveOut24Bits.h"
#include "win32/mmeapi.h"

// Posted to a device test's window. While a side waits for its buffer i:
// wParam = (output step << 16) | (input step & 0xFFFF), the waiting side's
// step being i and a side not (yet) waiting -1; lParam = buffer count << 16.
// When the full-duplex test ends: wParam = count x 0x10001, lParam =
// (count << 16) | 1.
#define WPWAVETEST_PROGRESS 0x743u

// The result of a side that is not tested.
#define WPWAVETEST_NOT_TESTED 20000u

// PCM and float formats of 96000 Hz and up or of 24 bits and more are first
// offered as WAVE_FORMAT_EXTENSIBLE with the matching sub-format, then, when
// the device answers WAVERR_BADFORMAT, as the caller's format; other formats
// are offered as they are. The result is the device's, unchanged.
VXWAVECORE_API MMRESULT wpWaveOutOpen(LPHWAVEOUT device, UINT deviceId, LPCWAVEFORMATEX format,
                                      DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
VXWAVECORE_API MMRESULT wpWaveInOpen(LPHWAVEIN device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                                     DWORD_PTR instance, DWORD flags);

// 1 when the input device records one second into its buffer while the
// output device opens with its format; both are closed again.
VXWAVECORE_API int wvCanInAndOut(UINT inputDevice, LPCWAVEFORMATEX inputFormat, UINT outputDevice,
                                 LPCWAVEFORMATEX outputFormat);

class CQVTWaveTest;

// One timed run of a device: its buffers, and what the device's callback
// thread records as they come back.
struct QVTWAVETESTRUN {
    HANDLE event = nullptr;            // set when every queued buffer is back
    int returned = 0;
    int queued = 0;
    std::vector<DWORD> returnTimes;    // timeGetTime of each buffer's return
    std::vector<DWORD> positions;      // device position (ms) after each wait
    std::vector<char> data;
    std::vector<WAVEHDR> headers;
};

// Times an output device: `count` buffers of a fifth of a second of silence,
// queued at once with the device volume at 0. The result is the milliseconds
// until the last came back (at least 1), 0 on any device error or when they
// did not all come back. The buffers are released in every case.
class VXWAVECORE_API CQVTWaveOutTest {
public:
    explicit CQVTWaveOutTest(CQVTWaveTest* owner = nullptr);
    ~CQVTWaveOutTest();
    // Device handles and buffers queued on the device are not shared.
    CQVTWaveOutTest(const CQVTWaveOutTest&) = delete;
    CQVTWaveOutTest& operator=(const CQVTWaveOutTest&) = delete;

    // 1 when the device accepts that PCM format; with queryOnly it is only
    // asked, otherwise opened and closed again.
    static int CanOpen(UINT deviceId, DWORD rate, WORD channels, WORD bits, int queryOnly);

    DWORD WaveTest(UINT deviceId, DWORD rate, WORD channels, WORD bits, int count, HWND window);

    // The steps of WaveTest, on a device that it opened: 1 when all the
    // buffers are prepared; the timed run (its result); the release of the
    // device's buffers.
    int AllocAndPrepareBuffer(int count);
    DWORD WriteBufferAndWait();
    void UnpreapreAndFreeBuffer();

    DWORD GetResult() const { return m_result; }
    const QVTWAVETESTRUN& GetRun() const { return m_run; }

private:
    static void CALLBACK DeviceCallback(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                        DWORD_PTR param2);

    CQVTWaveTest* m_owner;
    HWAVEOUT m_device = nullptr;
    WAVEFORMATEX m_format{};
    DWORD m_result = 0;
    QVTWAVETESTRUN m_run;
    HWND m_window = nullptr;
};

// Times an input device the same way: `count` buffers of a fifth of a second
// queued at once, then recording started.
class VXWAVECORE_API CQVTWaveInTest {
public:
    explicit CQVTWaveInTest(CQVTWaveTest* owner = nullptr);
    ~CQVTWaveInTest();
    CQVTWaveInTest(const CQVTWaveInTest&) = delete;
    CQVTWaveInTest& operator=(const CQVTWaveInTest&) = delete;

    static int CanOpen(UINT deviceId, DWORD rate, WORD channels, WORD bits, int queryOnly);

    DWORD WaveTest(UINT deviceId, DWORD rate, WORD channels, WORD bits, int count, HWND window);

    int AllocAndPrepareBuffer(int count);
    DWORD WriteBufferAndWait();
    void UnpreapreAndFreeBuffer();

    DWORD GetResult() const { return m_result; }
    const QVTWAVETESTRUN& GetRun() const { return m_run; }
    // The time format the device gave its position in (TIME_MS was asked),
    // -1 before a run.
    int GetPositionFormat() const { return m_positionFormat; }

private:
    static void CALLBACK DeviceCallback(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                        DWORD_PTR param2);

    CQVTWaveTest* m_owner;
    HWAVEIN m_device = nullptr;
    WAVEFORMATEX m_format{};
    DWORD m_result = 0;
    QVTWAVETESTRUN m_run;
    int m_positionFormat = -1;
    HWND m_window = nullptr;
};

// The full-duplex test: the input and the output test run at the same time
// on a thread of their own. A negative device id leaves a side untested.
class VXWAVECORE_API CQVTWaveTest {
public:
    CQVTWaveTest();
    // Waits for a started test to end.
    ~CQVTWaveTest();
    CQVTWaveTest(const CQVTWaveTest&) = delete;
    CQVTWaveTest& operator=(const CQVTWaveTest&) = delete;

    // 1 when the test thread was started; 0 when it could not be, or when
    // this object already runs a test.
    int WaveTest(int inputDevice, DWORD inputRate, WORD inputChannels, WORD inputBits, int outputDevice,
                 DWORD outputRate, WORD outputChannels, WORD outputBits, int count, HWND window);
    // 1 once the test has ended, with both results.
    int IsDone();
    DWORD GetInputResult() const { return m_inputResult; }
    DWORD GetOutputResult() const { return m_outputResult; }

    static DWORD InitialWaveInAndOutTestThreadProc2(LPVOID test);
    DWORD WaveInAndOutThreadProc2();

private:
    friend class CQVTWaveOutTest;
    friend class CQVTWaveInTest;

    static DWORD InputSideThreadProc(LPVOID test);
    // The progress message while `side` waits for its buffer `step`.
    void PostStep(int* side, int step);

    int m_inputDevice = -1;
    WAVEFORMATEX m_inputFormat{};
    int m_outputDevice = -1;
    WAVEFORMATEX m_outputFormat{};
    int m_count = 0;
    HWND m_window = nullptr;
    DWORD m_inputResult = 0;
    DWORD m_outputResult = 0;
    int m_inputStep = -1;
    int m_outputStep = -1;
    int m_done = 0;
    HANDLE m_thread = nullptr;
};

// Starts the full-duplex test on the one process-wide test object: 1 when its
// thread started, 0 when a test object already exists or the thread could not
// be started.
VXWAVECORE_API int wvWaveTest(int inputDevice, DWORD inputRate, WORD inputChannels, WORD inputBits,
                              int outputDevice, DWORD outputRate, WORD outputChannels, WORD outputBits, int count,
                              HWND window);
// 1 when no test object exists.
VXWAVECORE_API int wvCanWaveTest();
// 1 with both results once the test has ended, and the test object is
// released; 0 (the object kept) before then or when no test exists.
VXWAVECORE_API int wvGetWaveTestResult(DWORD* inputResult, DWORD* outputResult);
