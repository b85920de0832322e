// Cuts the interleaved PCM input into blocks of B frames on its own thread,
// one consumer per channel. On the fixed-block paths every block is whole
// (zeros after the input) and the filter's tail of zero frames follows; on
// the multistage path a block holds what was read. A fill of 0 ends the stream.
#pragma once

#include "DsdSlot.h"

#include <atomic>
#include <cstdint>
#include <thread>

// Bytes placed into buffer (at most length); 0 or less ends the input.
using PcmReadFunc = int (*)(void* buffer, int length, void* context);

namespace vxdsd {

struct PcmInput {
    PcmReadFunc read = nullptr;
    void* context = nullptr;
    const unsigned char* memory = nullptr; // used instead of read when present
    std::uint64_t bytes = 0;               // PCM bytes to convert
};

class CPCMSource {
public:
    // tailFrames: zero frames after the input on the fixed-block paths, or -1 for the multistage path.
    CPCMSource(PcmInput input, int frameBytes, int bits, int blockFrames, std::int64_t tailFrames, DSDSlotRing& ring);
    ~CPCMSource();
    CPCMSource(const CPCMSource&) = delete;
    CPCMSource& operator=(const CPCMSource&) = delete;

    // Ends the stream at the next block, as the end of the input would.
    void Stop() { m_stop = true; }

private:
    void Run();
    int Read(unsigned char* buffer, int capacity);

    PcmInput m_input;
    const int m_frameBytes;
    const unsigned char m_zero;
    const int m_blockFrames;
    const bool m_wholeBlocks;
    std::int64_t m_tailLeft;
    DSDSlotRing& m_ring;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace vxdsd
