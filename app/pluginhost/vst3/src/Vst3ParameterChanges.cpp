// Parameter-change lists and the transfer between threads.
#include "vst3host/Vst3ParameterChanges.h"

using namespace Steinberg;

namespace {

template <class Interface>
tresult Answer(Interface* self, const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, Interface::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = self;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace

tresult PLUGIN_API Vst3ParamValueQueue::getPoint(int32 index, int32& offset, Vst::ParamValue& value)
{
    if (index < 0 || index >= count_)
        return kResultFalse;
    offset = offsets_[index];
    value = values_[index];
    return kResultOk;
}

tresult PLUGIN_API Vst3ParamValueQueue::addPoint(int32 offset, Vst::ParamValue value, int32& index)
{
    // Points stay in offset order; a point at an offset already held replaces it.
    int32 at = 0;
    while (at < count_ && offsets_[at] < offset)
        ++at;
    if (at < count_ && offsets_[at] == offset) {
        values_[at] = value;
        index = at;
        return kResultOk;
    }
    if (count_ >= kMaxPoints)
        return kResultFalse;
    for (int32 i = count_; i > at; --i) {
        offsets_[i] = offsets_[i - 1];
        values_[i] = values_[i - 1];
    }
    offsets_[at] = offset;
    values_[at] = value;
    ++count_;
    index = at;
    return kResultOk;
}

tresult PLUGIN_API Vst3ParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    return Answer<Vst::IParamValueQueue>(this, iid, obj);
}

void Vst3ParameterChanges::SetMaxParameters(int count)
{
    queues_.assign(static_cast<size_t>(count > 0 ? count : 0), Vst3ParamValueQueue());
    capacity_ = static_cast<int32>(queues_.size());
    used_ = 0;
}

Vst::IParamValueQueue* PLUGIN_API Vst3ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < used_ ? &queues_[static_cast<size_t>(index)] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API Vst3ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
    for (int32 i = 0; i < used_; ++i)
        if (queues_[static_cast<size_t>(i)].getParameterId() == id) {
            index = i;
            return &queues_[static_cast<size_t>(i)];
        }
    if (used_ >= capacity_)
        return nullptr;
    index = used_;
    queues_[static_cast<size_t>(used_)].Reset(id);
    return &queues_[static_cast<size_t>(used_++)];
}

tresult PLUGIN_API Vst3ParameterChanges::queryInterface(const TUID iid, void** obj)
{
    return Answer<Vst::IParameterChanges>(this, iid, obj);
}

void Vst3ChangeTransfer::SetMaxParameters(int count)
{
    // Room for a few changes of every parameter between two reads.
    const size_t wanted = static_cast<size_t>(count > 0 ? count : 0) * 4 + 1;
    size_t size = 1;
    while (size < wanted)
        size *= 2;
    mask_ = size - 1;
    ring_ = std::make_unique<Vst3ParamChange[]>(size);
    read_ = 0;
    write_ = 0;
}

bool Vst3ChangeTransfer::Next(Vst3ParamChange* change)
{
    const size_t at = read_.load(std::memory_order_relaxed);
    if (at == write_.load(std::memory_order_acquire))
        return false;
    *change = ring_[at];
    read_.store((at + 1) & mask_, std::memory_order_release);
    return true;
}

void Vst3ChangeTransfer::Clear()
{
    read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
}

void Vst3ChangeTransfer::MoveTo(Vst3ParameterChanges& changes)
{
    Vst3ParamChange change{};
    while (Next(&change)) {
        int32 index = 0;
        if (Vst::IParamValueQueue* queue = changes.addParameterData(change.id, index))
            queue->addPoint(change.offset, change.value, index);
    }
}

bool Vst3ChangeTransfer::Peek(Vst::ParamID id, Vst::ParamValue* value) const
{
    bool found = false;
    const size_t end = write_.load(std::memory_order_acquire);
    for (size_t at = read_.load(std::memory_order_relaxed); at != end; at = (at + 1) & mask_)
        if (ring_[at].id == id) {
            *value = ring_[at].value;
            found = true;
        }
    return found;
}
