#include "Interpolator.h"

#include "Kernels.h"
#include "PcmDecode.h"

#include <algorithm>
#include <cstring>

namespace vxdsd {

CInterpolator::CInterpolator(const InterpolationPlan& plan, int channel, int channels, int bits, int workers,
                             DSDSlotRing& input, DSDSlotRing& output)
    : m_plan(plan), m_channel(channel), m_channels(channels), m_bits(bits), m_input(input), m_output(output)
{
    if (plan.path == InterpolationPath::Polyphase) {
        const std::size_t capacity = static_cast<std::size_t>(plan.History() + plan.blockFrames) * sizeof(float);
        for (int i = 0; i < workers; ++i) {
            m_workers.push_back(std::make_unique<Worker>(capacity));
            Worker& w = *m_workers.back();
            m_idle.push_back(&w);
            w.thread = std::thread([this, &w] { Filter(w); });
        }
    }
    m_thread = std::thread([this] { Run(); });
}

CInterpolator::~CInterpolator()
{
    m_thread.join();
}

CInterpolator::Worker& CInterpolator::TakeWorker()
{
    std::unique_lock lock(m_poolLock);
    m_poolChanged.wait(lock, [&] { return !m_idle.empty(); });
    Worker* w = m_idle.front();
    m_idle.pop_front();
    return *w;
}

void CInterpolator::PutWorker(Worker& w)
{
    std::lock_guard lock(m_poolLock);
    m_idle.push_back(&w);
    m_poolChanged.notify_one();
}

void CInterpolator::Filter(Worker& w)
{
    for (;;) {
        if (w.input.Take(0) <= 0) {
            w.input.Release(0);
            return;
        }
        const int count = Kernels().phase(w.target->Floats(), w.input.Floats(), m_plan.tablePointers.data(), m_plan.l,
                                          m_plan.tapCount, m_plan.entries.data(),
                                          static_cast<int>(m_plan.entries.size()));
        w.target->PublishToAll(count * static_cast<int>(sizeof(float)));
        w.input.Release(0);
        PutWorker(w);
    }
}

void CInterpolator::Run()
{
    const bool unity = m_plan.path == InterpolationPath::Unity;
    const int history = m_plan.History();
    const int frameBytes = m_channels * (m_bits / 8);
    // The history, silence before the first block, then the block.
    AlignedFloats samples(static_cast<std::size_t>(history + m_plan.blockFrames), 0.0f);
    for (std::int64_t n = 0;; ++n) {
        DSDSlot& in = m_input[n];
        const int fill = in.Take(m_channel);
        DSDSlot& out = m_output[n];
        out.ReserveForAll();
        if (fill <= 0) {
            in.Release(m_channel);
            out.PublishToAll(0);
            break;
        }
        const int frames = fill / frameBytes;
        const unsigned char* pcm = in.Data();
        float* block = samples.data() + history;
        for (int i = 0; i < frames; ++i)
            block[i] = DecodePcmSample(pcm + i * frameBytes, m_channel, m_bits, unity ? PcmScale::Unity : PcmScale::Polyphase);
        in.Release(m_channel);
        if (unity) {
            std::memcpy(out.Floats(), block, static_cast<std::size_t>(frames) * sizeof(float));
            out.PublishToAll(frames * static_cast<int>(sizeof(float)));
            continue;
        }
        Worker& w = TakeWorker();
        w.input.ReserveForAll();
        std::memcpy(w.input.Floats(), samples.data(), static_cast<std::size_t>(history + frames) * sizeof(float));
        w.target = &out;
        w.input.PublishToAll((history + frames) * static_cast<int>(sizeof(float)));
        std::copy(samples.begin() + frames, samples.begin() + frames + history, samples.begin());
    }
    // Every block is out; the workers end once their last one is.
    for (const auto& w : m_workers) {
        w->input.ReserveForAll();
        w->input.PublishToAll(0);
        w->thread.join();
    }
}

} // namespace vxdsd
