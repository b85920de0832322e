#include "ResampleChannel.h"

#include "PcmDecode.h"

namespace vxdsd {

std::size_t CResampleChannel::SlotFloats(const MultistageConverter& converter, int blockFrames)
{
    return (MultistageMaxOutput(converter, static_cast<std::size_t>(blockFrames)) + 7) / 8 * 8;
}

CResampleChannel::CResampleChannel(std::unique_ptr<MultistageConverter> converter, int blockFrames, int channel,
                                   int channels, int bits, DSDSlotRing& input, DSDSlotRing& output)
    : m_converter(std::move(converter)), m_state(MultistageStateCreate(*m_converter)), m_channel(channel),
      m_channels(channels), m_bits(bits), m_input(input), m_output(output),
      m_in(static_cast<std::size_t>(blockFrames)),
      m_out(MultistageMaxOutput(*m_converter, static_cast<std::size_t>(blockFrames))),
      m_capacity(SlotFloats(*m_converter, blockFrames)), m_thread([this] { Run(); })
{
}

CResampleChannel::~CResampleChannel()
{
    m_thread.join();
}

void CResampleChannel::PublishCurrent()
{
    m_current->PublishToAll(static_cast<int>(m_count * sizeof(float)));
    m_current = nullptr;
}

void CResampleChannel::Append(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_current) {
            m_current = &m_output[m_slot++];
            m_current->ReserveForAll();
            m_count = 0;
        }
        m_current->Floats()[m_count++] = static_cast<float>(m_out[i]);
        if (m_count == m_capacity)
            PublishCurrent();
    }
}

void CResampleChannel::Run()
{
    const int frameBytes = m_channels * (m_bits / 8);
    for (std::int64_t n = 0;; ++n) {
        DSDSlot& in = m_input[n];
        const int fill = in.Take(m_channel);
        if (fill <= 0) {
            in.Release(m_channel);
            break;
        }
        const int frames = fill / frameBytes;
        for (int i = 0; i < frames; ++i)
            m_in[static_cast<std::size_t>(i)] =
                DecodePcmSample(in.Data() + i * frameBytes, m_channel, m_bits, PcmScale::Multistage);
        in.Release(m_channel);
        const double* x = m_in.data();
        std::size_t pending = static_cast<std::size_t>(frames);
        for (;;) {
            const std::size_t got = MultistageProcess(*m_converter, *m_state, x, pending, m_out.data(), m_out.size());
            Append(got);
            pending = 0;
            if (got < m_out.size())
                break;
        }
    }
    while (const std::size_t got = MultistageFlush(*m_converter, *m_state, m_out.data(), m_out.size()))
        Append(got);
    if (m_current)
        PublishCurrent();
    DSDSlot& end = m_output[m_slot++];
    end.ReserveForAll();
    end.PublishToAll(0);
}

} // namespace vxdsd
