#include "builtin/TimeSliceThreadSingleton.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<TimeSliceThreadSingleton*> gInstance{nullptr};
std::mutex gCreationLock;

constexpr int kStopTimeoutMs = 1000;

} // namespace

TimeSliceThreadSingleton::TimeSliceThreadSingleton() : juce::TimeSliceThread("KavlenTimeSliceThread")
{
    startThread();
}

TimeSliceThreadSingleton::~TimeSliceThreadSingleton()
{
    while (getNumClients() > 0)
        removeTimeSliceClient(getClient(0));
    stopThread(kStopTimeoutMs);
    TimeSliceThreadSingleton* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

TimeSliceThreadSingleton* TimeSliceThreadSingleton::getInstance()
{
    if (TimeSliceThreadSingleton* instance = gInstance.load(std::memory_order_acquire))
        return instance;
    std::lock_guard<std::mutex> hold(gCreationLock);
    if (!gInstance.load(std::memory_order_acquire))
        gInstance.store(new TimeSliceThreadSingleton, std::memory_order_release);
    return gInstance.load(std::memory_order_acquire);
}

void TimeSliceThreadSingleton::DeleteInstance()
{
    std::lock_guard<std::mutex> hold(gCreationLock);
    delete gInstance.load(std::memory_order_acquire);
}
