// One channel's way from PCM blocks to float blocks at the DSD rate on the
// multistage path: its thread runs the channel's multistage converter over
// each block and fills the modulator ring's slots in turn, publishing each
// when it is full; at the end it flushes the converter's tail.
#pragma once

#include "DsdSlot.h"
#include "Multistage.h"

#include <memory>
#include <thread>
#include <vector>

namespace vxdsd {

class CResampleChannel {
public:
    // converter is built by the caller (it may fail to build); blockFrames bounds a block.
    CResampleChannel(std::unique_ptr<MultistageConverter> converter, int blockFrames, int channel, int channels,
                     int bits, DSDSlotRing& input, DSDSlotRing& output);
    ~CResampleChannel();
    CResampleChannel(const CResampleChannel&) = delete;
    CResampleChannel& operator=(const CResampleChannel&) = delete;

    // The floats a modulator slot must hold.
    static std::size_t SlotFloats(const MultistageConverter& converter, int blockFrames);

private:
    void Run();
    void Append(std::size_t count);
    void PublishCurrent();

    std::unique_ptr<MultistageConverter> m_converter;
    std::unique_ptr<MultistageState> m_state;
    const int m_channel, m_channels, m_bits;
    DSDSlotRing& m_input;
    DSDSlotRing& m_output;
    std::vector<double> m_in, m_out;
    std::int64_t m_slot = 0;       // the next modulator slot
    DSDSlot* m_current = nullptr;  // reserved and being filled
    std::size_t m_count = 0;       // floats in it
    std::size_t m_capacity = 0;    // floats a slot holds
    std::thread m_thread;
};

} // namespace vxdsd
