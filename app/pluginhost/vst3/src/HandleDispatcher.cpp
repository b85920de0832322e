// The handle's VST 2 face: the opcode table, the host's parameter table over
// the controller's parameters, texts and properties, programs built on
// program-change parameters, bypass, can-do answers and output pins.
#include "vst3host/VSTHandle.h"

#include "Vst3Text.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace Steinberg;

namespace {

constexpr size_t kTextLimit = 64;

struct EditKey {
    int32_t character;
    uint8_t virtualKey;
    uint8_t modifiers;
};

} // namespace

intptr_t VSTHandle::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effSetProgram:
        if (value < programCount_)
            SetProgram(static_cast<int32_t>(value), 0);
        return 0;
    case effGetProgram:
        return GetProgram();
    case effGetProgramName:
        if (ptr)
            *static_cast<char*>(ptr) = 0;
        return 0;
    case effGetParamLabel:
        GetParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        GetParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        GetParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate:
        SetSampleRate(opt);
        return 0;
    case effSetBlockSize:
        SetBlockSize(static_cast<int32_t>(value));
        return 0;
    case effMainsChanged:
        if (value)
            Resume();
        else
            Suspend();
        return 0;
    case effEditGetRect:
        if (editor_ && ptr)
            return editor_->GetRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        return 0;
    case effEditOpen:
        if (editor_ && editor_->Open(ptr))
            return 1;
        hasEditor_ = 0;
        effect_.flags &= ~effFlagsHasEditor;
        return 0;
    case effEditClose:
        if (editor_)
            editor_->Close();
        return 0;
    case effGetChunk:
        return ptr ? GetChunk(static_cast<void**>(ptr)) : 0;
    case effSetChunk:
        return SetChunk(ptr, static_cast<int32_t>(value));
    case effProcessEvents:
        return ProcessEvents(static_cast<const VstEvents*>(ptr));
    case effCanBeAutomated:
        return CanBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
        return GetProgramNameIndexed(index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return GetOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effSetBypass:
        return SetBypass(value != 0, 0) ? 1 : 0;
    case effCanDo:
        return CanDo(static_cast<const char*>(ptr));
    case effGetParameterProperties:
        return GetParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effEditKeyDown:
    case effEditKeyUp:
        if (!editor_)
            return 0;
        return (opcode == effEditKeyDown ? editor_->KeyDown(index, static_cast<uint8_t>(value), static_cast<uint8_t>(opt))
                                         : editor_->KeyUp(index, static_cast<uint8_t>(value), static_cast<uint8_t>(opt)))
                   ? 1
                   : 0;
    case effStartProcess:
        return StartProcessing();
    case effStopProcess:
        return StopProcessing();
    default:
        return 0;
    }
}

void VSTHandle::BuildParameterTable()
{
    params_.clear();
    idToIndex_.clear();
    programParamInfo_.clear();
    bypassId_ = -1;
    programId_ = -1;
    int64_t firstProgramParam = -1;
    const int32 count = controller_ ? controller_->getParameterCount() : 0;
    for (int32 i = 0; i < count; ++i) {
        Vst::ParameterInfo info{};
        if (controller_->getParameterInfo(i, info) != kResultOk)
            continue;
        if (info.flags & Vst::ParameterInfo::kIsBypass) {
            if (bypassId_ == -1)
                bypassId_ = info.id;
        } else if (info.flags & Vst::ParameterInfo::kIsProgramChange) {
            idToIndex_[info.id] = static_cast<int32_t>(params_.size());
            params_.push_back({info.id, i});
            programParamInfo_[info.id] = info;
            programSteps_ = info.stepCount;
            if (firstProgramParam == -1)
                firstProgramParam = info.id;
            if (info.unitId == Vst::kRootUnitId && programId_ == -1)
                programId_ = info.id;
        } else if (info.flags & Vst::ParameterInfo::kCanAutomate) {
            idToIndex_[info.id] = static_cast<int32_t>(params_.size());
            params_.push_back({info.id, i});
        }
    }
    if (programId_ == -1)
        programId_ = firstProgramParam;
    toProcessor_.SetMaxParameters(count);
    fromProcessor_.SetMaxParameters(count);
    toController_.SetMaxParameters(count);
    inputChanges_.SetMaxParameters(count);
    outputChanges_.SetMaxParameters(count);

    const int32_t buses = EventInputBusCount();
    channelProgramParams_.assign(static_cast<size_t>(buses), std::vector<int64_t>(16, -1));
    std::lock_guard<std::mutex> hold(programLock_);
    programCache_.assign(static_cast<size_t>(std::max(buses, 1)) * 16, 0);
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < 16; ++c) {
            Vst::UnitID unit = -1;
            Vst::ProgramListID list = -1;
            if (!GetProgramListForChannel(b, c, &unit, &list))
                continue;
            for (const auto& [id, info] : programParamInfo_)
                if (info.unitId == unit) {
                    channelProgramParams_[static_cast<size_t>(b)][static_cast<size_t>(c)] = id;
                    break;
                }
        }
}

