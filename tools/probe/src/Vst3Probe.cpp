#include "Vst3Probe.h"

#include "Vst3Category.h"

#include "vst3host/VSTHandle.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstring>

using namespace Steinberg;

namespace {

constexpr char kAudioModuleClass[] = "Audio Module Class";

std::string TextOf(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The component opened with the handle as its host, asked for what the
// record needs, and let go again; false when it cannot process.
bool DescribeClass(VSTHandle& handle, const PClassInfo2& info, const std::string& vendor, probe::ProbeRecord* record)
{
    IPluginFactory* factory = handle.module()->factory();
    Vst::IComponent* component = nullptr;
    if (factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component)) != kResultOk ||
        !component)
        return false;
    if (component->initialize(static_cast<Vst::IHostApplication*>(&handle)) != kResultOk) {
        component->release();
        return false;
    }
    Vst::IAudioProcessor* processor = nullptr;
    const bool processes =
        component->queryInterface(Vst::IAudioProcessor::iid, reinterpret_cast<void**>(&processor)) == kResultOk &&
        processor;
    if (processes) {
        const std::string subCategories = TextOf(info.subCategories, PClassInfo2::kSubCategoriesSize);
        const Vst3Category category = Vst3CategoryOf(subCategories);
        record->name = TextOf(info.name, PClassInfo::kNameSize);
        record->category = category.name;
        record->subCategories = subCategories;
        record->vendor = vendor;
        record->version = TextOf(info.sdkVersion, PClassInfo2::kVersionSize);
        record->shellId = -1;
        record->uniqueId = info.cardinality;
        record->kind = subCategories.find("Instrument") != std::string::npos ? 1 : 0;
        record->vstCategory = category.vstCategory;
        record->latency = static_cast<int32_t>(processor->getLatencySamples());
        const uint32 tail = processor->getTailSamples();
        record->tailSamples = tail == Vst::kInfiniteTail ? 0 : static_cast<int32_t>(tail);
        processor->release();
    }
    component->terminate();
    component->release();
    return processes;
}

void DescribeClasses(VSTHandle& handle, std::vector<probe::ProbeRecord>* records)
{
    IPluginFactory* factory = handle.module()->factory();
    const std::string vendor = handle.GetFactoryVendor();
    FUnknownPtr<IPluginFactory2> factory2(factory);
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        // Without the extended information no class reads as an audio class.
        PClassInfo2 info{};
        if (factory2 && factory2->getClassInfo2(i, &info) != kResultOk)
            info = PClassInfo2();
        if (std::strncmp(info.category, kAudioModuleClass, PClassInfo::kCategorySize) != 0)
            continue;
        probe::ProbeRecord record;
        if (DescribeClass(handle, info, vendor, &record))
            records->push_back(record);
    }
}

} // namespace

bool QuestionVst3Module(const std::string& path, std::vector<probe::ProbeRecord>* records)
{
    records->clear();
    // The handle is the components' host and owns the module while they live.
    IPtr<VSTHandle> handle = owned(new VSTHandle(path));
    if (!handle->LoadModule() || handle->module()->factory()->countClasses() <= 0)
        return false;
    DescribeClasses(*handle, records);
    handle->Close();
    return true;
}
