#include "playbackdevices/AsioInputRing.h"

#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioSampleConversion.h"

#include "win32/sync.h"

#include <cstring>

BOOL CAsioInputRing::Allocate(int slots, int threshold, int slotBytes, int frames, HANDLE dataEvent, int dsd)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!storage_.empty() || slots <= 0 || threshold <= 0 || slots % threshold != 0 || frames <= 0 ||
        slotBytes < (dsd ? 2 : frames * 8))
        return FALSE;
    dsd_ = dsd != 0;
    storage_.assign(static_cast<std::size_t>(slots) * static_cast<std::size_t>(slotBytes), 0);
    slots_ = slots;
    threshold_ = threshold;
    slotBytes_ = slotBytes;
    frames_ = frames;
    read_ = write_ = dropped_ = 0;
    dataEvent_ = dataEvent;
    return TRUE;
}

const float* CAsioInputRing::Put(void* left, void* right, ASIOSampleType type, CFaderPan* inputFader)
{
    int slot = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (storage_.empty())
            return nullptr;
        if (write_ - read_ >= slots_) {
            ++dropped_;
            return nullptr;
        }
        slot = write_ % slots_;
    }
    // Only this thread writes this slot until the count below hands it over.
    unsigned char* at = SlotAt(slot);
    if (dsd_) {
        const auto half = static_cast<std::size_t>(slotBytes_ / 2);
        std::memcpy(at, left, half);
        std::memcpy(at + half, right, half);
        type_ = type;
    } else {
        ConvertAsioInputToFloat(left, right, frames_, reinterpret_cast<float*>(at), type, inputFader);
    }
    std::lock_guard<std::mutex> hold(lock_);
    ++write_;
    if (write_ >= Group() + read_ && dataEvent_)
        SetEvent(dataEvent_);
    return reinterpret_cast<const float*>(at);
}

BOOL CAsioInputRing::Take(void* destination)
{
    int slot = 0;
    const int group = Group();
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (storage_.empty() || write_ - read_ < group)
            return FALSE;
        slot = read_ % slots_;
    }
    const unsigned char* at = SlotAt(slot);
    if (dsd_) {
        UnpackAsioDsdInput(at, at + slotBytes_ / 2, frames_, static_cast<unsigned char*>(destination), type_);
    } else {
        // The group is contiguous: the slot count is a multiple of the threshold.
        for (int i = 0; i < group; ++i)
            std::memcpy(static_cast<char*>(destination) + static_cast<std::size_t>(i) * frames_ * 8,
                        at + static_cast<std::size_t>(i) * slotBytes_, static_cast<std::size_t>(frames_) * 8);
    }
    std::lock_guard<std::mutex> hold(lock_);
    read_ += group;
    if (write_ < read_ + group && dataEvent_)
        ResetEvent(dataEvent_);
    return TRUE;
}

void CAsioInputRing::GetState(int* slots, int* threshold, int* readCount, int* writeCount)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (slots)
        *slots = slots_;
    if (threshold)
        *threshold = threshold_;
    if (readCount)
        *readCount = read_;
    if (writeCount)
        *writeCount = write_;
}

int CAsioInputRing::GetDroppedCount()
{
    std::lock_guard<std::mutex> hold(lock_);
    return dropped_;
}

void CAsioInputRing::Release()
{
    std::lock_guard<std::mutex> hold(lock_);
    storage_.clear();
    storage_.shrink_to_fit();
    slots_ = threshold_ = slotBytes_ = frames_ = read_ = write_ = 0;
}
