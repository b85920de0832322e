#include "DsdFileConverter.h"

#include "Decimator.h"
#include "SampleCodecs.h"

#include "win32/errors.h"
#include "win32/files.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace vxdsd;

namespace {

// The idle pattern 0x69 in time order, whatever the stream's bit order.
unsigned char IdlePattern(bool lsbFirst)
{
    return lsbFirst ? 0x96 : 0x69;
}

// K must be whole bytes and, in the polyphase form, repeat the entry table
// exactly. Blocks of at least 32768 samples keep the hand-over cost small;
// the output does not depend on the block length.
int UsableBlock(int requested, int l, int m, int least)
{
    const int period = std::lcm(8, m / std::gcd(l, m));
    int k = (std::max(requested, 1) + period - 1) / period * period;
    if (k < least)
        k *= (least + k - 1) / k;
    return k;
}

// left[i] = in[2i], right[i] = in[2i + 1].
void SplitPairs(const unsigned char* in, int count, unsigned char* left, unsigned char* right)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i low = _mm_set1_epi16(0xFF);
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left + i),
                         _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(right + i),
                         _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)));
    }
#endif
    for (; i < count; ++i) {
        left[i] = in[2 * i];
        right[i] = in[2 * i + 1];
    }
}

DecimationPlan MakePlan(int dsdRate, int pcmRate, int blockSamples)
{
    DecimationPlan plan = MakeStreamPlan(dsdRate, pcmRate, blockSamples);
    if (plan.form == DecimationForm::Cascade) {
        // Each block filters its history again: blocks of 32 histories keep
        // that cheap. Their filters are short enough that the hand-over
        // between threads would cost as much at the usual block length.
        plan.blockSamples = UsableBlock(plan.blockSamples, 1, 1, std::max(262144, 32 * plan.History()));
        return plan;
    }
    const int k = UsableBlock(plan.blockSamples, plan.l, plan.form == DecimationForm::Polyphase ? plan.m : 1, 32768);
    if (k != plan.blockSamples) {
        plan.blockSamples = k;
        plan.entries = BuildEntryTable(k, plan.l, plan.m);
    }
    return plan;
}

} // namespace

