#include "DsdWriter.h"

#include "DsdHeaders.h"

#include "win32/errors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace vxdsd {

CWriter::CWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
                 std::uint64_t totalBytes)
    : m_channels(channels), m_ring(ring), m_output(output), m_lsbFirst(lsbFirst), m_skipLeft(skipBytes),
      m_totalLeft(totalBytes)
{
}

CWriter::~CWriter()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CWriter::Start(std::function<void()> onFailure)
{
    m_onFailure = std::move(onFailure);
    m_thread = std::thread([this] { Run(); });
}

int CWriter::WaitResult()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_error;
}

bool CWriter::WaitFinished(int milliseconds)
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_finished; });
}

bool CWriter::Emit(const unsigned char* data, std::size_t bytes)
{
    if (bytes == 0)
        return true;
    if (m_output.memory) {
        std::memcpy(m_output.memory, data, bytes);
        m_output.memory += bytes;
        return true;
    }
    errno = 0;
    if (std::fwrite(data, 1, bytes, m_output.file) == bytes)
        return true;
    m_error = errno ? static_cast<int>(Win32ErrorFromErrno(errno)) : ERROR_HANDLE_DISK_FULL;
    return false;
}

void CWriter::Run()
{
    bool writing = true;
    for (std::int64_t n = 0;; ++n) {
        DSDSlot& slot = m_ring[n];
        const int fill = slot.TakeAll();
        if (fill <= 0) {
            slot.ReleaseAll();
            break;
        }
        if (writing) {
            std::uint64_t count = static_cast<std::uint64_t>(fill / m_channels);
            const std::uint64_t skip = std::min(count, m_skipLeft);
            m_skipLeft -= skip;
            count = std::min(count - skip, m_totalLeft);
            m_totalLeft -= count;
            writing = Put(slot.Data() + skip * static_cast<std::uint64_t>(m_channels), static_cast<std::size_t>(count));
            // The rest of the stream is drained unwritten; the source stops at its next block.
            if (!writing)
                m_onFailure();
        }
        slot.ReleaseAll();
    }
    // The idle pattern 0x69 in time order, whatever the bit order.
    if (writing && !Finish(m_lsbFirst ? 0x96 : 0x69, m_totalLeft))
        m_onFailure();
    m_totalLeft = 0;
    std::lock_guard lock(m_lock);
    m_finished = true;
    m_changed.notify_all();
}

CDiskWriter::CDiskWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
                         std::uint64_t totalBytes)
    : CWriter(ring, output, channels, lsbFirst, skipBytes, totalBytes)
{
}

CDiskWriter::~CDiskWriter()
{
    WaitResult();
}

bool CDiskWriter::Put(const unsigned char* interleaved, std::size_t bytesPerChannel)
{
    return Emit(interleaved, bytesPerChannel * static_cast<std::size_t>(m_channels));
}

bool CDiskWriter::Finish(unsigned char idle, std::uint64_t bytesPerChannel)
{
    const std::vector<unsigned char> pad(static_cast<std::size_t>(bytesPerChannel) * static_cast<std::size_t>(m_channels),
                                         idle);
    return Emit(pad.data(), pad.size());
}

CBlockWriter::CBlockWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
                           std::uint64_t totalBytes)
    : CWriter(ring, output, channels, lsbFirst, skipBytes, totalBytes),
      m_blocks(static_cast<std::size_t>(channels), std::vector<unsigned char>(DsfBlockSize, 0))
{
}

CBlockWriter::~CBlockWriter()
{
    WaitResult();
}

bool CBlockWriter::WriteGroup()
{
    for (std::vector<unsigned char>& block : m_blocks) {
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(m_position), block.end(), 0);
        if (!Emit(block.data(), block.size()))
            return false;
    }
    m_position = 0;
    return true;
}

bool CBlockWriter::Append(const unsigned char* frame, std::size_t stride)
{
    if (m_position == DsfBlockSize && !WriteGroup())
        return false;
    for (std::size_t c = 0; c < m_blocks.size(); ++c)
        m_blocks[c][m_position] = frame[c * stride];
    ++m_position;
    return true;
}

bool CBlockWriter::Put(const unsigned char* interleaved, std::size_t bytesPerChannel)
{
    for (std::size_t i = 0; i < bytesPerChannel; ++i)
        if (!Append(interleaved + i * static_cast<std::size_t>(m_channels), 1))
            return false;
    return true;
}

bool CBlockWriter::Finish(unsigned char idle, std::uint64_t bytesPerChannel)
{
    for (std::uint64_t i = 0; i < bytesPerChannel; ++i)
        if (!Append(&idle, 0))
            return false;
    return m_position == 0 || WriteGroup();
}

} // namespace vxdsd
