#include "PcmToDsdConverter.h"

#include "BlockPipeline.h"

#include <algorithm>

using namespace vxdsd;

CPCMtoDSDConv::CPCMtoDSDConv(PcmReadFunc read, void* context, std::FILE* file, int channels, int dsdRate,
                             int pcmRate, bool lsbFirst, int bits, bool interleavedWriter, std::uint64_t frames,
                             const unsigned char* memoryInput, std::uint64_t memoryInputBytes,
                             unsigned char* memoryOutput, bool secondOrder)
    : m_plan(MakeInterpolationPlan(dsdRate, pcmRate)), m_coefficients(MakeModulatorCoefficients(m_plan.l))
{
    const bool multistage = m_plan.path == InterpolationPath::Multistage;
    std::vector<std::unique_ptr<MultistageConverter>> converters;
    if (multistage)
        for (int c = 0; c < channels; ++c) {
            converters.push_back(MultistageCreate(pcmRate, dsdRate, 0.95, 0.1, 140, 1e-6));
            if (!converters.back())
                return;
        }
    const int processors = BlockPipeline::ProcessorCount();
    const int slots = 4 * processors;
    const int frameBytes = channels * (bits / 8);
    // Slots sized from what one block really yields.
    const std::size_t floats = multistage ? CResampleChannel::SlotFloats(*converters[0], m_plan.blockFrames)
                                          : static_cast<std::size_t>(m_plan.BlockOutput());
    const auto parties = static_cast<std::size_t>(channels);
    m_readerRing = std::make_unique<DSDSlotRing>(slots, static_cast<std::size_t>(m_plan.blockFrames * frameBytes),
                                                 channels);
    m_writerRing = std::make_unique<DSDSlotRing>(slots, (floats / 8 + 1) * parties, channels);
    for (int c = 0; c < channels; ++c)
        m_modulatorRings.push_back(std::make_unique<DSDSlotRing>(slots, floats * sizeof(float), 1));

    const DsdOutput output{file, memoryOutput};
    const auto skip = static_cast<std::uint64_t>(m_plan.SkipBytes());
    const std::uint64_t total = DsdBytesPerChannel(frames, dsdRate, pcmRate);
    if (interleavedWriter)
        m_writer = std::make_unique<CDiskWriter>(*m_writerRing, output, channels, lsbFirst, skip, total);
    else
        m_writer = std::make_unique<CBlockWriter>(*m_writerRing, output, channels, lsbFirst, skip, total);
    for (int c = 0; c < channels; ++c)
        m_modulators.push_back(std::make_unique<CModulatorChannel>(m_coefficients, c, channels, lsbFirst, secondOrder,
                                                                   *m_modulatorRings[static_cast<std::size_t>(c)],
                                                                   *m_writerRing));
    const int workers = std::max(processors, channels) / channels;
    for (int c = 0; c < channels; ++c) {
        DSDSlotRing& ring = *m_modulatorRings[static_cast<std::size_t>(c)];
        if (multistage)
            m_resamplers.push_back(std::make_unique<CResampleChannel>(std::move(converters[static_cast<std::size_t>(c)]),
                                                                      m_plan.blockFrames, c, channels, bits,
                                                                      *m_readerRing, ring));
        else
            m_interpolators.push_back(
                std::make_unique<CInterpolator>(m_plan, c, channels, bits, workers, *m_readerRing, ring));
    }
    std::uint64_t inputBytes = frames * static_cast<std::uint64_t>(frameBytes);
    if (memoryInput)
        inputBytes = std::min(inputBytes, memoryInputBytes);
    // One zero block beyond the filter's tail, so that the stream always reaches its length.
    const std::int64_t tail = multistage ? -1
                              : m_plan.path == InterpolationPath::Polyphase
                                  ? m_plan.ZeroTailFrames() + m_plan.blockFrames
                                  : 0;
    m_source = std::make_unique<CPCMSource>(PcmInput{read, context, memoryInput, inputBytes}, frameBytes, bits,
                                            m_plan.blockFrames, tail, *m_readerRing);
    m_writer->Start([source = m_source.get()] { source->Stop(); });
}

CPCMtoDSDConv::~CPCMtoDSDConv()
{
    if (m_writer)
        m_writer->WaitResult();
}

int CPCMtoDSDConv::WaitForEnd(bool (*poll)(void*), void* context)
{
    while (!m_writer->WaitFinished(500) && poll(context)) {
    }
    return WaitForWriter();
}

int CPCMtoDSDConv::WaitForWriter()
{
    return m_writer->WaitResult();
}
