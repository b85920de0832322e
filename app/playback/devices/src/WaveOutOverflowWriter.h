// Retries, on its own thread, the blocks a wave-out device refused, in the
// order they came; a block refused again goes back to the tail.
#pragma once

#include "win32/sync.h"

#include <deque>
#include <mutex>
#include <vector>

class CWaveOutDevice;

class CWaveOutOverflowWriter {
public:
    explicit CWaveOutOverflowWriter(CWaveOutDevice* device);
    ~CWaveOutOverflowWriter();
    CWaveOutOverflowWriter(const CWaveOutOverflowWriter&) = delete;
    CWaveOutOverflowWriter& operator=(const CWaveOutOverflowWriter&) = delete;

    // Whether a thread runs to write the block.
    bool Enqueue(const void* data, int bytes, int priority);
    bool IsEmpty();
    void Signal();
    void Unsignal();
    void Stop();

private:
    static DWORD ThreadMain(LPVOID self);
    DWORD Run();

    std::mutex lock_;
    std::deque<std::vector<char>> pending_;
    HANDLE thread_ = nullptr;
    HANDLE event_ = nullptr;
    bool stop_ = false;
    CWaveOutDevice* device_;
};
