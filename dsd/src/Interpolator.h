// One channel's way from PCM blocks to float blocks at the DSD rate on the
// polyphase path: its thread decodes each block behind the history of the
// last, and hands it with the block's slot of the modulator ring to a free
// worker of its pool, so that several blocks are filtered at once; the ring
// keeps their order. On the unity path (PCM at the DSD rate) the thread
// copies the samples itself.
#pragma once

#include "DsdSlot.h"
#include "InterpolationPlan.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vxdsd {

class CInterpolator {
public:
    CInterpolator(const InterpolationPlan& plan, int channel, int channels, int bits, int workers,
                  DSDSlotRing& input, DSDSlotRing& output);
    ~CInterpolator();
    CInterpolator(const CInterpolator&) = delete;
    CInterpolator& operator=(const CInterpolator&) = delete;

private:
    // A worker's input slot holds the history and the block; its target is the block's modulator slot.
    struct Worker {
        explicit Worker(std::size_t capacity) : input(capacity, 1) {}
        DSDSlot input;
        DSDSlot* target = nullptr;
        std::thread thread;
    };

    void Run();
    void Filter(Worker& w);
    Worker& TakeWorker();
    void PutWorker(Worker& w);

    const InterpolationPlan& m_plan;
    const int m_channel, m_channels, m_bits;
    DSDSlotRing& m_input;
    DSDSlotRing& m_output;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::mutex m_poolLock;
    std::condition_variable m_poolChanged;
    std::deque<Worker*> m_idle;
    std::thread m_thread;
};

} // namespace vxdsd
