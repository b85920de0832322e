// One channel's modulator thread: each float block of its ring becomes one
// bit per sample in the channel's byte column of the writer's slot. The
// state runs on from block to block; samples short of a whole byte wait for
// the next block, and at the end of the stream are completed with silence.
#pragma once

#include "DsdSlot.h"
#include "Modulator.h"

#include <thread>
#include <vector>

namespace vxdsd {

class CModulatorChannel {
public:
    CModulatorChannel(const ModulatorCoefficients& coefficients, int channel, int channels, bool lsbFirst,
                      bool secondOrder, DSDSlotRing& input, DSDSlotRing& output);
    ~CModulatorChannel();
    CModulatorChannel(const CModulatorChannel&) = delete;
    CModulatorChannel& operator=(const CModulatorChannel&) = delete;

private:
    void Run();
    // Modulates whole bytes of samples into writer slot `block`.
    void Emit(std::int64_t block, const float* samples, std::size_t count);

    const ModulatorCoefficients& m_coefficients;
    ModulatorState m_state{};
    const int m_channel, m_channels;
    const bool m_lsbFirst, m_secondOrder;
    DSDSlotRing& m_input;
    DSDSlotRing& m_output;
    std::vector<float> m_carry;
    std::thread m_thread;
};

} // namespace vxdsd