CDSDFileConverter::CDSDFileConverter(DsdReadFunc read, void* context, HANDLE output, int channels, int blockSamples,
                                     int dsdRate, int pcmRate, bool lsbFirst, int bits, bool interleaved,
                                     std::int64_t totalSamples, const unsigned char* memorySource,
                                     std::uint64_t memorySourceBytes, unsigned char* memoryTarget)
    : m_plan(MakePlan(dsdRate, pcmRate, blockSamples)), m_kernels(Kernels()), m_read(read), m_context(context),
      m_output(output), m_channels(channels), m_usedChannels(std::min(channels, 2)), m_lsbFirst(lsbFirst),
      m_bits(bits), m_interleaved(interleaved), m_memorySource(memorySource), m_memoryHalf(memorySourceBytes / 2),
      m_memoryTarget(memoryTarget)
{
    if (m_plan.form == DecimationForm::Cascade)
        m_firstStage = MakeFirstStage(*m_plan.cascade, lsbFirst);
    else if (UsesByteTable(m_plan))
        m_byteTable = BuildByteTable(m_plan, lsbFirst);
    m_historyBytes = m_plan.History() / 8;
    m_blockBytes = m_plan.blockSamples / 8;
    m_history.assign(static_cast<std::size_t>(channels * m_historyBytes), IdlePattern(lsbFirst));
    m_padLeft = m_plan.PadBytes() + m_blockBytes;

    const std::uint64_t frameBytes = static_cast<std::uint64_t>(m_usedChannels) * static_cast<unsigned>(bits / 8);
    m_dropBytes = static_cast<std::uint64_t>(m_plan.DelayFrames()) * frameBytes;
    const auto frames = static_cast<std::uint64_t>(static_cast<unsigned __int128>(pcmRate) *
                                                   static_cast<std::uint64_t>(std::max<std::int64_t>(totalSamples, 0)) /
                                                   static_cast<unsigned>(dsdRate));
    m_allowedBytes = frames * frameBytes;

    const int ring = 4 * BlockPipeline::ProcessorCount();
    const std::size_t samples = static_cast<std::size_t>(m_plan.History() + m_plan.blockSamples);
    const std::size_t outputs = static_cast<std::size_t>(MaxBlockOutputs(m_plan));
    m_slots.resize(static_cast<std::size_t>(ring));
    for (Slot& s : m_slots) {
        s.bytes.resize(static_cast<std::size_t>(channels * (m_historyBytes + m_blockBytes)));
        if (m_plan.form == DecimationForm::Cascade) {
            const auto scratch = static_cast<std::size_t>(CascadeScratch(*m_plan.cascade, m_plan.blockSamples));
            s.samples.assign(static_cast<std::size_t>(m_usedChannels), AlignedFloats(scratch));
            s.entries.assign(static_cast<std::size_t>(m_usedChannels), std::vector<PhaseEntry>(outputs));
        } else if (m_byteTable.empty()) {
            s.samples.assign(static_cast<std::size_t>(m_usedChannels), AlignedFloats(samples));
        }
        s.outputs.assign(static_cast<std::size_t>(m_usedChannels), AlignedFloats(outputs));
        s.outputCount.assign(static_cast<std::size_t>(m_usedChannels), 0);
        s.pcm.resize(outputs * frameBytes);
    }
    m_readBuffer.resize(static_cast<std::size_t>(channels * m_blockBytes));
    BlockPipeline::Hooks hooks{[this](int slot, std::int64_t seq) { return Read(slot, seq); },
                               [this](int slot, int channel, int) { Work(slot, channel); },
                               [this](int slot) { return Write(slot); }};
    m_pipeline = std::make_unique<BlockPipeline>(ring, m_usedChannels, std::vector<bool>{false},
                                                 BlockPipeline::ProcessorCount(), std::move(hooks));
}

CDSDFileConverter::~CDSDFileConverter()
{
    m_pipeline.reset();
}

int CDSDFileConverter::ReadSource(unsigned char* buffer, int capacity)
{
    if (m_memorySource) {
        const std::uint64_t half = std::min<std::uint64_t>(static_cast<std::uint64_t>(capacity / 2),
                                                           m_memoryHalf - m_memoryOffset);
        std::memcpy(buffer, m_memorySource + m_memoryOffset, half);
        std::memcpy(buffer + half, m_memorySource + m_memoryHalf + m_memoryOffset, half);
        m_memoryOffset += half;
        return static_cast<int>(2 * half);
    }
    int got = 0;
    while (got < capacity) {
        const int n = m_read ? m_read(buffer + got, capacity - got, m_context) : 0;
        if (n <= 0)
            break;
        got += std::min(n, capacity - got);
    }
    return got;
}

bool CDSDFileConverter::Read(int slot, std::int64_t sequence)
{
    if (m_sourceEnded && m_padLeft <= 0)
        return false;
    const int capacity = m_channels * m_blockBytes;
    const int got = m_sourceEnded ? 0 : ReadSource(m_readBuffer.data(), capacity);
    const int perChannel = got / m_channels;
    if (got < capacity)
        m_sourceEnded = true;
    if (m_sourceEnded)
        m_padLeft -= m_blockBytes - perChannel;
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    s.sequence = sequence;
    const int stride = m_historyBytes + m_blockBytes;
    // Stereo in one pass, sixteen pairs at a time.
    const bool pairs = m_interleaved && m_channels == 2;
    if (pairs)
        SplitPairs(m_readBuffer.data(), perChannel, s.bytes.data() + m_historyBytes,
                   s.bytes.data() + m_historyBytes + stride);
    for (int c = 0; c < m_channels; ++c) {
        unsigned char* channel = s.bytes.data() + c * stride;
        unsigned char* history = m_history.data() + c * m_historyBytes;
        std::memcpy(channel, history, static_cast<std::size_t>(m_historyBytes));
        unsigned char* block = channel + m_historyBytes;
        if (!m_interleaved)
            std::memcpy(block, m_readBuffer.data() + c * perChannel, static_cast<std::size_t>(perChannel));
        else if (!pairs)
            for (int i = 0; i < perChannel; ++i)
                block[i] = m_readBuffer[static_cast<std::size_t>(i * m_channels + c)];
        std::memset(block + perChannel, IdlePattern(m_lsbFirst), static_cast<std::size_t>(m_blockBytes - perChannel));
        std::memcpy(history, channel + m_blockBytes, static_cast<std::size_t>(m_historyBytes));
    }
    return true;
}

