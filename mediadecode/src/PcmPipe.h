// A streamed decode: a worker decodes a file and hands its WAV byte stream
// to the consumer one 8192-byte chunk at a time. The worker and the handle
// share the pipe, so a stop that the worker is slow to honour never frees
// memory under it: the last of the two to let go frees it.
#pragma once

#include "ChunkChannel.h"

#include "win32/types.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

constexpr int kPcmChunkSize = 8192;

struct PcmPipe {
    PcmPipe();
    ~PcmPipe();
    PcmPipe(const PcmPipe&) = delete;
    PcmPipe& operator=(const PcmPipe&) = delete;

    HANDLE stopEvent;    // manual reset; set by a stop or by the worker's end
    HANDLE workerEnded;  // manual reset; set when the worker returns
    ChunkChannel channel{kPcmChunkSize};
    std::atomic<int> finished{0};
    std::string sourcePath;
};

// The pipe write of the worker: 0 once placed (in several chunks when long),
// -1 once the pipe was stopped.
int WritePcmPipe(const void* data, int length, void* pipe);

struct PcmStream {
    std::shared_ptr<PcmPipe> pipe;
    std::thread worker;
};
