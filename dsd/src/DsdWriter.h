// The last thread of a PCM to DSD conversion: it takes the writer ring's
// slots in order once every channel has filled its column, drops the
// filter's delay from the start, stops at the stream's length, and lays the
// bytes out: byte-interleaved (CDiskWriter: DSDIFF, WSD, memory) or in
// groups of one 4096-byte block per channel (CBlockWriter: DSF). A stream
// that ends short is completed with the idle pattern to its length.
#pragma once

#include "DsdSlot.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vxdsd {

struct DsdOutput {
    std::FILE* file = nullptr;
    unsigned char* memory = nullptr; // used instead of file when present
};

class CWriter {
public:
    virtual ~CWriter();
    CWriter(const CWriter&) = delete;
    CWriter& operator=(const CWriter&) = delete;

    // Starts the thread; onFailure is called once when a write fails.
    void Start(std::function<void()> onFailure);
    // 0, or the system error code of the failed write.
    int WaitResult();
    // True once the thread has finished, waiting at most `milliseconds`.
    bool WaitFinished(int milliseconds);

protected:
    CWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
            std::uint64_t totalBytes);
    // Bytes per channel of one slot, interleaved; false when a write failed.
    virtual bool Put(const unsigned char* interleaved, std::size_t bytesPerChannel) = 0;
    // Completes the stream to its length with `idle` bytes.
    virtual bool Finish(unsigned char idle, std::uint64_t bytesPerChannel) = 0;
    bool Emit(const unsigned char* data, std::size_t bytes);

    const int m_channels;

private:
    void Run();

    DSDSlotRing& m_ring;
    DsdOutput m_output;
    const bool m_lsbFirst;
    std::uint64_t m_skipLeft, m_totalLeft; // bytes per channel
    int m_error = 0;
    std::function<void()> m_onFailure;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_finished = false;
    std::thread m_thread;
};

class CDiskWriter : public CWriter {
public:
    CDiskWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
                std::uint64_t totalBytes);
    ~CDiskWriter() override;

private:
    bool Put(const unsigned char* interleaved, std::size_t bytesPerChannel) override;
    bool Finish(unsigned char idle, std::uint64_t bytesPerChannel) override;
};

class CBlockWriter : public CWriter {
public:
    CBlockWriter(DSDSlotRing& ring, DsdOutput output, int channels, bool lsbFirst, std::uint64_t skipBytes,
                 std::uint64_t totalBytes);
    ~CBlockWriter() override;

private:
    bool Put(const unsigned char* interleaved, std::size_t bytesPerChannel) override;
    bool Finish(unsigned char idle, std::uint64_t bytesPerChannel) override;
    bool Append(const unsigned char* frame, std::size_t stride);
    bool WriteGroup();

    std::vector<std::vector<unsigned char>> m_blocks; // one per channel
    std::size_t m_position = 0;
};

} // namespace vxdsd
