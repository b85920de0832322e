// What the tests know of the SDK test plug-in: its classes, parameters,
// units and what its states hold.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace testgain3 {

constexpr char kClassName[] = "QA Gain3";
constexpr char kVendor[] = "QA Test Makers";
constexpr int kLatency = 64;

// Parameter ids.
enum : unsigned {
    kGain = 0,     // output = input x 2 x normalized value, "dB" as its units
    kBypass = 1,   // the bypass switch
    kMode = 2,     // three steps, in unit Filter (parent Voice, parent the root Main)
    kMeter = 3,    // read only, not automatable
    kProgram = 4,  // program change in the root unit, three steps: four programs
    kPan = 5,      // automatable, mapped to MIDI controller 10
};
enum : int { kUnitVoice = 1, kUnitFilter = 2 };
constexpr int kProgramListId = 7;
constexpr int kStateMagic = 0x33544151;     // "QAT3", component state
constexpr int kControllerMagic = 0x33434151; // "QAC3", controller state

// The component state: magic, gain, mode, notes received, last pitch, last
// velocity x 1000, SysEx bytes received, bypass (int32 each but gain double).
struct ComponentState {
    int magic;
    double gain;
    int mode;
    int notes;
    int lastPitch;
    int lastVelocityMilli;
    int sysexBytes;
    int bypass;
};

} // namespace testgain3
