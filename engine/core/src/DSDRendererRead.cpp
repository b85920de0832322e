#include "VxWaveCore/DSDRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "win32/files.h"
#include "win32/sync.h"
#include "win32/threads.h"

namespace {

const std::array<unsigned char, 256> kReversed = [] {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit)
            r |= ((i >> bit) & 1) << (7 - bit);
        table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(r);
    }
    return table;
}();

}  // namespace

void CDSDRenderer::DSFBitReverse(unsigned char* buffer, int length)
{
    if (buffer == nullptr)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = kReversed[buffer[i]];
}

long CDSDRenderer::Read(unsigned char* data, int length, int fromStash, int wideStash, int native)
{
    if (m_kind < 0 || m_kind > 2)
        return 0;
    return ReadRings(data, length, fromStash, wideStash, native);
}

long CDSDRenderer::ReadRings(unsigned char* data, int length, int fromStash, int wideStash, int native)
{
    CQVTAutoLock hold(&m_lock);
    // Channel 1's share of the read that reached the end is still owed.
    const bool owedStash = fromStash != 0 && m_stashOwed;
    m_stashOwed = false;
    if ((m_position >= static_cast<std::int64_t>(m_sampleCount) && !owedStash) || length <= 0 || !m_ringLeft)
        return 0;
    const int stashFactor = wideStash != 0 ? 4 : 3;
    if (m_stash && m_stashLength != length)
        m_stash.reset();
    if (!m_stash) {
        m_stash.reset(new unsigned char[static_cast<std::size_t>(stashFactor) * static_cast<std::size_t>(length)]());
        m_stashLength = length;
    }
    const int step = native != 0 ? 1 : 2;
    if (fromStash == 0) {
        const int avail = (m_ringSize - m_readOffset) / step;
        const int n = std::min(length, avail);
        std::memcpy(data, m_ringLeft.get() + m_readOffset, static_cast<std::size_t>(n));
        if (m_ringRight)
            std::memcpy(m_stash.get(), m_ringRight.get() + m_readOffset, static_cast<std::size_t>(n));
        m_readOffset += step * n;
        if (length >= avail)
            m_readOffset = m_wrapStart;
        // A read longer than the whole ring hands out what the ring holds.
        int rest = std::min(length - n, (m_ringSize - m_wrapStart) / step);
        if (rest > 0) {
            std::memcpy(data + n, m_ringLeft.get() + m_wrapStart, static_cast<std::size_t>(rest));
            if (m_ringRight)
                std::memcpy(m_stash.get() + n, m_ringRight.get() + m_wrapStart, static_cast<std::size_t>(rest));
            m_readOffset += step * rest;
        }
        if (n + std::max(rest, 0) < length)
            std::memset(data + n + std::max(rest, 0), 0, static_cast<std::size_t>(length - n - std::max(rest, 0)));
    } else if (m_ringRight) {
        std::memcpy(data, m_stash.get(), static_cast<std::size_t>(native != 0 ? length : stashFactor * length));
    }
    if (m_position + 8 * static_cast<std::int64_t>(length) > static_cast<std::int64_t>(m_sampleCount)) {
        if (fromStash == 0) {
            m_lastCount = static_cast<int>((static_cast<std::int64_t>(m_sampleCount) - m_position) / 8);
            m_position = static_cast<std::int64_t>(m_sampleCount);
            m_stashOwed = m_ringRight != nullptr;
        }
        return m_lastCount;
    }
    if (fromStash == 0) {
        m_position += 8 * static_cast<std::int64_t>(length) * step;
        // A read that ends exactly at the end still owes channel 1 its share.
        m_stashOwed = m_ringRight != nullptr && m_position >= static_cast<std::int64_t>(m_sampleCount);
    }
    if (m_refillEvent != nullptr)
        SetEvent(m_refillEvent);
    return length;
}

