// The handle's life: opening a class of a module, the host interfaces it
// offers the plug-in, its effect record, and its teardown.
#include "vst3host/VSTHandle.h"

#include "vst3host/Vst3Quirks.h"

#include "Vst3Text.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "winui/Session.h"

#include <chrono>
#include <cstring>
#include <strings.h>
#include <thread>

using namespace Steinberg;

namespace {

constexpr char kHostName[] = "Cantorix";
constexpr char kAudioModuleClass[] = "Audio Module Class";

VSTHandle* HandleOf(AEffect* effect)
{
    return static_cast<VSTHandle*>(effect->object);
}

intptr_t EffectDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return HandleOf(effect)->dispatcher(opcode, index, value, ptr, opt);
}

void EffectSetParameter(AEffect* effect, int32_t index, float value)
{
    HandleOf(effect)->SetParameter(index, value);
}

float EffectGetParameter(AEffect* effect, int32_t index)
{
    return HandleOf(effect)->GetParameter(index);
}

} // namespace

VSTHandle::VSTHandle(std::string modulePath) : modulePath_(std::move(modulePath))
{
    effect_.magic = kEffectMagic;
    effect_.dispatcher = &EffectDispatcher;
    effect_.process = &VSTHandle::EffectProcess;
    effect_.processReplacing = &VSTHandle::EffectProcess;
    effect_.setParameter = &EffectSetParameter;
    effect_.getParameter = &EffectGetParameter;
    effect_.flags = effFlagsCanReplacing | effFlagsProgramChunks;
    effect_.ioRatio = 1.0f;
    effect_.object = this;
    ownContext_.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid |
                        Vst::ProcessContext::kTimeSigValid;
    ownContext_.tempo = 120.0;
    ownContext_.timeSigNumerator = 4;
    ownContext_.timeSigDenominator = 4;
}

VSTHandle::~VSTHandle()
{
    Close();
}

void VSTHandle::Notify(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (host_)
        host_(&effect_, opcode, index, value, ptr, opt);
}

std::string VSTHandle::GetFactoryVendor() const
{
    if (!module_ || !module_->factory())
        return {};
    PFactoryInfo info{};
    if (module_->factory()->getFactoryInfo(&info) != kResultOk)
        return {};
    return std::string(info.vendor, strnlen(info.vendor, PFactoryInfo::kNameSize));
}

std::string VSTHandle::ClassIdText() const
{
    char text[33] = {};
    FUID(classInfo_.cid).toString(text);
    return std::string(text, 32);
}

bool VSTHandle::FindClass(const std::string& className)
{
    IPluginFactory* factory = module_->factory();
    FUnknownPtr<IPluginFactory2> factory2(factory);
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        PClassInfo2 info{};
        if (factory2)
            factory2->getClassInfo2(i, &info);
        if (std::strcmp(info.category, kAudioModuleClass) != 0 || strcasecmp(info.name, className.c_str()) != 0)
            continue;
        Vst::IComponent* component = nullptr;
        if (factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component)) != kResultOk ||
            !component)
            continue;
        if (component->initialize(static_cast<Vst::IHostApplication*>(this)) != kResultOk) {
            component->release();
            return false;
        }
        classInfo_ = info;
        Vst::IAudioProcessor* processor = nullptr;
        if (component->queryInterface(Vst::IAudioProcessor::iid, reinterpret_cast<void**>(&processor)) == kResultOk &&
            processor) {
            component_ = component;
            // Held without a reference of its own: it lives with the component.
            processor->release();
            processor_ = processor;
            return true;
        }
        // A component that cannot process is of no use: let it go before the
        // search moves on.
        component->terminate();
        component->release();
    }
    return false;
}

