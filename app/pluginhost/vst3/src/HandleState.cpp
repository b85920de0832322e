// The handle's state chunk: both states behind a header the host reads back.
#include "vst3host/VSTHandle.h"

#include "vst3host/Vst3StateChunk.h"

#include "public.sdk/source/common/memorystream.h"

using namespace Steinberg;

namespace {

std::vector<uint8_t> BytesOf(MemoryStream& stream)
{
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

} // namespace

int32_t VSTHandle::GetChunk(void** data)
{
    MemoryStream componentState;
    MemoryStream controllerState;
    if (component_ && component_->getState(&componentState) != kResultOk)
        componentState.setSize(0);
    if (controller_ && controller_->getState(&controllerState) != kResultOk)
        controllerState.setSize(0);
    if (componentState.getSize() == 0 && controllerState.getSize() == 0)
        return 0;
    BuildVst3StateChunk(&chunk_, static_cast<int64_t>(mainOutputMask_), sideChainEnabled_, BytesOf(componentState),
                        BytesOf(controllerState));
    *data = chunk_.data();
    return static_cast<int32_t>(chunk_.size());
}

intptr_t VSTHandle::SetChunk(const void* data, int32_t size)
{
    Vst3StateChunkParts parts;
    if (!component_ || size < 0 || !ParseVst3StateChunk(data, static_cast<size_t>(size), &parts))
        return 0;
    mainOutputMask_ = static_cast<uint64_t>(parts.outputBusMask);
    sideChainEnabled_ = static_cast<int32_t>(parts.sideChainEnabled & 0xFFFFFFFF);
    MemoryStream componentState(const_cast<uint8_t*>(parts.component), static_cast<TSize>(parts.componentSize));
    component_->setState(&componentState);
    if (controller_) {
        componentState.seek(0, IBStream::kIBSeekSet, nullptr);
        controller_->setComponentState(&componentState);
        MemoryStream controllerState(const_cast<uint8_t*>(parts.controller), static_cast<TSize>(parts.controllerSize));
        controller_->setState(&controllerState);
    }
    ConfigureBuses();
    return 0;
}
