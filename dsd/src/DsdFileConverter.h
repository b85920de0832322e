// Converts a whole DSD stream to interleaved integer PCM on its own threads:
// the DSD comes from a read function or from a two-half memory buffer, the
// PCM goes to an open file or into memory. The filter's delay is dropped at
// the start and the output stops at exactly floor(pcmRate x samples / dsdRate)
// frames. Channels beyond the first two are read and not written.
#pragma once

#include "BlockPipeline.h"
#include "DecimationPlan.h"
#include "Kernels.h"

#include "win32/types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Bytes placed into buffer (at most capacity); 0 or less ends the stream.
using DsdReadFunc = int (*)(void* buffer, int capacity, void* context);

class CDSDFileConverter {
public:
    CDSDFileConverter(DsdReadFunc read, void* context, HANDLE output, int channels, int blockSamples, int dsdRate,
                      int pcmRate, bool lsbFirst, int bits, bool interleaved, std::int64_t totalSamples,
                      const unsigned char* memorySource, std::uint64_t memorySourceBytes, unsigned char* memoryTarget);
    ~CDSDFileConverter();
    CDSDFileConverter(const CDSDFileConverter&) = delete;
    CDSDFileConverter& operator=(const CDSDFileConverter&) = delete;

    // Every 500 ms calls poll(context) while it returns true, then waits for
    // the end. 0, or the system error code of a failed write.
    int WaitWithProgress(bool (*poll)(void*), void* context);
    int WaitForEnd();
    // Samples that lay beyond full scale and were clipped, over all channels.
    std::int64_t ClippedSamples() const { return m_clipped.load(); }

    const vxdsd::DecimationPlan& Plan() const { return m_plan; }

private:
    struct Slot {
        std::vector<unsigned char> bytes; // per channel: history, then the block
        std::vector<vxdsd::AlignedFloats> samples;
        std::vector<std::vector<vxdsd::PhaseEntry>> entries; // the cascade form's frames of the block
        std::vector<vxdsd::AlignedFloats> outputs;
        std::vector<int> outputCount;
        std::vector<unsigned char> pcm;
        std::int64_t sequence = 0;
    };

    bool Read(int slot, std::int64_t sequence);
    int ReadSource(unsigned char* buffer, int capacity);
    void Work(int slot, int channel);
    bool Write(int slot);

    vxdsd::DecimationPlan m_plan;
    const vxdsd::KernelTable& m_kernels;
    vxdsd::FirstStage m_firstStage; // the cascade's
    std::vector<float> m_byteTable; // empty unless the plan sums whole bytes
    DsdReadFunc m_read;
    void* m_context;
    HANDLE m_output;
    int m_channels;
    int m_usedChannels;
    bool m_lsbFirst;
    int m_bits;
    bool m_interleaved;
    const unsigned char* m_memorySource;
    std::uint64_t m_memoryHalf;
    std::uint64_t m_memoryOffset = 0;
    unsigned char* m_memoryTarget;
    std::uint64_t m_memoryWritten = 0;

    int m_historyBytes;
    int m_blockBytes; // per channel
    std::vector<unsigned char> m_history; // per channel, the last history bytes read
    std::vector<unsigned char> m_readBuffer;
    bool m_sourceEnded = false;
    std::int64_t m_padLeft; // idle bytes per channel still to append after the data
    std::uint64_t m_dropBytes;
    std::uint64_t m_allowedBytes;
    int m_writeError = 0;
    std::atomic<std::int64_t> m_clipped{0};

    std::vector<Slot> m_slots;
    std::unique_ptr<vxdsd::BlockPipeline> m_pipeline;
};
