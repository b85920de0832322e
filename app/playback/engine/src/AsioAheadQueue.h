// Blocks made ahead of the low-latency stream: a worker produces them into
// fixed slots, the driver's thread takes them in order. One producer and one
// consumer; neither side locks, allocates or waits on the other's account.
#pragma once

#include <atomic>
#include <cstdint>
#include <semaphore.h>
#include <vector>

struct AsioAheadBlock {
    std::vector<char> data; // allocated once, with the queue
    int bytes = 0;
    int frames = 0;
    // Device frames of source the block advances the play cursor by.
    int advance = 0;
    bool forward = true;
    bool last = false;
};

class AsioAheadQueue {
public:
    AsioAheadQueue();
    ~AsioAheadQueue();
    AsioAheadQueue(const AsioAheadQueue&) = delete;
    AsioAheadQueue& operator=(const AsioAheadQueue&) = delete;

    // slots blocks of up to capacity bytes; false when memory runs out.
    bool Allocate(int slots, std::size_t capacity);
    int Slots() const { return static_cast<int>(blocks_.size()); }

    // Producer: the slot to fill next, or null while every slot is queued.
    AsioAheadBlock* Vacant();
    void Publish();
    // Producer: sleeps until a block is taken, Wake is called or milliseconds pass.
    void WaitForRoom(int milliseconds);

    // Consumer: the oldest queued block, or null when none is ready.
    const AsioAheadBlock* Oldest() const;
    void Take();
    // Either side: the producer looks again now.
    void Wake();
    int Queued() const;

private:
    std::vector<AsioAheadBlock> blocks_;
    std::atomic<std::uint64_t> published_{0};
    std::atomic<std::uint64_t> taken_{0};
    // Posting never blocks (a full count only reports an overflow).
    sem_t room_;
};
