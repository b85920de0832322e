#include "PcmToDsdConverter.h"

#include "DsdHeaders.h"

#include "win32/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace vxdsd;

namespace {

enum DecodeKind { PolyphaseInput, UnityInput, MultistageInput };

unsigned char ZeroByte(int bits)
{
    return bits == 8 ? 0x80 : 0x00;
}

// The idle pattern 0x69 in time order, whatever the bit order.
unsigned char IdleByte(bool lsbFirst)
{
    return lsbFirst ? 0x96 : 0x69;
}

} // namespace

CPCMtoDSDConv::CPCMtoDSDConv(PcmReadFunc read, void* context, std::FILE* file, int channels, int dsdRate,
                             int pcmRate, bool lsbFirst, int bits, bool interleavedWriter, std::uint64_t frames,
                             const unsigned char* memoryInput, std::uint64_t memoryInputBytes,
                             unsigned char* memoryOutput, bool secondOrder)
    : m_plan(MakeInterpolationPlan(dsdRate, pcmRate)), m_coefficients(MakeModulatorCoefficients(m_plan.l)),
      m_read(read), m_context(context), m_file(file), m_channels(channels), m_lsbFirst(lsbFirst), m_bits(bits),
      m_interleavedWriter(interleavedWriter), m_secondOrder(secondOrder), m_memoryInput(memoryInput),
      m_memoryOutput(memoryOutput)
{
    m_frameBytes = channels * (bits / 8);
    m_historyFrames = m_plan.History();
    m_inputLeft = frames * static_cast<std::uint64_t>(m_frameBytes);
    if (memoryInput)
        m_inputLeft = std::min(m_inputLeft, memoryInputBytes);
    // One zero block beyond the filter's tail, so that the stream always reaches its length.
    m_tailLeft = m_plan.path == InterpolationPath::Polyphase ? m_plan.ZeroTailFrames() + m_plan.blockFrames : 0;
    m_history.assign(static_cast<std::size_t>(m_historyFrames * m_frameBytes), ZeroByte(bits));
    m_skipLeft = static_cast<std::uint64_t>(m_plan.SkipBytes());
    m_totalLeft = DsdBytesPerChannel(frames, dsdRate, pcmRate);
    m_blocks.assign(static_cast<std::size_t>(channels), std::vector<unsigned char>(DsfBlockSize, 0));

    m_channelState.resize(static_cast<std::size_t>(channels));
    if (m_plan.path == InterpolationPath::Multistage) {
        for (Channel& c : m_channelState) {
            c.converter = MultistageCreate(pcmRate, dsdRate, 0.95, 0.1, 140, 1e-6);
            if (!c.converter)
                return;
            c.resampler = MultistageStateCreate(*c.converter);
            c.input.resize(static_cast<std::size_t>(m_plan.blockFrames));
            c.output.resize(MultistageMaxOutput(*c.converter, static_cast<std::size_t>(m_plan.blockFrames)));
        }
    }

    const int ring = 4 * BlockPipeline::ProcessorCount();
    m_slots.resize(static_cast<std::size_t>(ring));
    const std::size_t blockBytes = static_cast<std::size_t>((m_historyFrames + m_plan.blockFrames) * m_frameBytes);
    const std::size_t samples = static_cast<std::size_t>(m_historyFrames + m_plan.blockFrames);
    const std::size_t outputs = m_plan.path == InterpolationPath::Multistage
                                    ? m_channelState[0].output.size()
                                    : static_cast<std::size_t>(m_plan.BlockOutput());
    for (Slot& s : m_slots) {
        s.pcm.resize(blockBytes);
        s.samples.assign(static_cast<std::size_t>(channels), AlignedFloats(samples));
        s.outputs.assign(static_cast<std::size_t>(channels), std::vector<float>(outputs));
        s.outputCount.assign(static_cast<std::size_t>(channels), 0);
        s.packed.assign(static_cast<std::size_t>(channels), std::vector<unsigned char>(outputs / 8 + 2));
        s.packedCount.assign(static_cast<std::size_t>(channels), 0);
    }
    const bool resampling = m_plan.path == InterpolationPath::Multistage;
    BlockPipeline::Hooks hooks{[this](int slot, std::int64_t) { return Read(slot); },
                               [this](int slot, int channel, int stage) { Work(slot, channel, stage); },
                               [this](int slot) { return Write(slot); }};
    m_pipeline = std::make_unique<BlockPipeline>(ring, channels, std::vector<bool>{resampling, true},
                                                 BlockPipeline::ProcessorCount(), std::move(hooks));
}

CPCMtoDSDConv::~CPCMtoDSDConv()
{
    m_pipeline.reset();
}

