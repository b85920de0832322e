// The host's parameter-change lists handed to process (one queue of points a
// parameter), and the one-writer one-reader transfer that carries changes
// between threads. All rooms are sized at set-up, so a block allocates
// nothing.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <atomic>
#include <memory>
#include <vector>

class Vst3ParamValueQueue final : public Steinberg::Vst::IParamValueQueue {
public:
    static constexpr int kMaxPoints = 64;

    void Reset(Steinberg::Vst::ParamID id)
    {
        id_ = id;
        count_ = 0;
    }
    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id_; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return count_; }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& offset,
                                           Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 offset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    // The host's own reading, without the interface's calls.
    Steinberg::Vst::ParamID id() const { return id_; }
    Steinberg::int32 count() const { return count_; }
    Steinberg::int32 offset(Steinberg::int32 index) const { return offsets_[index]; }
    Steinberg::Vst::ParamValue value(Steinberg::int32 index) const { return values_[index]; }

private:
    Steinberg::Vst::ParamID id_ = 0;
    Steinberg::int32 count_ = 0;
    Steinberg::int32 offsets_[kMaxPoints] = {};
    Steinberg::Vst::ParamValue values_[kMaxPoints] = {};
};

class Vst3ParameterChanges final : public Steinberg::Vst::IParameterChanges {
public:
    void SetMaxParameters(int count);
    void Clear() { used_ = 0; }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return used_; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::int32 used() const { return used_; }
    const Vst3ParamValueQueue& queue(Steinberg::int32 index) const { return queues_[static_cast<size_t>(index)]; }
    const Vst3ParamValueQueue* queues() const { return queues_.data(); }

private:
    std::vector<Vst3ParamValueQueue> queues_;
    Steinberg::int32 capacity_ = 0; // the queues' count, kept to spare a division
    Steinberg::int32 used_ = 0;
};

struct Vst3ParamChange {
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value;
    Steinberg::int32 offset;
};

// One writer, one reader; a change that finds the ring full is dropped.
class Vst3ChangeTransfer {
public:
    void SetMaxParameters(int count);
    bool Add(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 offset)
    {
        // Without room the mask is 0 and the ring always reads as full.
        const size_t at = write_.load(std::memory_order_relaxed);
        const size_t next = (at + 1) & mask_;
        if (next == read_.load(std::memory_order_acquire))
            return false;
        ring_[at] = {id, value, offset};
        write_.store(next, std::memory_order_release);
        return true;
    }
    bool Next(Vst3ParamChange* change);
    void Clear();
    // Reader side: true when a change waits. Blocks without changes stop here.
    bool Waiting() const
    {
        return read_.load(std::memory_order_relaxed) != write_.load(std::memory_order_acquire);
    }
    // Reader side: every waiting change into the list, in order.
    void MoveTo(Vst3ParameterChanges& changes);
    // Writer side: the last point of each queue of the list.
    void TakeFrom(const Vst3ParameterChanges& changes)
    {
        // Read once: the ring's stores could alias them otherwise.
        const Vst3ParamValueQueue* queues = changes.queues();
        const Steinberg::int32 used = changes.used();
        for (Steinberg::int32 i = 0; i < used; ++i) {
            const Vst3ParamValueQueue& queue = queues[i];
            const Steinberg::int32 last = queue.count() - 1;
            if (last >= 0)
                Add(queue.id(), queue.value(last), queue.offset(last));
        }
    }
    // The newest waiting value for the id, leaving the queue as it was; it
    // reads the ring without taking from it, so only the reader side may ask.
    bool Peek(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue* value) const;

private:
    std::unique_ptr<Vst3ParamChange[]> ring_;
    size_t mask_ = 0; // the ring's size, a power of two, less one
    std::atomic<size_t> read_{0};
    std::atomic<size_t> write_{0};
};