int32_t VSTHandle::EventInputBusCount() const
{
    return component_ ? std::max(component_->getBusCount(Vst::kEvent, Vst::kInput), 0) : 0;
}

bool VSTHandle::GetProgramListForChannel(int32_t bus, int32_t channel, Vst::UnitID* unit, Vst::ProgramListID* list)
{
    *unit = -1;
    *list = -1;
    if (!unitInfo_ || unitInfo_->getUnitByBus(Vst::kEvent, Vst::kInput, bus, channel, *unit) != kResultOk)
        return false;
    for (int32 u = 0; u < unitInfo_->getUnitCount(); ++u) {
        Vst::UnitInfo info{};
        if (unitInfo_->getUnitInfo(u, info) == kResultOk && info.id == *unit) {
            *list = info.programListId;
            break;
        }
    }
    return *list != -1;
}

void VSTHandle::GetUnitPath(Vst::UnitID unit, std::u16string* path)
{
    if (!unitInfo_ || unitInfo_->getUnitCount() < 1)
        return;
    // A parent chain that loops back on itself ends at the first repeat.
    for (int depth = 0; depth < 64; ++depth) {
        bool found = false;
        for (int32 u = 0; u < unitInfo_->getUnitCount(); ++u) {
            Vst::UnitInfo info{};
            if (unitInfo_->getUnitInfo(u, info) != kResultOk || info.id != unit)
                continue;
            *path = std::u16string(reinterpret_cast<const char16_t*>(info.name)) + u"\\" + *path;
            found = true;
            unit = info.parentUnitId;
            break;
        }
        if (!found || unit == Vst::kRootUnitId)
            return;
    }
}

void VSTHandle::GetParameterName(int32_t index, char* text)
{
    if (!text)
        return;
    *text = 0;
    if (!controller_ || index < 0 || index >= parameterCount())
        return;
    Vst::ParameterInfo info{};
    if (controller_->getParameterInfo(params_[static_cast<size_t>(index)].controllerIndex, info) != kResultOk)
        return;
    if (!unitInfo_) {
        CopyUtf16(text, info.title, kTextLimit);
        return;
    }
    std::u16string path;
    GetUnitPath(info.unitId, &path);
    if (path.size() > kTextLimit)
        path.resize(kTextLimit);
    if (!path.empty() && path.back() == u'\\')
        path.pop_back();
    path += u"\\";
    path += reinterpret_cast<const char16_t*>(info.title);
    CopyUtf16(text, reinterpret_cast<const char16*>(path.c_str()), kTextLimit);
}

void VSTHandle::GetParameterLabel(int32_t index, char* text)
{
    if (!text)
        return;
    *text = 0;
    Vst::ParameterInfo info{};
    if (controller_ && index >= 0 && index < parameterCount() &&
        controller_->getParameterInfo(params_[static_cast<size_t>(index)].controllerIndex, info) == kResultOk)
        CopyUtf16(text, info.units, kTextLimit);
}

void VSTHandle::GetParameterDisplay(int32_t index, char* text)
{
    if (!text)
        return;
    *text = 0;
    if (!controller_ || index < 0 || index >= parameterCount())
        return;
    const Vst::ParamID id = params_[static_cast<size_t>(index)].id;
    Vst::ParamValue value = 0;
    if (!toController_.Peek(id, &value))
        value = controller_->getParamNormalized(id);
    Vst::String128 display{};
    if (controller_->getParamStringByValue(id, value, display) == kResultOk)
        CopyUtf16(text, display, kTextLimit);
}

