// A streamed FLV job: a worker runs the movie converter from a start
// position and hands either its audio (8192-byte chunks) or its pictures
// (one at a time) to the consumer.
#pragma once

#include "ChunkChannel.h"
#include "WorkerPipe.h"

#include "MobileConv/ConverterEntry.h"
#include "win32/types.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

constexpr std::size_t kFlvAudioChunk = 8192;
constexpr std::size_t kFlvFrameChunk = 1920 * 1088 * 3;

struct FlvPipe : WorkerEnds {
    ChunkChannel audio{kFlvAudioChunk};
    ChunkChannel frames{kFlvFrameChunk};
    std::atomic<int> skipFrames{0};
    bool audioMode = false;
    float startSeconds = 0;
    std::string sourcePath;
    int wantedWidth = 0;
    int wantedHeight = 0;
    ConverterInfo converterInfo{};
};

struct FlvStream {
    std::shared_ptr<FlvPipe> pipe;
    std::thread worker;
};