bool CDSDRenderer::ReadDSFBlock(int offset)
{
    const std::int64_t block = m_blockSize;
    bool whole = mmioRead_D(m_readFile, m_ringLeft.get() + offset, block) == block;
    if (m_ringRight)
        whole = mmioRead_D(m_readFile, m_ringRight.get() + offset, block) == block && whole;
    if (m_channels > 2)
        mmioSeek_D(m_readFile, static_cast<std::int64_t>(m_channels - 2) * block, 1);
    return whole;
}

bool CDSDRenderer::ReadInterleavedBlock(int offset)
{
    const std::int64_t bytes = static_cast<std::int64_t>(m_channels) * m_blockSize;
    const std::int64_t got = mmioRead_D(m_readFile, m_staging.get(), bytes);
    if (got < 0)
        return false;
    // Past the end of the file the ring plays zeros, not an earlier block again.
    std::memset(m_staging.get() + got, 0, static_cast<std::size_t>(bytes - got));
    for (std::uint32_t i = 0; i < m_blockSize; ++i) {
        m_ringLeft[offset + static_cast<int>(i)] = m_staging[i * m_channels];
        if (m_ringRight)
            m_ringRight[offset + static_cast<int>(i)] = m_staging[i * m_channels + 1];
    }
    return got == bytes;
}

void CDSDRenderer::ReadDSFBuffer()
{
    if (m_kind != 0 || !m_ringLeft)
        return;
    Refill(&CDSDRenderer::ReadDSFBlock);
}

void CDSDRenderer::ReadDIFFBuffer()
{
    if ((m_kind != 1 && m_kind != 2) || !m_ringLeft)
        return;
    Refill(&CDSDRenderer::ReadInterleavedBlock);
}

void CDSDRenderer::Refill(bool (CDSDRenderer::*readBlock)(int))
{
    int reader = 0;
    {
        CQVTAutoLock hold(&m_lock);
        reader = m_readOffset;
    }
    const int block = static_cast<int>(m_blockSize);
    const auto fill = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            (this->*readBlock)(m_fillOffset);
            if (m_kind == 0) {
                DSFBitReverse(m_ringLeft.get() + m_fillOffset, block);
                if (m_ringRight)
                    DSFBitReverse(m_ringRight.get() + m_fillOffset, block);
            }
            m_fillOffset += block;
        }
    };
    if (reader < m_fillOffset && reader >= m_wrapStart) {
        fill((m_ringSize - m_fillOffset) / block);
        m_fillOffset = m_wrapStart;
    }
    if (reader - m_fillOffset >= block)
        fill((reader - m_fillOffset) / block);
}

DWORD CDSDRenderer::DSFThreadEntry(LPVOID self)
{
    static_cast<CDSDRenderer*>(self)->ThreadBody(true);
    return 0;
}

DWORD CDSDRenderer::DIFFThreadEntry(LPVOID self)
{
    static_cast<CDSDRenderer*>(self)->ThreadBody(false);
    return 0;
}

void CDSDRenderer::ThreadBody(bool dsf)
{
    const HANDLE events[2] = {m_exitEvent, m_refillEvent};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        ResetEvent(m_refillEvent);
        if (woke != WAIT_OBJECT_0 + 1)
            return;
        if (dsf)
            ReadDSFBuffer();
        else
            ReadDIFFBuffer();
    }
}

bool CDSDRenderer::StartThread(DWORD (*body)(LPVOID))
{
    m_exitEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_refillEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_exitEvent != nullptr && m_refillEvent != nullptr)
        m_readThread = CreateThread(nullptr, 0, body, this, 0, nullptr);
    if (m_readThread == nullptr) {
        ReadClose();
        return false;
    }
    SetThreadPriority(m_readThread, THREAD_PRIORITY_TIME_CRITICAL);
    return true;
}

void CDSDRenderer::ReadClose()
{
    if (m_readThread != nullptr) {
        SetEvent(m_exitEvent);
        WaitForSingleObject(m_readThread, INFINITE);
        CloseHandle(m_readThread);
        m_readThread = nullptr;
    }
    if (m_exitEvent != nullptr)
        CloseHandle(m_exitEvent);
    if (m_refillEvent != nullptr)
        CloseHandle(m_refillEvent);
    m_exitEvent = m_refillEvent = nullptr;
}
