// The host's event list.
#include "vst3host/Vst3EventList.h"

using namespace Steinberg;

tresult PLUGIN_API Vst3EventList::getEvent(int32 index, Vst::Event& e)
{
    if (index < 0 || index >= getEventCount())
        return kInvalidArgument;
    e = events_[static_cast<size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API Vst3EventList::addEvent(Vst::Event& e)
{
    if (events_.size() >= events_.capacity())
        return kOutOfMemory;
    events_.push_back(e);
    return kResultOk;
}

tresult PLUGIN_API Vst3EventList::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, Vst::IEventList::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<Vst::IEventList*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}
