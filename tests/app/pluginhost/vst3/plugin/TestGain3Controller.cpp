// Parameters with units, three units, four programs, the controller state.
#include "TestGain3Controller.h"

#include "TestGain3View.h"

#include "pluginterfaces/base/ibstream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

const FUID TestGain3Controller::kId(0x51A70002, 0x11112222, 0x33334444, 0x55556666);

namespace {

struct ControllerState {
    int magic;
    int zoom;
};

} // namespace

FUnknown* TestGain3Controller::Create(void*)
{
    return static_cast<IEditController*>(new TestGain3Controller);
}

tresult PLUGIN_API TestGain3Controller::initialize(FUnknown* context)
{
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk)
        return result;
    addUnit(new Unit(STR16("Main"), kRootUnitId, kNoParentUnitId, testgain3::kProgramListId));
    addUnit(new Unit(STR16("Voice"), testgain3::kUnitVoice, kRootUnitId));
    addUnit(new Unit(STR16("Filter"), testgain3::kUnitFilter, testgain3::kUnitVoice));
    auto* programs = new ProgramList(STR16("Programs"), testgain3::kProgramListId, kRootUnitId);
    for (const char16* name : {STR16("Init"), STR16("Soft"), STR16("Loud"), STR16("Mute")})
        programs->addProgram(name);
    addProgramList(programs);

    parameters.addParameter(STR16("Gain"), STR16("dB"), 0, 0.5, ParameterInfo::kCanAutomate, testgain3::kGain,
                            kRootUnitId, STR16("Gn"));
    parameters.addParameter(STR16("Bypass"), nullptr, 1, 0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                            testgain3::kBypass);
    parameters.addParameter(STR16("Mode"), nullptr, 2, 0, ParameterInfo::kCanAutomate, testgain3::kMode,
                            testgain3::kUnitFilter);
    parameters.addParameter(STR16("Meter"), nullptr, 0, 0, ParameterInfo::kIsReadOnly, testgain3::kMeter);
    parameters.addParameter(STR16("Program"), nullptr, 3, 0,
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsProgramChange, testgain3::kProgram,
                            kRootUnitId);
    parameters.addParameter(STR16("Pan"), nullptr, 0, 0.5, ParameterInfo::kCanAutomate, testgain3::kPan);
    return kResultOk;
}

tresult PLUGIN_API TestGain3Controller::setComponentState(IBStream* state)
{
    testgain3::ComponentState read{};
    int32 got = 0;
    if (!state || state->read(&read, sizeof read, &got) != kResultOk || got != sizeof read ||
        read.magic != testgain3::kStateMagic)
        return kResultFalse;
    setParamNormalized(testgain3::kGain, read.gain);
    setParamNormalized(testgain3::kMode, read.mode / 2.0);
    setParamNormalized(testgain3::kBypass, read.bypass);
    return kResultOk;
}

tresult PLUGIN_API TestGain3Controller::setState(IBStream* state)
{
    ControllerState read{};
    int32 got = 0;
    if (!state || state->read(&read, sizeof read, &got) != kResultOk || got != sizeof read ||
        read.magic != testgain3::kControllerMagic)
        return kResultFalse;
    zoom_ = read.zoom;
    return kResultOk;
}

tresult PLUGIN_API TestGain3Controller::getState(IBStream* state)
{
    const ControllerState write{testgain3::kControllerMagic, zoom_};
    int32 written = 0;
    return state && state->write(const_cast<ControllerState*>(&write), sizeof write, &written) == kResultOk &&
                   written == sizeof write
               ? kResultOk
               : kResultFalse;
}

IPlugView* PLUGIN_API TestGain3Controller::createView(FIDString name)
{
    if (FIDStringsEqual(name, ViewType::kEditor))
        return new TestGain3View(this);
    return nullptr;
}

tresult PLUGIN_API TestGain3Controller::getMidiControllerAssignment(int32 bus, int16, CtrlNumber number, ParamID& id)
{
    if (bus == 0 && number == 10) {
        id = testgain3::kPan;
        return kResultTrue;
    }
    if (bus == 0 && number == kPitchBend) {
        id = testgain3::kMode;
        return kResultTrue;
    }
    return kResultFalse;
}
