// Converts interleaved little-endian integer PCM (1 to 8 channels of 8, 16,
// 24 or 32 bits) into a one-bit stream on its own threads, joined by rings of
// slots: a reader cuts the input into blocks; per channel an interpolator
// (with a pool of filter workers) or a multistage resampler brings them to
// the DSD rate and a modulator turns them into bits; a writer lays the bytes
// out byte-interleaved or in DSF blocks, to a stream or into memory. All
// state belongs to the object, so conversions may run side by side.
#pragma once

#include "DsdSlot.h"
#include "DsdWriter.h"
#include "InterpolationPlan.h"
#include "Interpolator.h"
#include "Modulator.h"
#include "ModulatorChannel.h"
#include "PcmSource.h"
#include "ResampleChannel.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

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
    bool Valid() const { return m_writer != nullptr; }
    // Calls poll(context) every 500 ms while it returns true, then waits for the
    // writer. 0, or the system error code of a failed write.
    int WaitForEnd(bool (*poll)(void*), void* context);
    int WaitForWriter();

    const vxdsd::InterpolationPlan& Plan() const { return m_plan; }

private:
    vxdsd::InterpolationPlan m_plan;
    vxdsd::ModulatorCoefficients m_coefficients;
    // Rings before the threads that use them, so that they outlive them.
    std::unique_ptr<vxdsd::DSDSlotRing> m_readerRing, m_writerRing;
    std::vector<std::unique_ptr<vxdsd::DSDSlotRing>> m_modulatorRings;
    std::unique_ptr<vxdsd::CWriter> m_writer;
    std::vector<std::unique_ptr<vxdsd::CModulatorChannel>> m_modulators;
    std::vector<std::unique_ptr<vxdsd::CInterpolator>> m_interpolators;
    std::vector<std::unique_ptr<vxdsd::CResampleChannel>> m_resamplers;
    std::unique_ptr<vxdsd::CPCMSource> m_source;
};
