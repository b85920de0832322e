// The extended plug-in base: the 2.x opcodes and the host calls around them.
#pragma once

#include <cstring>

#include "vst2/AudioEffect.h"

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback host, int32_t numPrograms, int32_t numParams)
      : AudioEffect(host, numPrograms, numParams) {}

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  void resume() override {
    if ((cEffect_.flags & effFlagsIsSynth) != 0 || canDo(const_cast<char*>("receiveVstMidiEvent")) == 1)
      wantEvents();
  }

  virtual bool canParameterBeAutomated(int32_t) { return true; }
  virtual bool string2parameter(int32_t, char*) { return false; }
  virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
  virtual bool copyProgram(int32_t) { return false; }
  virtual bool getInputProperties(int32_t, VstPinProperties*) { return false; }
  virtual bool getOutputProperties(int32_t, VstPinProperties*) { return false; }
  virtual VstPlugCategory getPlugCategory() {
    return (cEffect_.flags & effFlagsIsSynth) != 0 ? kPlugCategSynth : kPlugCategUnknown;
  }
  virtual bool setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }
  virtual bool getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out) {
    if (in != nullptr) *in = nullptr;
    if (out != nullptr) *out = nullptr;
    return false;
  }
  virtual bool setBypass(bool) { return false; }
  virtual bool getEffectName(char*) { return false; }
  virtual bool getVendorString(char*) { return false; }
  virtual bool getProductString(char*) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual intptr_t vendorSpecific(int32_t, intptr_t, void*, float) { return 0; }
  virtual int32_t canDo(char*) { return 0; }
  virtual int32_t getGetTailSize() { return 0; }
  virtual bool getParameterProperties(int32_t, VstParameterProperties*) { return false; }
  virtual int32_t getVstVersion() { return kVstVersion; }
  virtual int32_t processEvents(VstEvents*) { return 0; }
  virtual int32_t startProcess() { return 0; }
  virtual int32_t stopProcess() { return 0; }
  virtual bool setProcessPrecision(int32_t) { return false; }
  virtual int32_t beginSetProgram() { return 0; }
  virtual int32_t endSetProgram() { return 0; }

  // Host calls.
  bool beginEdit(int32_t index) { return HostCall(audioMasterBeginEdit, index) != 0; }
  bool endEdit(int32_t index) { return HostCall(audioMasterEndEdit, index) != 0; }
  bool updateDisplay() { return HostCall(audioMasterUpdateDisplay) != 0; }
  bool ioChanged() { return HostCall(audioMasterIOChanged) != 0; }
  void wantEvents(int32_t filter = 1) { HostCall(audioMasterWantMidi, 0, filter); }
  // The plug-in's folder as the host reports it; null when it does not.
  const char* getDirectory() { return reinterpret_cast<const char*>(HostCall(audioMasterGetDirectory)); }
  VstTimeInfo* getTimeInfo(int32_t filter) {
    return reinterpret_cast<VstTimeInfo*>(HostCall(audioMasterGetTime, 0, filter));
  }
  int32_t canHostDo(char* text) {
    return host_ != nullptr ? static_cast<int32_t>(host_(&cEffect_, audioMasterCanDo, 0, 0, text, 0.0f)) : 0;
  }

 protected:
  intptr_t HostCall(int32_t opcode, int32_t index = 0, intptr_t value = 0) {
    return host_ != nullptr ? host_(&cEffect_, opcode, index, value, nullptr, 0.0f) : 0;
  }
};

inline intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter: return string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProgramNameIndexed:
      return getProgramNameIndexed(static_cast<int32_t>(value), index, static_cast<char*>(ptr)) ? 1 : 0;
    case effCopyProgram: return copyProgram(index) ? 1 : 0;
    case effGetInputProperties: return getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties: return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory: return getPlugCategory();
    case effSetSpeakerArrangement:
      return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                   static_cast<VstSpeakerArrangement*>(ptr))
                 ? 1
                 : 0;
    case effGetSpeakerArrangement:
      return getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                   static_cast<VstSpeakerArrangement**>(ptr))
                 ? 1
                 : 0;
    case effSetBlockSizeAndSampleRate:
      setBlockSize(static_cast<int32_t>(value));
      setSampleRate(opt);
      return 0;
    case effSetBypass: return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName: return getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString: return getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString: return getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion: return getVendorVersion();
    case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
    case effCanDo: return canDo(static_cast<char*>(ptr));
    case effGetTailSize: return getGetTailSize();
    case effGetParameterProperties:
      return getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetVstVersion: return getVstVersion();
    case effProcessEvents: return processEvents(static_cast<VstEvents*>(ptr));
    case effStartProcess: return startProcess();
    case effStopProcess: return stopProcess();
    case effSetProcessPrecision: return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
    case effBeginSetProgram: return beginSetProgram();
    case effEndSetProgram: return endSetProgram();
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}
