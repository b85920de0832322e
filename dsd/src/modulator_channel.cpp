#include "ModulatorChannel.h"

namespace vxdsd {

CModulatorChannel::CModulatorChannel(const ModulatorCoefficients& coefficients, int channel, int channels,
                                     bool lsbFirst, bool secondOrder, DSDSlotRing& input, DSDSlotRing& output)
    : m_coefficients(coefficients), m_channel(channel), m_channels(channels), m_lsbFirst(lsbFirst),
      m_secondOrder(secondOrder), m_input(input), m_output(output), m_thread([this] { Run(); })
{
}

CModulatorChannel::~CModulatorChannel()
{
    m_thread.join();
}

void CModulatorChannel::Emit(std::int64_t block, const float* samples, std::size_t count)
{
    DSDSlot& out = m_output[block];
    out.Reserve(m_channel);
    unsigned char* column = out.Data() + m_channel;
    const auto step = static_cast<std::size_t>(m_channels);
    if (m_lsbFirst)
        ModulateLSB(m_coefficients, m_state, samples, column, count, step);
    else
        ModulateMSB(m_coefficients, m_state, samples, column, count, step, m_secondOrder);
    out.Publish(m_channel, static_cast<int>(count / 8) * m_channels);
}

void CModulatorChannel::Run()
{
    std::int64_t block = 0;
    for (std::int64_t n = 0;; ++n) {
        DSDSlot& in = m_input[n];
        const int fill = in.Take(0);
        if (fill <= 0) {
            in.Release(0);
            break;
        }
        const float* samples = in.Floats();
        const std::size_t count = static_cast<std::size_t>(fill) / sizeof(float);
        if (m_carry.empty() && count % 8 == 0 && count > 0) {
            Emit(block++, samples, count);
        } else {
            m_carry.insert(m_carry.end(), samples, samples + count);
            // An empty writer slot would read as the end of the stream.
            const std::size_t whole = m_carry.size() / 8 * 8;
            if (whole > 0)
                Emit(block++, m_carry.data(), whole);
            m_carry.erase(m_carry.begin(), m_carry.begin() + static_cast<std::ptrdiff_t>(whole));
        }
        in.Release(0);
    }
    if (!m_carry.empty()) {
        m_carry.resize(8, 0.0f);
        Emit(block++, m_carry.data(), 8);
    }
    DSDSlot& end = m_output[block];
    end.Reserve(m_channel);
    end.Publish(m_channel, 0);
}

} // namespace vxdsd
