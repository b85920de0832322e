// The host's event list: a fixed room of events filled on one side of a
// block and read on the other; events past the room are dropped.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

class Vst3EventList final : public Steinberg::Vst::IEventList {
public:
    static constexpr int kRoom = 2048;

    explicit Vst3EventList(int capacity = kRoom) { Reserve(capacity); }
    // Room for that many events; none lets its memory go.
    void Reserve(int capacity)
    {
        if (capacity <= 0)
            std::vector<Steinberg::Vst::Event>().swap(events_);
        else
            events_.reserve(static_cast<size_t>(capacity));
    }

    Steinberg::int32 PLUGIN_API getEventCount() override { return static_cast<Steinberg::int32>(events_.size()); }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;
    void Clear() { events_.clear(); }
    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }

    // Held by its owner: the plug-in only borrows it during a block.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<Steinberg::Vst::Event> events_;
};