bool VSTHandle::GetParameterProperties(int32_t index, VstParameterProperties* properties)
{
    if (!properties || !controller_ || index < 0 || index >= parameterCount())
        return false;
    properties->label[0] = 0;
    properties->shortLabel[0] = 0;
    Vst::ParameterInfo info{};
    const Vst3ParamEntry& row = params_[static_cast<size_t>(index)];
    if (controller_->getParameterInfo(row.controllerIndex, info) != kResultOk)
        return false;
    CopyUtf16(properties->label, info.title, sizeof(properties->label) - 1);
    CopyUtf16(properties->shortLabel, info.shortTitle, sizeof(properties->shortLabel) - 1);
    properties->minInteger = static_cast<int32_t>(controller_->normalizedParamToPlain(row.id, 0.0));
    properties->maxInteger = static_cast<int32_t>(controller_->normalizedParamToPlain(row.id, 1.0));
    int32_t flags = kVstParameterUsesIntegerMinMax;
    if (info.stepCount == 0) {
        flags |= kVstParameterCanRamp;
    } else if (info.stepCount == 1) {
        flags |= kVstParameterIsSwitch;
        properties->stepInteger = 1;
    } else {
        flags |= kVstParameterUsesIntStep;
    }
    properties->flags |= flags;
    return true;
}

bool VSTHandle::CanBeAutomated(int32_t index)
{
    Vst::ParameterInfo info{};
    return controller_ && index >= 0 && index < parameterCount() &&
           controller_->getParameterInfo(params_[static_cast<size_t>(index)].controllerIndex, info) == kResultOk &&
           (info.flags & Vst::ParameterInfo::kCanAutomate) != 0;
}

float VSTHandle::GetParameter(int32_t index)
{
    if (!controller_ || index < 0 || index >= parameterCount())
        return 0.0f;
    return static_cast<float>(controller_->getParamNormalized(params_[static_cast<size_t>(index)].id));
}

void VSTHandle::QueueParameterChange(Vst::ParamID id, double value, int32_t offset)
{
    toController_.Add(id, value, offset);
    toProcessor_.Add(id, value, offset);
}

void VSTHandle::SetParameter(int32_t index, float value, int32_t)
{
    if (!controller_ || index < 0 || index >= parameterCount())
        return;
    const Vst::ParamID id = params_[static_cast<size_t>(index)].id;
    const auto program = [this, value] { return std::min(programSteps_, static_cast<int32_t>((programSteps_ + 1) * value)); };
    bool matched = false;
    const int32_t buses = std::min(EventInputBusCount(), static_cast<int32_t>(channelProgramParams_.size()));
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < 16; ++c)
            if (channelProgramParams_[static_cast<size_t>(b)][static_cast<size_t>(c)] == static_cast<int64_t>(id)) {
                std::lock_guard<std::mutex> hold(programLock_);
                programCache_[static_cast<size_t>(b * 16 + c)] = program();
                matched = true;
            }
    if (!matched && static_cast<int64_t>(id) == programId_) {
        std::lock_guard<std::mutex> hold(programLock_);
        if (!programCache_.empty())
            programCache_[0] = program();
    }
    QueueParameterChange(id, value, 0);
}

tresult PLUGIN_API VSTHandle::performEdit(Vst::ParamID id, Vst::ParamValue value)
{
    toProcessor_.Add(id, value, 0);
    const auto found = idToIndex_.find(id);
    if (found != idToIndex_.end() && CanBeAutomated(found->second))
        Notify(audioMasterAutomate, found->second, 0, nullptr, static_cast<float>(value));
    return kResultOk;
}

tresult PLUGIN_API VSTHandle::endEdit(Vst::ParamID)
{
    Notify(audioMasterUpdateDisplay, 0);
    Notify(audioMasterEndEdit);
    return kResultOk;
}

void VSTHandle::SetProgram(int32_t program, int32_t offset)
{
    if (programId_ == -1 || !controller_ || programSteps_ <= 0 || program > programSteps_)
        return;
    QueueParameterChange(static_cast<Vst::ParamID>(programId_), static_cast<double>(program) / programSteps_, offset);
    {
        std::lock_guard<std::mutex> hold(programLock_);
        if (!programCache_.empty())
            programCache_[0] = program;
    }
    programChanged_.store(1);
}

int32_t VSTHandle::GetProgram()
{
    std::lock_guard<std::mutex> hold(programLock_);
    return programCache_.empty() ? 0 : programCache_[0];
}

bool VSTHandle::GetProgramNameIndexed(int32_t index, char* text)
{
    if (!text)
        return false;
    *text = 0;
    Vst::ProgramListInfo list{};
    Vst::String128 name{};
    if (!unitInfo_ || unitInfo_->getProgramListInfo(0, list) != kResultOk ||
        unitInfo_->getProgramName(list.id, index, name) != kResultOk)
        return false;
    CopyUtf16(text, name, kTextLimit);
    return true;
}

