#include "WorkerPipe.h"

#include "win32/files.h"
#include "win32/mmreg.h"
#include "win32/sync.h"

WorkerEnds::WorkerEnds()
    : stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)), workerEnded(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

WorkerEnds::~WorkerEnds()
{
    CloseHandle(stopEvent);
    CloseHandle(workerEnded);
}

void WorkerEnds::markEnd()
{
    finished = 1;
    SetEvent(stopEvent);
    SetEvent(workerEnded);
}

void StopWorker(WorkerEnds& ends, std::thread& worker, DWORD milliseconds)
{
    SetEvent(ends.stopEvent);
    if (!worker.joinable())
        return;
    if (WaitForSingleObject(ends.workerEnded, milliseconds) == WAIT_OBJECT_0)
        worker.join();
    else
        worker.detach();
}

void SetPcmWaveFormat(WAVEFORMATEX& format, int channels, int rate)
{
    format.wFormatTag = 1;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = static_cast<DWORD>(channels * 2 * rate);
    format.wBitsPerSample = 16;
    format.cbSize = 18;
}