bool VSTHandle::OpenController()
{
    if (component_->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller_)) != kResultOk)
        controller_ = nullptr;
    if (!controller_) {
        TUID controllerId;
        if (component_->getControllerClassId(controllerId) == kResultOk && FUID(controllerId).isValid()) {
            if (module_->factory()->createInstance(controllerId, Vst::IEditController::iid,
                                                   reinterpret_cast<void**>(&controller_)) != kResultOk)
                controller_ = nullptr;
            if (controller_ && controller_->initialize(static_cast<Vst::IHostApplication*>(this)) != kResultOk) {
                controller_->release();
                controller_ = nullptr;
                return false;
            }
        }
    }
    if (!controller_)
        return true;
    controller_->setComponentHandler(static_cast<Vst::IComponentHandler*>(this));
    FUnknownPtr<Vst::IConnectionPoint> componentPoint(component_);
    FUnknownPtr<Vst::IConnectionPoint> controllerPoint(controller_);
    if (componentPoint && controllerPoint) {
        componentPoint->connect(controllerPoint);
        controllerPoint->connect(componentPoint);
        connected_ = true;
    }
    MemoryStream state;
    if (component_->getState(&state) == kResultOk) {
        state.seek(0, IBStream::kIBSeekSet, nullptr);
        controller_->setComponentState(&state);
    }
    return true;
}

void VSTHandle::CountPrograms()
{
    if (!unitInfo_ || unitInfo_->getProgramListCount() <= 0)
        return;
    for (int32 u = 0; u < unitInfo_->getUnitCount(); ++u) {
        Vst::UnitInfo unit{};
        if (unitInfo_->getUnitInfo(u, unit) != kResultOk || unit.id != Vst::kRootUnitId)
            continue;
        if (unit.programListId != Vst::kNoProgramListId)
            for (int32 l = 0; l < unitInfo_->getProgramListCount(); ++l) {
                Vst::ProgramListInfo list{};
                if (unitInfo_->getProgramListInfo(l, list) == kResultOk && list.id == unit.programListId) {
                    programCount_ = list.programCount;
                    break;
                }
            }
        break;
    }
    Vst::ProgramListInfo first{};
    if (programCount_ == 0 && unitInfo_->getProgramListInfo(0, first) == kResultOk)
        programCount_ = first.programCount;
}

bool VSTHandle::LoadModule()
{
    module_ = owned(new VstModule(modulePath_));
    return module_->IsLoaded();
}

int OpenVst3Class(VSTHandle* handle, const std::string& className, int sampleSize, uint32_t sampleRate,
                  audioMasterCallback host)
{
    handle->active64_ = false;
    handle->host_ = host;
    if (!handle->LoadModule() || handle->module_->factory()->countClasses() < 1)
        return 0;
    handle->loaded_ = 0;
    if (!handle->FindClass(className) || !handle->OpenController())
        return 0;
    handle->sampleSize_ = Vst::kSample32;
    if (sampleSize == 1 && handle->processor_->canProcessSampleSize(Vst::kSample64) == kResultOk) {
        handle->sampleSize_ = Vst::kSample64;
        handle->active64_ = true;
    }
    handle->sampleRate_ = static_cast<float>(sampleRate);
    handle->maxBlock_ = 4096;
    handle->SetupProcessing();
    Vst3EditorProbeState() = -1;
    handle->programCount_ = 0;
    if (handle->controller_) {
        if (handle->controller_->queryInterface(Vst::IUnitInfo::iid, reinterpret_cast<void**>(&handle->unitInfo_)) !=
            kResultOk)
            handle->unitInfo_ = nullptr;
        if (handle->controller_->queryInterface(Vst::IMidiMapping::iid,
                                                reinterpret_cast<void**>(&handle->midiMapping_)) != kResultOk)
            handle->midiMapping_ = nullptr;
    }
    handle->BuildParameterTable();
    handle->SetupBusesAndEvents();
    handle->CountPrograms();
    if (!handle->timer_.running())
        handle->timer_.Start(50, [handle] { handle->onTimer(); });
    if (handle->controller_)
        handle->editor_ = std::make_unique<VST3Editor>(handle->controller_, [handle](int32_t op, int32_t i, intptr_t v) {
            handle->Notify(op, i, v);
        });
    handle->loaded_ = 1;
    handle->ListPresetFolders();
    if (HasVst3Quirk(Vst3Quirk::EditorWithoutProbe, "", handle->GetFactoryVendor()))
        Vst3EditorProbeState() = 1;
    handle->setDirty(true);

    AEffect& effect = handle->effect_;
    effect.numParams = handle->parameterCount();
    effect.numPrograms = handle->programCount_;
    effect.numInputs = handle->inputChannels_;
    effect.numOutputs = handle->outputChannels_;
    effect.uniqueID = handle->classInfo_.cardinality;
    effect.initialDelay = handle->GetLatencySamples();
    effect.version = 3;
    if (handle->instrument_)
        effect.flags |= effFlagsIsSynth;
    return 1;
}