int32_t VSTHandle::GetGlobalProgram()
{
    if (programId_ == -1 || !controller_)
        return 0;
    const auto id = static_cast<Vst::ParamID>(programId_);
    return std::min(programSteps_, static_cast<int32_t>((programSteps_ + 1) * controller_->getParamNormalized(id)));
}

int32_t VSTHandle::GetChannelProgram(int32_t bus, int32_t channel)
{
    if (bus < EventInputBusCount() && controller_ && bus < static_cast<int32_t>(channelProgramParams_.size())) {
        const int64_t id = channelProgramParams_[static_cast<size_t>(bus)][static_cast<size_t>(channel)];
        if (id != -1) {
            const auto param = static_cast<Vst::ParamID>(id);
            return static_cast<int32_t>(controller_->normalizedParamToPlain(param, controller_->getParamNormalized(param)));
        }
    }
    return GetGlobalProgram();
}

tresult PLUGIN_API VSTHandle::setDirty(TBool)
{
    if (loaded_ == 0)
        return kResultOk;
    const int32_t buses = EventInputBusCount();
    {
        std::lock_guard<std::mutex> hold(programLock_);
        const int32_t rows = std::min(std::max(buses, 1), static_cast<int32_t>(programCache_.size() / 16));
        for (int32_t b = 0; b < rows; ++b)
            for (int32_t c = 0; c < 16; ++c)
                programCache_[static_cast<size_t>(b * 16 + c)] = GetChannelProgram(buses > 0 ? b : 0, c);
    }
    Notify(audioMasterUpdateDisplay, 0);
    return kResultOk;
}

tresult PLUGIN_API VSTHandle::notifyProgramListChange(Vst::ProgramListID, int32)
{
    Vst::ProgramListInfo list{};
    if (programCount_ == 0 && unitInfo_ && unitInfo_->getProgramListInfo(0, list) == kResultOk) {
        programCount_ = list.programCount;
        effect_.numPrograms = programCount_;
    }
    Notify(audioMasterUpdateDisplay, 1);
    setDirty(true);
    return kResultOk;
}

bool VSTHandle::SetBypass(bool on, int32_t offset)
{
    if (bypassId_ == -1)
        return false;
    QueueParameterChange(static_cast<Vst::ParamID>(bypassId_), on ? 1.0 : 0.0, offset);
    return true;
}

intptr_t VSTHandle::CanDo(const char* text)
{
    if (!text)
        return 0;
    const auto is = [text](const char* name) { return strcasecmp(text, name) == 0; };
    const auto has = [this](Vst::BusDirection direction) {
        return component_ && component_->getBusCount(Vst::kEvent, direction) > 0;
    };
    if (is("sendVstEvents") || is("receiveVstEvents") || is("offline"))
        return -1;
    if (is("sendVstMidiEvent"))
        return has(Vst::kOutput) ? 1 : -1;
    if (is("receiveVstMidiEvent"))
        return has(Vst::kInput) ? 1 : -1;
    if (is("receiveVstTimeInfo"))
        return 1;
    if (is("midiProgramNames")) {
        Vst::UnitID unit = -1;
        return unitInfo_ && unitInfo_->getUnitByBus(Vst::kEvent, Vst::kInput, 0, 0, unit) == kResultOk && unit >= 0 ? 1
                                                                                                                   : -1;
    }
    if (is("bypass"))
        return bypassId_ != -1 ? 1 : -1;
    return 0;
}

bool VSTHandle::GetOutputProperties(int32_t pin, VstPinProperties* properties)
{
    if (!properties || pin < 0 || pin >= static_cast<int32_t>(outputPins_.size()) || !component_)
        return false;
    const auto [bus, channel] = outputPins_[static_cast<size_t>(pin)];
    Vst::BusInfo info{};
    if (component_->getBusInfo(Vst::kAudio, Vst::kOutput, bus, info) != kResultOk || bus >= 64 ||
        (mainOutputMask_ & (uint64_t{1} << bus)) == 0)
        return false;
    CopyUtf16(properties->label, info.name, sizeof(properties->label) - 1);
    properties->flags = kVstPinIsActive;
    const bool lastOfOdd = (info.channelCount % 2) == 1 && channel == info.channelCount - 1;
    if (info.channelCount == 2 || (info.channelCount > 2 && !lastOfOdd))
        properties->flags |= kVstPinIsStereo;
    return true;
}

void VSTHandle::ResizeEditor(int32_t width, int32_t height)
{
    if (editor_)
        editor_->Resize(width, height);
}

bool VSTHandle::CanResizeEditor()
{
    return editor_ && editor_->CanResize();
}
