// The module's factory and its entry and exit: the class that cannot
// process first, then the processor and the controller, then an instrument.
#include "TestGain3Controller.h"
#include "TestGain3Processor.h"
#include "TestSynth3Processor.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <cstring>

using namespace Steinberg;

namespace {

std::atomic<int> entries{0};
std::atomic<int> exits{0};

struct ClassEntry {
    const FUID* id;
    const char* category;
    const char* name;
    const char* subCategories;
    FUnknown* (*create)(void*);
};

const ClassEntry kClasses[] = {
    {&TestGain3NoProcessor::kId, kVstAudioEffectClass, testgain3::kClassName, "Fx|Dynamics",
     &TestGain3NoProcessor::Create},
    {&TestGain3Processor::kId, kVstAudioEffectClass, testgain3::kClassName, "Fx|Dynamics", &TestGain3Processor::Create},
    {&TestGain3Controller::kId, kVstComponentControllerClass, "QA Gain3 Controller", "", &TestGain3Controller::Create},
    // A category that differs only in letter case is another category.
    {&TestGain3Processor::kLowerCaseId, "audio module class", "QA Lower", "Fx|Dynamics", &TestGain3Processor::Create},
    {&TestSynth3Processor::kId, kVstAudioEffectClass, testsynth3::kClassName, "Instrument|Synth",
     &TestSynth3Processor::Create},
};

class Factory : public IPluginFactory2 {
public:
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override
    {
        *info = PFactoryInfo(testgain3::kVendor, "https://example.invalid", "", PFactoryInfo::kUnicode);
        return kResultOk;
    }
    int32 PLUGIN_API countClasses() override { return static_cast<int32>(std::size(kClasses)); }
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override
    {
        if (index < 0 || index >= countClasses())
            return kInvalidArgument;
        const ClassEntry& c = kClasses[index];
        TUID cid;
        c.id->toTUID(cid);
        *info = PClassInfo(cid, PClassInfo::kManyInstances, c.category, c.name);
        return kResultOk;
    }
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override
    {
        if (index < 0 || index >= countClasses())
            return kInvalidArgument;
        const ClassEntry& c = kClasses[index];
        TUID cid;
        c.id->toTUID(cid);
        *info = PClassInfo2(cid, PClassInfo::kManyInstances, c.category, c.name, 0, c.subCategories,
                            testgain3::kVendor, "1.0.0", kVstVersionString);
        return kResultOk;
    }
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override
    {
        for (const ClassEntry& c : kClasses) {
            if (std::memcmp(cid, c.id->toTUID(), sizeof(TUID)) != 0)
                continue;
            FUnknown* made = c.create(nullptr);
            const tresult answer = made->queryInterface(iid, obj);
            made->release();
            return answer;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        // Built with QA_FIRST_FACTORY_ONLY, the module is one of the oldest
        // kind: its factory tells no extended class information.
#ifdef QA_FIRST_FACTORY_ONLY
        const bool extended = false;
#else
        const bool extended = FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid);
#endif
        if (extended || FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
            addRef();
            *obj = static_cast<IPluginFactory2*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++refs_; }
    uint32 PLUGIN_API release() override { return --refs_; }

private:
    std::atomic<uint32> refs_{0};
};

Factory factory;

} // namespace

#define QA_EXPORT extern "C" __attribute__((visibility("default")))

QA_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    factory.addRef();
    return &factory;
}

QA_EXPORT bool ModuleEntry(void*)
{
    ++entries;
    return true;
}

QA_EXPORT bool ModuleExit()
{
    ++exits;
    return true;
}

// Read by the tests: how often the host entered and left the module.
QA_EXPORT int QaTestGain3Entries()
{
    return entries.load();
}

QA_EXPORT int QaTestGain3Exits()
{
    return exits.load();
}
