#include "Decimator.h"
#include "SampleCodecs.h"
#include "VxDSD/VxDSD.h"

#include "win32/sync.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

using namespace vxdsd;

CDSDToPCMBufMem::CDSDToPCMBufMem(int dsdBytes, int pcmBytes)
    : m_dsd(static_cast<char*>(::operator new(static_cast<std::size_t>(std::max(dsdBytes, 1)), std::align_val_t(32)))),
      m_pcm(nullptr), m_dsdBytes(std::max(dsdBytes, 0)), m_pcmBytes(pcmBytes)
{
}

CDSDToPCMBufMem::~CDSDToPCMBufMem()
{
    ::operator delete(m_dsd, std::align_val_t(32));
}

void CDSDToPCMBufMem::SetDSDBuf(const char* dsd)
{
    std::memcpy(m_dsd, dsd, static_cast<std::size_t>(m_dsdBytes));
}

namespace {

// One channel's pipeline: takes its share of each block, filters it behind
// the previous block's samples and writes its column of the PCM frames.
class ChannelStage {
public:
    ChannelStage(const DecimationPlan& plan, int index, int usedChannels, int blockBytes, bool lsbFirst, int bits,
                 bool interleaved)
        : m_plan(plan), m_index(index), m_usedChannels(usedChannels), m_blockBytes(blockBytes), m_lsbFirst(lsbFirst),
          m_bits(bits), m_interleaved(interleaved), m_input(blockBytes, 0),
          m_firstStage(plan.form == DecimationForm::Cascade ? MakeFirstStage(*plan.cascade, lsbFirst) : FirstStage{}),
          m_byteTable(UsesByteTable(plan) ? BuildByteTable(plan, lsbFirst) : std::vector<float>{}),
          // The cascade reads its history from the start: idle bytes are silence to it.
          m_share(static_cast<std::size_t>(plan.History() / 8 + blockBytes / 2),
                  plan.form == DecimationForm::Cascade ? (lsbFirst ? 0x96 : 0x69) : 0),
          m_samples(static_cast<std::size_t>(plan.form == DecimationForm::Cascade
                                                 ? CascadeScratch(*plan.cascade, plan.blockSamples)
                                                 : plan.History() + plan.blockSamples),
                    0.0f),
          m_outputs(static_cast<std::size_t>(MaxBlockOutputs(plan))),
          m_entries(plan.form == DecimationForm::Cascade ? m_outputs.size() : 0), m_thread([this] { Run(); })
    {
    }

    ~ChannelStage()
    {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Start(const char* dsd, char* pcm, HANDLE done)
    {
        {
            std::lock_guard lock(m_lock);
            m_input.SetDSDBuf(dsd);
            m_input.SetPCMBuf(pcm);
            m_done = done;
            ++m_requested;
        }
        m_wake.notify_all();
    }

private:
    void Run()
    {
        for (;;) {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [&] { return m_stop || m_requested > m_served; });
            if (m_stop)
                return;
            lock.unlock();
            Convert();
            lock.lock();
            ++m_served;
            HANDLE done = m_done;
            lock.unlock();
            if (done)
                SetEvent(done);
        }
    }

    void Convert()
    {
        // m_share: the history's bytes, then this block's share of the channel.
        const auto* block = reinterpret_cast<const unsigned char*>(m_input.GetDSDBuffer());
        const int share = m_blockBytes / 2;
        const int historyBytes = m_plan.History() / 8;
        unsigned char* mine = m_share.data() + historyBytes;
        for (int i = 0; i < share; ++i)
            mine[i] = m_interleaved ? block[2 * i + m_index] : block[share * m_index + i];
        float* out = m_outputs.data();
        int n = 0;
        if (m_plan.form == DecimationForm::Cascade) {
            n = FilterCascadeBlock(*m_plan.cascade, Kernels(), m_firstStage, m_share.data(), m_blockStart,
                                   m_plan.blockSamples, m_samples.data(), m_entries.data(), out);
        } else if (!m_byteTable.empty()) {
            n = FilterBytes(m_plan, m_byteTable, m_share.data(), m_blockStart > 0, out);
        } else {
            const int history = m_plan.History();
            UnpackDsd(mine, static_cast<std::size_t>(share), m_lsbFirst, m_samples.data() + history);
            n = m_plan.form == DecimationForm::Polyphase
                    ? FilterPolyphaseBlock(m_plan, Kernels(), m_samples.data(), out)
                    : FilterDirectBlock(m_plan, Kernels(), m_samples.data(), m_blockStart, m_plan.blockSamples, out);
            std::memmove(m_samples.data(), m_samples.data() + m_plan.blockSamples, sizeof(float) * history);
        }
        m_blockStart += m_plan.blockSamples;
        std::memmove(m_share.data(), m_share.data() + share, static_cast<std::size_t>(historyBytes));
        const std::size_t sampleBytes = static_cast<std::size_t>(std::max(m_bits / 8, 1));
        PackPcm(out, static_cast<std::size_t>(n), m_bits,
                reinterpret_cast<unsigned char*>(m_input.GetPCMBuffer()) + m_index * sampleBytes,
                sampleBytes * static_cast<std::size_t>(m_usedChannels));
    }

    const DecimationPlan& m_plan;
    const int m_index;
    const int m_usedChannels;
    const int m_blockBytes;
    const bool m_lsbFirst;
    const int m_bits;
    const bool m_interleaved;
    CDSDToPCMBufMem m_input;
    const FirstStage m_firstStage;        // the cascade's
    const std::vector<float> m_byteTable; // empty unless the plan sums whole bytes
    std::vector<unsigned char> m_share;
    AlignedFloats m_samples;
    AlignedFloats m_outputs;
    std::vector<PhaseEntry> m_entries;
    std::int64_t m_blockStart = 0;

    std::mutex m_lock;
    std::condition_variable m_wake;
    HANDLE m_done = nullptr;
    std::int64_t m_requested = 0;
    std::int64_t m_served = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

struct CDSDtoPCMBuf::Impl {
    DecimationPlan plan;
    int framesPerBlock = 0;
    std::vector<std::unique_ptr<ChannelStage>> stages;
};

CDSDtoPCMBuf::CDSDtoPCMBuf(int channels, int blockBytes, int dsdRate, int pcmRate, bool lsbFirst, int bits,
                           bool interleaved, unsigned char, unsigned long)
    : m_impl(new Impl)
{
    const int used = std::clamp(channels, 1, 2);
    const int n = std::max(blockBytes / 2 * 2, 2);
    m_impl->plan = MakeBlockPlan(dsdRate, pcmRate, n);
    m_impl->framesPerBlock =
        static_cast<int>(static_cast<std::int64_t>(4) * n * pcmRate / std::max(dsdRate, 1));
    for (int j = 0; j < used; ++j)
        m_impl->stages.push_back(
            std::make_unique<ChannelStage>(m_impl->plan, j, used, n, lsbFirst, bits, interleaved));
}

CDSDtoPCMBuf::~CDSDtoPCMBuf()
{
    delete m_impl;
}

int CDSDtoPCMBuf::ToPCM(const char* dsd, char* pcm, void** events)
{
    for (std::size_t j = 0; j < m_impl->stages.size(); ++j)
        m_impl->stages[j]->Start(dsd, pcm, events ? events[j] : nullptr);
    return m_impl->framesPerBlock;
}

int CDSDtoPCMBuf::DelayFrames() const
{
    return m_impl->plan.DelayFrames();
}