int CPCMtoDSDConv::ReadSource(unsigned char* buffer, int capacity)
{
    const int wanted = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(capacity), m_inputLeft));
    int got = 0;
    if (m_memoryInput) {
        std::memcpy(buffer, m_memoryInput + m_memoryInputOffset, static_cast<std::size_t>(wanted));
        m_memoryInputOffset += static_cast<std::uint64_t>(wanted);
        got = wanted;
    } else {
        while (got < wanted) {
            const int n = m_read ? m_read(buffer + got, wanted - got, m_context) : 0;
            if (n <= 0)
                break;
            got += std::min(n, wanted - got);
        }
    }
    m_inputLeft -= static_cast<std::uint64_t>(got);
    return got;
}

bool CPCMtoDSDConv::Read(int slot)
{
    if (m_lastSent)
        return false;
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    const std::size_t historyBytes = m_history.size();
    const int capacity = m_plan.blockFrames * m_frameBytes;
    unsigned char* block = s.pcm.data() + historyBytes;
    const int got = m_inputEnded ? 0 : ReadSource(block, capacity);
    s.frames = got / m_frameBytes;
    if (s.frames < m_plan.blockFrames)
        m_inputEnded = true;
    if (m_inputEnded)
        m_tailLeft -= m_plan.blockFrames - s.frames;
    s.last = m_inputEnded && m_tailLeft <= 0;
    m_lastSent = s.last;
    const std::size_t real = static_cast<std::size_t>(s.frames * m_frameBytes);
    std::memset(block + real, ZeroByte(m_bits), static_cast<std::size_t>(capacity) - real);
    if (historyBytes) {
        std::memcpy(s.pcm.data(), m_history.data(), historyBytes);
        std::memcpy(m_history.data(), s.pcm.data() + capacity, historyBytes);
    }
    return true;
}

float CPCMtoDSDConv::Decode(const unsigned char* frame, int channel, int kind) const
{
    const unsigned char* p = frame + channel * (m_bits / 8);
    std::uint32_t e = 0;
    switch (m_bits) {
    case 8:
        e = static_cast<std::uint32_t>(p[0] - 128) << 24;
        break;
    case 16:
        e = std::uint32_t{p[1]} << 24 | std::uint32_t{p[0]} << 16;
        break;
    case 24:
        e = std::uint32_t{p[2]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 8;
        break;
    default:
        e = std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        break;
    }
    const auto v = static_cast<std::int32_t>(e);
    if (kind == PolyphaseInput)
        return static_cast<float>(v >> 8) * 5.960465e-8f;
    if (kind == MultistageInput)
        return static_cast<float>(v) / 4294967296.0f;
    static const double unity[] = {255.0, 32767.0, 8388607.0, 2147483648.0};
    return static_cast<float>((v >> (32 - m_bits)) / unity[m_bits / 8 - 1]);
}

void CPCMtoDSDConv::Work(int slot, int channel, int stage)
{
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    if (stage == 1) {
        Modulate(s, channel);
        return;
    }
    if (m_plan.path == InterpolationPath::Multistage) {
        Resample(s, channel);
        return;
    }
    Interpolate(s, channel);
}

void CPCMtoDSDConv::Interpolate(Slot& s, int channel)
{
    const auto c = static_cast<std::size_t>(channel);
    const int frames = m_historyFrames + m_plan.blockFrames;
    const bool unity = m_plan.path == InterpolationPath::Unity;
    float* x = unity ? s.outputs[c].data() : s.samples[c].data();
    const unsigned char* pcm = s.pcm.data();
    for (int i = 0; i < frames; ++i)
        x[i] = Decode(pcm + i * m_frameBytes, channel, unity ? UnityInput : PolyphaseInput);
    if (unity) {
        s.outputCount[c] = m_plan.blockFrames;
        return;
    }
    s.outputCount[c] = Kernels().phase(s.outputs[c].data(), x, m_plan.tablePointers.data(), m_plan.l,
                                       m_plan.tapCount, m_plan.entries.data(),
                                       static_cast<int>(m_plan.entries.size()));
}

void CPCMtoDSDConv::Resample(Slot& s, int channel)
{
    const auto c = static_cast<std::size_t>(channel);
    Channel& state = m_channelState[c];
    const unsigned char* block = s.pcm.data() + m_history.size();
    for (int i = 0; i < s.frames; ++i)
        state.input[static_cast<std::size_t>(i)] = Decode(block + i * m_frameBytes, channel, MultistageInput);
    std::vector<float>& out = s.outputs[c];
    std::size_t count = 0;
    auto append = [&](std::size_t n) {
        if (out.size() < count + n)
            out.resize(count + n);
        for (std::size_t i = 0; i < n; ++i)
            out[count + i] = static_cast<float>(state.output[i]);
        count += n;
    };
    const double* in = state.input.data();
    std::size_t pending = static_cast<std::size_t>(s.frames);
    for (;;) {
        const std::size_t n = MultistageProcess(*state.converter, *state.resampler, in, pending,
                                                state.output.data(), state.output.size());
        append(n);
        pending = 0;
        if (n < state.output.size())
            break;
    }
    if (s.last)
        while (const std::size_t n =
                   MultistageFlush(*state.converter, *state.resampler, state.output.data(), state.output.size()))
            append(n);
    s.outputCount[c] = static_cast<int>(count);
}

void CPCMtoDSDConv::Modulate(Slot& s, int channel)
{
    const auto c = static_cast<std::size_t>(channel);
    Channel& state = m_channelState[c];
    std::vector<float>& carry = state.carry;
    carry.insert(carry.end(), s.outputs[c].begin(), s.outputs[c].begin() + s.outputCount[c]);
    std::size_t len = carry.size() / 8 * 8;
    if (s.last && len < carry.size()) {
        carry.resize(len + 8, 0.0f);
        len += 8;
    }
    std::vector<unsigned char>& out = s.packed[c];
    if (out.size() < len / 8)
        out.resize(len / 8);
    if (m_lsbFirst)
        ModulateLSB(m_coefficients, state.state, carry.data(), out.data(), len, 1);
    else
        ModulateMSB(m_coefficients, state.state, carry.data(), out.data(), len, 1, m_secondOrder);
    carry.erase(carry.begin(), carry.begin() + static_cast<std::ptrdiff_t>(len));
    s.packedCount[c] = static_cast<int>(len / 8);
}

bool CPCMtoDSDConv::Emit(const unsigned char* data, std::size_t bytes)
{
    if (bytes == 0)
        return true;
    if (m_memoryOutput) {
        std::memcpy(m_memoryOutput + m_memoryOutputOffset, data, bytes);
        m_memoryOutputOffset += bytes;
        return true;
    }
    if (std::fwrite(data, 1, bytes, m_file) == bytes)
        return true;
    m_writeError = errno ? static_cast<int>(Win32ErrorFromErrno(errno)) : ERROR_HANDLE_DISK_FULL;
    return false;
}

bool CPCMtoDSDConv::WriteBlockGroup()
{
    for (std::vector<unsigned char>& block : m_blocks) {
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(m_blockPosition), block.end(), 0);
        if (!Emit(block.data(), block.size()))
            return false;
    }
    m_blockPosition = 0;
    return true;
}