void VSTHandle::UpdateHasEditor()
{
    if (Vst3EditorProbeState() == -1 && editor_ && controller_)
        editor_->EnsureView();
    if (Vst3EditorProbeState() != -1)
        hasEditor_ = Vst3EditorProbeState() == 1 ? 1 : 0;
    if (hasEditor_)
        effect_.flags |= effFlagsHasEditor;
    else
        effect_.flags &= ~effFlagsHasEditor;
}

tresult PLUGIN_API VSTHandle::getName(Vst::String128 name)
{
    const std::u16string text = Utf8ToUtf16(kHostName);
    std::memset(name, 0, sizeof(Vst::String128));
    std::memcpy(name, text.data(), text.size() * sizeof(char16));
    return kResultOk;
}

tresult PLUGIN_API VSTHandle::createInstance(TUID cid, TUID iid, void** obj)
{
    const FUID classId = FUID::fromTUID(cid);
    const FUID interfaceId = FUID::fromTUID(iid);
    if (classId == Vst::IMessage::iid && interfaceId == Vst::IMessage::iid) {
        *obj = new Vst::HostMessage;
        return kResultTrue;
    }
    if (classId == Vst::IAttributeList::iid && interfaceId == Vst::IAttributeList::iid) {
        *obj = new Vst::HostAttributeList;
        return kResultTrue;
    }
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API VSTHandle::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
    QUERY_INTERFACE(iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
    QUERY_INTERFACE(iid, obj, Vst::IUnitHandler::iid, Vst::IUnitHandler)
    QUERY_INTERFACE(iid, obj, Vst::IComponentHandler2::iid, Vst::IComponentHandler2)
    QUERY_INTERFACE(iid, obj, Vst::IComponentHandler3::iid, Vst::IComponentHandler3)
    QUERY_INTERFACE(iid, obj, Vst::IContextMenuTarget::iid, Vst::IContextMenuTarget)
    return FObject::queryInterface(iid, obj);
}

void VSTHandle::Close()
{
    Suspend();
    timer_.Stop();
    if (component_) {
        for (Vst::BusDirection direction : {Vst::kOutput, Vst::kInput}) {
            const int32 count = component_->getBusCount(Vst::kAudio, direction);
            for (int32 i = 0; i < count; ++i)
                component_->activateBus(Vst::kAudio, direction, i, false);
        }
        const int32 events = component_->getBusCount(Vst::kEvent, Vst::kInput);
        for (int32 i = 0; i < events; ++i)
            component_->activateBus(Vst::kEvent, Vst::kInput, i, false);
    }
    // The routes point into the buffers' pointer lists.
    TakeBuffersBack();
    plannedFrames_ = -1;
    inputRoutes_.clear();
    outputRoutes_.clear();
    buffers_.Unprepare();
    const std::string vendor = GetFactoryVendor();
    presets_.clear();
    hasEventInput_ = hasEventOutput_ = false;
    inputEvents_.Reserve(0);
    outputEvents_.Reserve(0);
    outputBuffer_.reset();
    if (unitInfo_)
        unitInfo_->release();
    if (midiMapping_)
        midiMapping_->release();
    unitInfo_ = nullptr;
    midiMapping_ = nullptr;
    midiTables_.clear();
    channelProgramParams_.clear();
    programCache_.clear();
    editor_.reset();
    if (component_) {
        Vst::IEditController* same = nullptr;
        if (component_->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&same)) == kResultOk && same)
            same->release();
        component_->terminate();
        if (controller_ && same != controller_) {
            controller_->setComponentHandler(nullptr);
            controller_->terminate();
        }
    }
    if (controller_)
        controller_->release();
    if (component_)
        component_->release();
    controller_ = nullptr;
    const bool hadComponent = component_ != nullptr;
    component_ = nullptr;
    processor_ = nullptr;
    if (HasVst3Quirk(Vst3Quirk::DrainMessagesOnClose, "", vendor))
        winui::PumpPendingMessages();
    if (!hadComponent && HasVst3Quirk(Vst3Quirk::WaitWithoutComponent, "", vendor))
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    module_ = nullptr;
}
