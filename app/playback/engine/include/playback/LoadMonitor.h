// How busy the audio threads are: per block, how near the device's queue is
// to running dry (output) or overflowing (input), how much of the block's
// time the processing took, and whether that went wrong (an overrun) twice
// in a row. Written by the block threads,
// read by the status displays' timers without a lock: a torn read only shows
// a wrong figure for one tick.
#pragma once

#include "win32/types.h"

#include <cstdint>

// Clearing an overrun also zeroes that side's miss counter and percentages.
void SetOutputOverrun(BOOL overrun);
BOOL IsOutputOverrun();
void SetInputOverrun(BOOL overrun);
BOOL IsInputOverrun();

// The larger of the input's and the output's figure, 0..100.
int GetBufferLoadPercent();
int GetProcessLoadPercent();

// Each takes the block's start time (timeGetTime) and measures up to now.
// Low-latency output: a block of frames at rate.
void MeasureAsioOutputLoad(DWORD start, int frames, DWORD rate);
// Wave-out: frames the device has played, its queue's capacity and the
// frames sent to it, for blocks of blockMs.
void MeasureWaveOutLoad(DWORD start, std::int64_t playedFrames, std::int64_t capacityFrames,
                        std::int64_t sentFrames, int blockMs, bool allowSlowDevice);
// Low-latency input: how far the ring's writer is ahead of its reader, of
// its capacity, for blocks of frames at rate.
void MeasureAsioInputLoad(DWORD start, std::int64_t fillDifference, std::int64_t capacity, int frames, DWORD rate);
// Wave-in: of its buffers of bufferMs each, how many wait filled for the worker.
void MeasureWaveInLoad(DWORD start, int buffersWaiting, int bufferCount, int bufferMs);
