// One buffer handed from a worker to a consumer, one piece at a time: the
// worker waits for space, the consumer for data, and either side gives up
// when the pipe's stop event is set.
#pragma once

#include "win32/files.h"
#include "win32/sync.h"
#include "win32/types.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ChunkChannel {
public:
    explicit ChunkChannel(std::size_t capacity);
    ~ChunkChannel();
    ChunkChannel(const ChunkChannel&) = delete;
    ChunkChannel& operator=(const ChunkChannel&) = delete;

    // Worker side: waits for space; false once stop is set. Copies at most
    // the capacity; a length of 0 offers the previous piece again.
    bool put(HANDLE stop, const void* data, std::size_t length);
    // Consumer side, after its wait found data: copies the piece (when a
    // buffer is given) and frees the space. Returns the piece's length.
    std::size_t take(void* buffer);
    // The piece as it stands, for consumers that convert it in place.
    const std::vector<unsigned char>& piece() const { return chunk_; }
    std::size_t length() const { return length_; }
    bool waiting() const { return waiting_; }
    void freeSpace() { SetEvent(space_); }
    HANDLE dataEvent() const { return data_; }

private:
    HANDLE space_;
    HANDLE data_;
    std::vector<unsigned char> chunk_;
    std::size_t length_;
    std::atomic<bool> waiting_{false};
};

// The result of a consumer's wait on a pipe.
enum class ChunkWait { Data, Stop, Timeout };
ChunkWait WaitForChunk(HANDLE stop, const ChunkChannel& channel, DWORD milliseconds);
