#include "DsdInputMeter.h"

#include "DsdInputSteps.h"

#include "VxDSD/VxDSD.h"
#include "win32/files.h"
#include "win32/sync.h"

#include <algorithm>
#include <numeric>

namespace {

// A conversion takes well under a block's time; this is a stuck converter.
constexpr DWORD kConversionWaitMs = 2000;

} // namespace

DsdInputMeter::DsdInputMeter() = default;

DsdInputMeter::~DsdInputMeter()
{
    converter_.reset();
    for (HANDLE event : events_)
        if (event)
            CloseHandle(event);
}

bool DsdInputMeter::Open(int bitRate, int bytesPerChannel, int maxBlocks)
{
    if (bitRate <= 0 || bytesPerChannel <= 0)
        return false;
    const int pcmRate = PcmRateFor(bitRate);
    if (bitRate % pcmRate != 0)
        return false;
    // Samples per PCM frame; the run of blocks must hold a whole number of them.
    const int ratio = bitRate / pcmRate;
    const int bitsPerBlock = 8 * bytesPerChannel;
    blocks_ = ratio / std::gcd(bitsPerBlock, ratio);
    if (blocks_ > maxBlocks)
        return false;
    frames_ = static_cast<int>(static_cast<std::int64_t>(blocks_) * bitsPerBlock / ratio);
    bytesPerChannel_ = bytesPerChannel;
    const int blockBytes = 2 * blocks_ * bytesPerChannel;
    for (HANDLE& event : events_) {
        event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        if (!event)
            return false;
    }
    converter_ = std::make_unique<CDSDtoPCMBuf>(2, blockBytes, bitRate, pcmRate, true, 16, false);
    gathered_.assign(static_cast<std::size_t>(blockBytes), 0);
    // The converter's count comes from the same division: room for one more.
    pcm_.assign(2 * static_cast<std::size_t>(frames_ + 1), 0);
    floats_.assign(pcm_.size(), 0.0f);
    filled_ = 0;
    return true;
}

int DsdInputMeter::Add(const unsigned char* steps, int bytesPerStep)
{
    if (!converter_ || abandoned_)
        return 0;
    const std::size_t half = gathered_.size() / 2;
    unsigned char* left = gathered_.data() + static_cast<std::size_t>(filled_) * bytesPerChannel_;
    SplitDsdSteps(steps, bytesPerStep, bytesPerChannel_, left, left + half);
    if (++filled_ < blocks_)
        return 0;
    filled_ = 0;
    for (HANDLE event : events_)
        ResetEvent(event);
    const int frames = converter_->ToPCM(reinterpret_cast<const char*>(gathered_.data()),
                                         reinterpret_cast<char*>(pcm_.data()), events_);
    if (WaitForMultipleObjects(2, events_, TRUE, kConversionWaitMs) != WAIT_OBJECT_0) {
        abandoned_ = true;
        return 0;
    }
    const int count = std::min(frames, frames_ + 1);
    for (int i = 0; i < 2 * count; ++i)
        floats_[static_cast<std::size_t>(i)] = static_cast<float>(pcm_[static_cast<std::size_t>(i)]) / 32768.0f;
    return count;
}