void CDSDFileConverter::Work(int slot, int channel)
{
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    const int stride = m_historyBytes + m_blockBytes;
    const unsigned char* bytes = s.bytes.data() + channel * stride;
    float* out = s.outputs[static_cast<std::size_t>(channel)].data();
    int n = 0;
    if (m_plan.form == DecimationForm::Cascade) {
        const auto c = static_cast<std::size_t>(channel);
        n = FilterCascadeBlock(*m_plan.cascade, m_kernels, m_firstStage, bytes, s.sequence * m_plan.blockSamples,
                               m_plan.blockSamples, s.samples[c].data(), s.entries[c].data(), out);
    } else if (!m_byteTable.empty()) {
        // Silence, not the idle pattern, before the stream.
        n = FilterBytes(m_plan, m_byteTable, bytes, s.sequence > 0, out);
    } else {
        float* x = s.samples[static_cast<std::size_t>(channel)].data();
        UnpackDsd(bytes, static_cast<std::size_t>(stride), m_lsbFirst, x);
        if (s.sequence == 0)
            std::fill(x, x + m_plan.History(), 0.0f);
        n = m_plan.form == DecimationForm::Polyphase
                ? FilterPolyphaseBlock(m_plan, m_kernels, x, out)
                : FilterDirectBlock(m_plan, m_kernels, x, s.sequence * m_plan.blockSamples, m_plan.blockSamples,
                                    out);
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(m_bits / 8);
    const std::size_t clipped =
        PackPcm(out, static_cast<std::size_t>(n), m_bits, s.pcm.data() + static_cast<std::size_t>(channel) * sampleBytes,
                sampleBytes * static_cast<std::size_t>(m_usedChannels));
    m_clipped += static_cast<std::int64_t>(clipped);
    s.outputCount[static_cast<std::size_t>(channel)] = n;
}

bool CDSDFileConverter::Write(int slot)
{
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(m_usedChannels) * static_cast<unsigned>(m_bits / 8);
    std::uint64_t bytes = static_cast<std::uint64_t>(s.outputCount[0]) * frameBytes;
    const std::uint64_t drop = std::min(bytes, m_dropBytes);
    m_dropBytes -= drop;
    bytes = std::min(bytes - drop, m_allowedBytes);
    m_allowedBytes -= bytes;
    const unsigned char* data = s.pcm.data() + drop;
    if (m_memoryTarget) {
        std::memcpy(m_memoryTarget + m_memoryWritten, data, bytes);
        m_memoryWritten += bytes;
        return true;
    }
    for (std::uint64_t done = 0; done < bytes;) {
        const DWORD piece = static_cast<DWORD>(std::min<std::uint64_t>(bytes - done, 0x20000000u));
        DWORD written = 0;
        if (!WriteFile(m_output, data + done, piece, &written, nullptr) || written != piece) {
            const DWORD code = GetLastError();
            m_writeError = code ? static_cast<int>(code) : ERROR_HANDLE_DISK_FULL;
            return false;
        }
        done += written;
    }
    return true;
}

int CDSDFileConverter::WaitWithProgress(bool (*poll)(void*), void* context)
{
    while (!m_pipeline->WaitFinished(500) && poll(context)) {
    }
    return WaitForEnd();
}

int CDSDFileConverter::WaitForEnd()
{
    m_pipeline->Wait();
    return m_writeError;
}
