// Runs numbered blocks through a reader, per-channel stages on a pool of
// workers, and a writer, keeping stream order. Stages marked ordered run a
// channel's blocks one after another (they carry state from block to block);
// the others run any block of any channel at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vxdsd {

class BlockPipeline {
public:
    struct Hooks {
        // Fills ring slot `slot` with block `sequence`; false at the end of the stream.
        std::function<bool(int slot, std::int64_t sequence)> read;
        std::function<void(int slot, int channel, int stage)> work;
        // Writes the slot; false stops the conversion (nothing more is read or written).
        std::function<bool(int slot)> write;
    };

    BlockPipeline(int slots, int channels, std::vector<bool> orderedStages, int workers, Hooks hooks);
    ~BlockPipeline();
    BlockPipeline(const BlockPipeline&) = delete;
    BlockPipeline& operator=(const BlockPipeline&) = delete;

    // Waits until the writer has taken the last block (or stopped).
    void Wait();
    // True once the writer has finished, waiting at most `milliseconds`.
    bool WaitFinished(int milliseconds);
    // Makes the reader stop at the next block, as if the stream ended.
    void Stop();

    static int ProcessorCount();

private:
    struct Slot {
        std::int64_t sequence = -1;
        bool filled = false;
        std::vector<int> stagesDone;
        std::vector<bool> busy;
    };

    void ReaderLoop();
    void WorkerLoop();
    void WriterLoop();
    bool FindTask(int& slot, int& channel, int& stage);
    bool SlotComplete(const Slot& s) const;

    const int m_slotCount;
    const int m_channels;
    const std::vector<bool> m_ordered;
    Hooks m_hooks;
    std::vector<Slot> m_slots;

    std::mutex m_lock;
    // Each party waits on its own condition, so that a change wakes only those it concerns.
    std::condition_variable m_room;     // the reader: a slot was written out
    std::condition_variable m_work;     // the workers: a task may be ready
    std::condition_variable m_complete; // the writer: a slot is complete or the input ended
    std::condition_variable m_end;      // callers: the writer has finished
    std::int64_t m_readSequence = 0;  // next block to read
    std::int64_t m_writeSequence = 0; // next block to write
    bool m_readEnded = false;
    bool m_stopped = false;
    bool m_finished = false;

    std::vector<std::thread> m_workers;
    std::thread m_reader;
    std::thread m_writer;
};

} // namespace vxdsd
