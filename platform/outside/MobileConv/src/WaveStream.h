// 16-bit PCM as RIFF/WAVE bytes, into a file (sizes completed at the end) or
// through a write callback in pieces of 8192 bytes (sizes left at zero, as a
// stream cannot seek back); finish hands over the last piece.
#pragma once

#include "MobileConv/ConverterEntry.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class WaveStream {
public:
    WaveStream() = default;
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;
    ~WaveStream();

    bool openFile(const std::string& path, int channels, int rate);
    bool openCallback(ConverterWriteFunc write, void* context, int channels, int rate);
    // False on a write error or when the callback asked to stop.
    bool write(const std::int16_t* samples, std::size_t count);
    bool finish();

private:
    bool put(const void* data, std::size_t bytes);
    bool flushPending();
    void header(unsigned char* out) const;

    std::FILE* file_ = nullptr;
    ConverterWriteFunc callback_ = nullptr;
    void* context_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    std::uint64_t dataBytes_ = 0;
    std::vector<unsigned char> swapped_; // big-endian hosts only
    std::vector<unsigned char> pending_; // callback bytes not yet handed over
};
