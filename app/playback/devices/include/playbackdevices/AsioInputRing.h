// Carries the low-latency driver's input buffers from the driver's thread to
// an operation's worker: each buffer pair becomes one slot of float pairs
// (or, for one-bit audio, the pair's raw bytes), and the worker takes the
// slots a group at a time (one-bit slots one at a time).
#pragma once

#include "asio/asiotypes.h"
#include "win32/types.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CFaderPan;

class CAsioInputRing {
public:
    CAsioInputRing() = default;
    CAsioInputRing(const CAsioInputRing&) = delete;
    CAsioInputRing& operator=(const CAsioInputRing&) = delete;

    // Slots must be a whole multiple of the threshold (slots taken per read).
    // Refused while storage exists. A one-bit ring's slot holds both driver
    // buffers, and its frames are the steps one slot unpacks into.
    BOOL Allocate(int slots, int threshold, int slotBytes, int frames, HANDLE dataEvent, int dsd = 0);
    // Driver thread: the pair converted into the next slot through the input
    // fader. The slot's frames, or null when the ring is full (the buffer is dropped).
    const float* Put(void* left, void* right, ASIOSampleType type, CFaderPan* inputFader);
    // Worker: threshold x frames float pairs, or one slot's interleaved DSD
    // bytes; FALSE while fewer slots are waiting.
    BOOL Take(void* destination);
    void GetState(int* slots, int* threshold, int* readCount, int* writeCount);
    // Buffers the driver delivered while the ring was full.
    int GetDroppedCount();
    void Release();

private:
    unsigned char* SlotAt(int slot)
    {
        return storage_.data() + static_cast<std::size_t>(slot) * static_cast<std::size_t>(slotBytes_);
    }
    int Group() const { return dsd_ ? 1 : threshold_; }

    // Byte storage from the allocator keeps float pairs aligned.
    std::vector<unsigned char> storage_;
    int slots_ = 0;
    int threshold_ = 0;
    int slotBytes_ = 0;
    int frames_ = 0;
    int read_ = 0;
    int write_ = 0;
    int dropped_ = 0;
    bool dsd_ = false;
    ASIOSampleType type_ = -1;
    HANDLE dataEvent_ = nullptr;
    std::mutex lock_;
};
