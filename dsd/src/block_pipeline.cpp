#include "BlockPipeline.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace vxdsd {

int BlockPipeline::ProcessorCount()
{
    // The processors this process may run on, not all the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

BlockPipeline::BlockPipeline(int slots, int channels, std::vector<bool> orderedStages, int workers, Hooks hooks)
    : m_slotCount(slots), m_channels(channels), m_ordered(std::move(orderedStages)), m_hooks(std::move(hooks)),
      m_slots(static_cast<std::size_t>(slots))
{
    for (Slot& s : m_slots) {
        s.stagesDone.assign(static_cast<std::size_t>(channels), 0);
        s.busy.assign(static_cast<std::size_t>(channels), false);
    }
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
    m_writer = std::thread([this] { WriterLoop(); });
    m_reader = std::thread([this] { ReaderLoop(); });
}

BlockPipeline::~BlockPipeline()
{
    Wait();
}

void BlockPipeline::Wait()
{
    if (m_reader.joinable())
        m_reader.join();
    if (m_writer.joinable())
        m_writer.join();
    for (std::thread& t : m_workers)
        if (t.joinable())
            t.join();
}

bool BlockPipeline::WaitFinished(int milliseconds)
{
    std::unique_lock lock(m_lock);
    return m_end.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_finished; });
}

void BlockPipeline::Stop()
{
    std::lock_guard lock(m_lock);
    m_stopped = true;
    m_room.notify_all();
}

void BlockPipeline::ReaderLoop()
{
    for (;;) {
        std::int64_t sequence = 0;
        {
            std::unique_lock lock(m_lock);
            m_room.wait(lock, [&] { return m_stopped || m_readSequence - m_writeSequence < m_slotCount; });
            if (m_stopped)
                break;
            sequence = m_readSequence;
        }
        const int slot = static_cast<int>(sequence % m_slotCount);
        const bool more = m_hooks.read(slot, sequence);
        std::lock_guard lock(m_lock);
        if (!more)
            break;
        Slot& s = m_slots[static_cast<std::size_t>(slot)];
        s.sequence = sequence;
        s.filled = true;
        std::fill(s.stagesDone.begin(), s.stagesDone.end(), 0);
        ++m_readSequence;
        m_work.notify_all();
    }
    std::lock_guard lock(m_lock);
    m_readEnded = true;
    m_complete.notify_one();
}

bool BlockPipeline::SlotComplete(const Slot& s) const
{
    return s.filled && std::all_of(s.stagesDone.begin(), s.stagesDone.end(),
                                   [&](int done) { return done == static_cast<int>(m_ordered.size()); });
}

bool BlockPipeline::FindTask(int& slot, int& channel, int& stage)
{
    const int stages = static_cast<int>(m_ordered.size());
    for (std::int64_t seq = m_writeSequence; seq < m_readSequence; ++seq) {
        Slot& s = m_slots[static_cast<std::size_t>(seq % m_slotCount)];
        for (int c = 0; c < m_channels; ++c) {
            const int done = s.stagesDone[static_cast<std::size_t>(c)];
            if (s.busy[static_cast<std::size_t>(c)] || done == stages)
                continue;
            if (m_ordered[static_cast<std::size_t>(done)] && seq > m_writeSequence) {
                const Slot& previous = m_slots[static_cast<std::size_t>((seq - 1) % m_slotCount)];
                if (previous.stagesDone[static_cast<std::size_t>(c)] <= done)
                    continue;
            }
            slot = static_cast<int>(seq % m_slotCount);
            channel = c;
            stage = done;
            return true;
        }
    }
    return false;
}

void BlockPipeline::WorkerLoop()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        int slot = 0, channel = 0, stage = 0;
        m_work.wait(lock, [&] { return m_finished || FindTask(slot, channel, stage); });
        if (m_finished)
            return;
        Slot& s = m_slots[static_cast<std::size_t>(slot)];
        s.busy[static_cast<std::size_t>(channel)] = true;
        lock.unlock();
        m_hooks.work(slot, channel, stage);
        lock.lock();
        s.busy[static_cast<std::size_t>(channel)] = false;
        ++s.stagesDone[static_cast<std::size_t>(channel)];
        // This worker takes the next task itself; a second one may have become ready
        // (an ordered stage's next block).
        m_work.notify_one();
        if (slot == m_writeSequence % m_slotCount && SlotComplete(s))
            m_complete.notify_one();
    }
}

void BlockPipeline::WriterLoop()
{
    bool writing = true;
    for (;;) {
        int slot = 0;
        {
            std::unique_lock lock(m_lock);
            m_complete.wait(lock, [&] {
                return (m_writeSequence < m_readSequence &&
                        SlotComplete(m_slots[static_cast<std::size_t>(m_writeSequence % m_slotCount)])) ||
                       (m_readEnded && m_writeSequence == m_readSequence);
            });
            if (m_writeSequence == m_readSequence)
                break;
            slot = static_cast<int>(m_writeSequence % m_slotCount);
        }
        if (writing && !m_hooks.write(slot)) {
            writing = false;
            Stop();
        }
        std::lock_guard lock(m_lock);
        m_slots[static_cast<std::size_t>(slot)].filled = false;
        ++m_writeSequence;
        m_room.notify_one();
    }
    std::lock_guard lock(m_lock);
    m_finished = true;
    m_work.notify_all();
    m_end.notify_all();
}

} // namespace vxdsd
