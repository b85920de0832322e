// Converts interleaved little-endian integer PCM (1 to 8 channels of 8, 16,
// 24 or 32 bits) into a one-bit stream on its own threads: per block the
// channels are interpolated in parallel (or resampled in order on the
// multistage path), modulated in order, and written byte-interleaved or in
// DSF blocks to a stream or into memory. All state belongs to the object, so
// conversions may run side by side.
#pragma once

#include "BlockPipeline.h"
#include "InterpolationPlan.h"
#include "Modulator.h"
#include "Multistage.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// Bytes placed into buffer (at most length); 0 or less ends the input.
using PcmReadFunc = int (*)(void* buffer, int length, void* context);

class CPCMtoDSDConv {
public:
    CPCMtoDSDConv(PcmReadFunc read, void* context, std::FILE* file, int channels, int dsdRate, int pcmRate,
                  bool lsbFirst, int bits, bool interleavedWriter, std::uint64_t frames,
                  const unsigned char* memoryInput, std::uint64_t memoryInputBytes, unsigned char* memoryOutput,
                  bool secondOrder);
    ~CPCMtoDSDConv();
    CPCMtoDSDConv(const CPCMtoDSDConv&) = delete;
    CPCMtoDSDConv& operator=(const CPCMtoDSDConv&) = delete;

    // False when the pair needs the multistage converter and it could not be built.
    bool Valid() const { return m_pipeline != nullptr; }
    // Calls poll(context) every 500 ms while it returns true, then waits for the
    // writer. 0, or the system error code of a failed write.
    int WaitForEnd(bool (*poll)(void*), void* context);
    int WaitForWriter();

    const vxdsd::InterpolationPlan& Plan() const { return m_plan; }

private:
    struct Channel {
        vxdsd::ModulatorState state{};
        std::vector<float> carry; // fewer than eight samples left from the last block
        std::unique_ptr<vxdsd::MultistageConverter> converter;
        std::unique_ptr<vxdsd::MultistageState> resampler;
        std::vector<double> input, output;
    };
    struct Slot {
        std::vector<unsigned char> pcm; // history frames, then the block
        int frames = 0;                 // real frames in the block
        bool last = false;
        std::vector<vxdsd::AlignedFloats> samples;
        std::vector<std::vector<float>> outputs;
        std::vector<int> outputCount;
        std::vector<std::vector<unsigned char>> packed;
        std::vector<int> packedCount;
    };

    bool Read(int slot);
    int ReadSource(unsigned char* buffer, int capacity);
    void Work(int slot, int channel, int stage);
    void Interpolate(Slot& s, int channel);
    void Resample(Slot& s, int channel);
    void Modulate(Slot& s, int channel);
    bool Write(int slot);
    bool Emit(const unsigned char* data, std::size_t bytes);
    bool WriteBlockGroup();
    bool Finish();
    float Decode(const unsigned char* frame, int channel, int kind) const;

    vxdsd::InterpolationPlan m_plan;
    vxdsd::ModulatorCoefficients m_coefficients;
    PcmReadFunc m_read;
    void* m_context;
    std::FILE* m_file;
    int m_channels;
    bool m_lsbFirst;
    int m_bits;
    bool m_interleavedWriter;
    bool m_secondOrder;
    const unsigned char* m_memoryInput;
    std::uint64_t m_memoryInputOffset = 0;
    unsigned char* m_memoryOutput;
    std::uint64_t m_memoryOutputOffset = 0;

    int m_frameBytes;
    int m_historyFrames;
    std::uint64_t m_inputLeft;  // PCM bytes still to read
    bool m_inputEnded = false;
    bool m_lastSent = false;
    std::int64_t m_tailLeft;    // zero frames still to append
    std::vector<unsigned char> m_history;

    std::uint64_t m_skipLeft;   // DSD bytes per channel still to drop
    std::uint64_t m_totalLeft;  // DSD bytes per channel still to write
    std::vector<std::vector<unsigned char>> m_blocks; // DSF: one 4096-byte block per channel
    std::size_t m_blockPosition = 0;
    int m_writeError = 0;

    std::vector<Channel> m_channelState;
    std::vector<Slot> m_slots;
    std::unique_ptr<vxdsd::BlockPipeline> m_pipeline;
};
