// A streamed decode: a worker decodes a file and hands its WAV byte stream
// to the consumer one 8192-byte chunk at a time.
#pragma once

#include "ChunkChannel.h"
#include "WorkerPipe.h"

#include <memory>
#include <string>
#include <thread>

constexpr int kPcmChunkSize = 8192;

struct PcmPipe : WorkerEnds {
    ChunkChannel channel{kPcmChunkSize};
    std::string sourcePath;
};

// The pipe write of the worker: 0 once placed (in several chunks when long),
// -1 once the pipe was stopped.
int WritePcmPipe(const void* data, int length, void* pipe);

struct PcmStream {
    std::shared_ptr<PcmPipe> pipe;
    std::thread worker;
};
