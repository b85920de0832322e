// What the streamed decodes share between a handle and its worker: the stop
// event, set by a stop or by the worker's end, and how the handle stops the
// worker. The pipe is shared by both sides, so a worker slow to honour the
// stop keeps its share and ends on its own; nothing is freed under it.
#pragma once

#include "win32/types.h"

#include <atomic>
#include <thread>

struct WorkerEnds {
    WorkerEnds();
    ~WorkerEnds();
    WorkerEnds(const WorkerEnds&) = delete;
    WorkerEnds& operator=(const WorkerEnds&) = delete;

    // The worker's last act: finished, then the stop event, then its end.
    void markEnd();

    HANDLE stopEvent;    // manual reset
    HANDLE workerEnded;  // manual reset
    std::atomic<int> finished{0};
};

// Sets the stop event and waits up to the time for the worker's end.
void StopWorker(WorkerEnds& ends, std::thread& worker, DWORD milliseconds);

struct WAVEFORMATEX;
// A 16-bit PCM format with the size field 18.
void SetPcmWaveFormat(WAVEFORMATEX& format, int channels, int rate);