bool CPCMtoDSDConv::Write(int slot)
{
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    std::uint64_t count = static_cast<std::uint64_t>(s.packedCount[0]);
    const std::uint64_t skip = std::min(count, m_skipLeft);
    m_skipLeft -= skip;
    count = std::min(count - skip, m_totalLeft);
    m_totalLeft -= count;
    const auto from = static_cast<std::size_t>(skip);
    if (m_interleavedWriter) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(m_channels));
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < m_channels; ++c)
                bytes[i * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(c)] =
                    s.packed[static_cast<std::size_t>(c)][from + i];
        if (!Emit(bytes.data(), bytes.size()))
            return false;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            if (m_blockPosition == DsfBlockSize && !WriteBlockGroup())
                return false;
            for (int c = 0; c < m_channels; ++c)
                m_blocks[static_cast<std::size_t>(c)][m_blockPosition] = s.packed[static_cast<std::size_t>(c)][from + i];
            ++m_blockPosition;
        }
    }
    return !s.last || Finish();
}

bool CPCMtoDSDConv::Finish()
{
    // A stream that came out short still fills the length its header declares.
    const unsigned char idle = IdleByte(m_lsbFirst);
    if (m_interleavedWriter) {
        const std::vector<unsigned char> pad(static_cast<std::size_t>(m_totalLeft) * static_cast<std::size_t>(m_channels),
                                             idle);
        m_totalLeft = 0;
        return Emit(pad.data(), pad.size());
    }
    for (; m_totalLeft > 0; --m_totalLeft) {
        if (m_blockPosition == DsfBlockSize && !WriteBlockGroup())
            return false;
        for (std::vector<unsigned char>& block : m_blocks)
            block[m_blockPosition] = idle;
        ++m_blockPosition;
    }
    return m_blockPosition == 0 || WriteBlockGroup();
}

int CPCMtoDSDConv::WaitForEnd(bool (*poll)(void*), void* context)
{
    while (!m_pipeline->WaitFinished(500) && poll(context)) {
    }
    return WaitForWriter();
}

int CPCMtoDSDConv::WaitForWriter()
{
    m_pipeline->Wait();
    return m_writeError;
}
