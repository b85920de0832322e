// What the input and the output device tests share: buffers of a fifth of a
// second, queued at once, waited for one by one, and the progress message.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "VxWaveCore/WaveDevices.h"
#include "win32/files.h"
#include "win32/mmehooks.h"
#include "win32/sync.h"
#include "win32/timeapi.h"

struct WaveOutCalls {
    using Handle = HWAVEOUT;
    static MMRESULT Prepare(Handle device, WAVEHDR* header) { return waveOutPrepareHeader(device, header, sizeof(WAVEHDR)); }
    static MMRESULT Unprepare(Handle device, WAVEHDR* header)
    {
        return waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    }
    static MMRESULT Queue(Handle device, WAVEHDR* header) { return waveOutWrite(device, header, sizeof(WAVEHDR)); }
    static MMRESULT Position(Handle device, MMTIME* time) { return waveOutGetPosition(device, time, sizeof(MMTIME)); }
};

struct WaveInCalls {
    using Handle = HWAVEIN;
    static MMRESULT Prepare(Handle device, WAVEHDR* header) { return waveInPrepareHeader(device, header, sizeof(WAVEHDR)); }
    static MMRESULT Unprepare(Handle device, WAVEHDR* header)
    {
        return waveInUnprepareHeader(device, header, sizeof(WAVEHDR));
    }
    static MMRESULT Queue(Handle device, WAVEHDR* header) { return waveInAddBuffer(device, header, sizeof(WAVEHDR)); }
    static MMRESULT Position(Handle device, MMTIME* time) { return waveInGetPosition(device, time, sizeof(MMTIME)); }
};

inline void PostWaveTestProgress(HWND window, int outputStep, int inputStep, int count)
{
    const DWORD wParam = (static_cast<DWORD>(outputStep) << 16) | (static_cast<DWORD>(inputStep) & 0xFFFFu);
    mmePostWindowMessage(window, WPWAVETEST_PROGRESS, wParam, static_cast<LPARAM>(static_cast<DWORD>(count) << 16));
}

inline bool CreateRunEvent(QVTWAVETESTRUN& run)
{
    run.event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return run.event != nullptr;
}

inline void CloseRunEvent(QVTWAVETESTRUN& run)
{
    if (run.event)
        CloseHandle(run.event);
    run.event = nullptr;
}

// On the device's callback thread, for each buffer the device hands back.
inline void NoteReturnedBuffer(QVTWAVETESTRUN& run)
{
    if (run.returned < static_cast<int>(run.returnTimes.size()))
        run.returnTimes[static_cast<std::size_t>(run.returned)] = timeGetTime();
    if (++run.returned == run.queued)
        SetEvent(run.event);
}

template <class Calls>
void ReleaseTimingBuffers(typename Calls::Handle device, QVTWAVETESTRUN& run)
{
    for (WAVEHDR& header : run.headers)
        if (header.dwFlags & WHDR_PREPARED)
            Calls::Unprepare(device, &header);
    run.headers.clear();
    run.data.clear();
}

// `count` buffers of a fifth of a second of silence, prepared on the device;
// false, with nothing left prepared, on any failure.
template <class Calls>
bool PrepareTimingBuffers(typename Calls::Handle device, const WAVEFORMATEX& format, int count,
                          QVTWAVETESTRUN& run)
{
    ReleaseTimingBuffers<Calls>(device, run);
    if (!device || count <= 0 || format.nBlockAlign == 0)
        return false;
    const DWORD bytes = format.nAvgBytesPerSec / 5 / format.nBlockAlign * format.nBlockAlign;
    if (bytes == 0)
        return false;
    const char silence = format.wBitsPerSample == 8 ? static_cast<char>(0x80) : 0;
    const auto buffers = static_cast<std::size_t>(count);
    try {
        run.data.assign(buffers * bytes, silence);
        run.headers.assign(buffers, WAVEHDR{});
        run.returnTimes.assign(buffers, 0);
        run.positions.clear();
        run.positions.reserve(buffers);
    } catch (const std::bad_alloc&) {
        run.data.clear();
        run.headers.clear();
        return false;
    }
    for (std::size_t i = 0; i < buffers; ++i) {
        WAVEHDR& header = run.headers[i];
        header.lpData = run.data.data() + i * bytes;
        header.dwBufferLength = bytes;
        if (Calls::Prepare(device, &header) != MMSYSERR_NOERROR) {
            ReleaseTimingBuffers<Calls>(device, run);
            return false;
        }
    }
    return true;
}

// Queues every prepared buffer; the event is set once all are back.
template <class Calls>
bool QueueTimingBuffers(typename Calls::Handle device, QVTWAVETESTRUN& run)
{
    ResetEvent(run.event);
    run.returned = 0;
    run.queued = static_cast<int>(run.headers.size());
    for (WAVEHDR& header : run.headers)
        if (Calls::Queue(device, &header) != MMSYSERR_NOERROR)
            return false;
    return true;
}

// Waits buffer by buffer, as one should come back every fifth of a second
// (the last wait is long enough for all of them), noting the device position
// and telling `step` each time. The milliseconds from `start` until all were
// back, at least 1 so that a quick device does not read as a failure; 0 when
// they did not all come back.
template <class Calls, class Step>
DWORD WaitForTimingBuffers(typename Calls::Handle device, QVTWAVETESTRUN& run, DWORD start, Step step)
{
    const int count = static_cast<int>(run.headers.size());
    const DWORD lastWait = static_cast<DWORD>(std::min<std::uint64_t>(1000ull * static_cast<unsigned>(count),
                                                                       INFINITE - 1));
    for (int i = 0; i < count; ++i) {
        const DWORD waited = WaitForSingleObject(run.event, i + 1 < count ? 200 : lastWait);
        MMTIME time{};
        time.wType = TIME_MS;
        Calls::Position(device, &time);
        run.positions.push_back(time.u.ms);
        step(i);
        if (waited == WAIT_OBJECT_0)
            return std::max<DWORD>(1, timeGetTime() - start);
        if (waited != WAIT_TIMEOUT)
            return 0;
    }
    return 0;
}
