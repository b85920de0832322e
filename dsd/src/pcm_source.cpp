#include "PcmSource.h"

#include <algorithm>
#include <cstring>

namespace vxdsd {

CPCMSource::CPCMSource(PcmInput input, int frameBytes, int bits, int blockFrames, std::int64_t tailFrames,
                       DSDSlotRing& ring)
    : m_input(input), m_frameBytes(frameBytes), m_zero(bits == 8 ? 0x80 : 0x00), m_blockFrames(blockFrames),
      m_wholeBlocks(tailFrames >= 0), m_tailLeft(tailFrames), m_ring(ring), m_thread([this] { Run(); })
{
}

CPCMSource::~CPCMSource()
{
    m_thread.join();
}

int CPCMSource::Read(unsigned char* buffer, int capacity)
{
    const int wanted = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(capacity), m_input.bytes));
    int got = 0;
    if (m_input.memory) {
        std::memcpy(buffer, m_input.memory, static_cast<std::size_t>(wanted));
        m_input.memory += wanted;
        got = wanted;
    } else {
        while (got < wanted) {
            const int n = m_input.read ? m_input.read(buffer + got, wanted - got, m_input.context) : 0;
            if (n <= 0)
                break;
            got += std::min(n, wanted - got);
        }
    }
    m_input.bytes -= static_cast<std::uint64_t>(got);
    return got;
}

void CPCMSource::Run()
{
    const int capacity = m_blockFrames * m_frameBytes;
    bool inputEnded = false, streamEnded = false;
    for (std::int64_t n = 0;; ++n) {
        DSDSlot& slot = m_ring[n];
        slot.ReserveForAll();
        if (streamEnded || m_stop) {
            slot.PublishToAll(0);
            return;
        }
        const int frames = (inputEnded ? 0 : Read(slot.Data(), capacity)) / m_frameBytes;
        inputEnded = inputEnded || frames < m_blockFrames;
        if (!m_wholeBlocks) {
            if (frames == 0) {
                slot.PublishToAll(0);
                return;
            }
            streamEnded = inputEnded;
            slot.PublishToAll(frames * m_frameBytes);
            continue;
        }
        if (inputEnded)
            m_tailLeft -= m_blockFrames - frames;
        streamEnded = inputEnded && m_tailLeft <= 0;
        const std::size_t real = static_cast<std::size_t>(frames * m_frameBytes);
        std::memset(slot.Data() + real, m_zero, static_cast<std::size_t>(capacity) - real);
        slot.PublishToAll(capacity);
    }
}

} // namespace vxdsd
