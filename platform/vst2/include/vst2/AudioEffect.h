// Base of every plug-in: owns the effect record the host holds and turns the
// record's C entry points into virtual calls on this object.
#pragma once

#include <cstdint>

#include "vst2/AEffEditor.h"
#include "vst2/aeffect.h"
#include "vst2/text.h"

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback host, int32_t numPrograms, int32_t numParams) : host_(host), numPrograms_(numPrograms) {
    cEffect_ = AEffect{};
    cEffect_.magic = kEffectMagic;
    cEffect_.dispatcher = &AudioEffect::DispatchEntry;
    cEffect_.process = &AudioEffect::ProcessEntry;
    cEffect_.setParameter = &AudioEffect::SetParameterEntry;
    cEffect_.getParameter = &AudioEffect::GetParameterEntry;
    cEffect_.processReplacing = &AudioEffect::ProcessReplacingEntry;
    cEffect_.processDoubleReplacing = &AudioEffect::ProcessDoubleReplacingEntry;
    cEffect_.numPrograms = numPrograms;
    cEffect_.numParams = numParams;
    cEffect_.numInputs = 1;
    cEffect_.numOutputs = 2;
    cEffect_.ioRatio = 1.0f;
    cEffect_.object = this;
    cEffect_.uniqueID = vst2::FourCC('N', 'o', 'E', 'f');
    cEffect_.version = 1;
    cEffect_.flags = effFlagsCanReplacing;
  }
  virtual ~AudioEffect() { delete editor_; }

  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  AEffect* getAeffect() { return &cEffect_; }
  audioMasterCallback getHostCallback() const { return host_; }
  AEffEditor* getEditor() { return editor_; }

  // Takes ownership; the editor is deleted with the effect.
  void setEditor(AEffEditor* editor) {
    if (editor_ != editor) delete editor_;
    editor_ = editor;
    if (editor != nullptr)
      cEffect_.flags |= effFlagsHasEditor;
    else
      cEffect_.flags &= ~effFlagsHasEditor;
  }

  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}

  virtual void setParameter(int32_t, float) {}
  virtual float getParameter(int32_t) { return 0.0f; }
  virtual void setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    if (host_ != nullptr) host_(&cEffect_, audioMasterAutomate, index, 0, nullptr, value);
  }

  virtual void setProgram(int32_t program) { curProgram_ = program; }
  virtual int32_t getProgram() { return curProgram_; }
  virtual void setProgramName(char*) {}
  virtual void getProgramName(char* name) { vst2::CopyText(name, "", kVstMaxProgNameLen); }
  virtual void getParameterLabel(int32_t, char* label) { vst2::CopyText(label, "", kVstMaxParamStrLen); }
  virtual void getParameterDisplay(int32_t, char* text) { vst2::CopyText(text, "", kVstMaxParamStrLen); }
  virtual void getParameterName(int32_t, char* text) { vst2::CopyText(text, "", kVstMaxParamStrLen); }

  // isPreset: nonzero for the current program, zero for the whole bank.
  virtual int32_t getChunk(void** data, bool /*isPreset*/ = false) {
    if (data != nullptr) *data = nullptr;
    return 0;
  }
  virtual int32_t setChunk(void*, int32_t, bool /*isPreset*/ = false) { return 0; }

  virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
  virtual void setBlockSize(int32_t blockSize) { blockSize_ = blockSize; }
  float getSampleRate() const { return sampleRate_; }
  int32_t getBlockSize() const { return blockSize_; }

  virtual void process(float**, float**, int32_t) {}
  virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) = 0;
  virtual void processDoubleReplacing(double**, double**, int32_t) {}

  void setUniqueID(int32_t id) { cEffect_.uniqueID = id; }
  void setNumInputs(int32_t n) { cEffect_.numInputs = n; }
  void setNumOutputs(int32_t n) { cEffect_.numOutputs = n; }
  void setInitialDelay(int32_t delay) { cEffect_.initialDelay = delay; }
  void canProcessReplacing(bool state = true) { SetFlag(effFlagsCanReplacing, state); }
  void canDoubleReplacing(bool state = true) { SetFlag(effFlagsCanDoubleReplacing, state); }
  void programsAreChunks(bool state = true) { SetFlag(effFlagsProgramChunks, state); }
  void canMono(bool state = true) { SetFlag(effFlagsCanMono, state); }
  void isSynth(bool state = true) { SetFlag(effFlagsIsSynth, state); }
  void setVersion(int32_t version) { cEffect_.version = version; }

  // The host's VST version, 1 for hosts that predate the question, 0 without a host.
  int32_t getMasterVersion() {
    if (host_ == nullptr) return 0;
    const intptr_t version = host_(&cEffect_, audioMasterVersion, 0, 0, nullptr, 0.0f);
    return version == 0 ? 1 : static_cast<int32_t>(version);
  }

 protected:
  void SetFlag(int32_t flag, bool state) {
    if (state)
      cEffect_.flags |= flag;
    else
      cEffect_.flags &= ~flag;
  }

  audioMasterCallback host_ = nullptr;
  AEffEditor* editor_ = nullptr;
  float sampleRate_ = 44100.0f;
  int32_t blockSize_ = 1024;
  int32_t numPrograms_ = 0;
  int32_t curProgram_ = 0;
  AEffect cEffect_{};

 private:
  static AudioEffect* Self(AEffect* e) { return static_cast<AudioEffect*>(e->object); }
  static intptr_t DispatchEntry(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    AudioEffect* self = Self(e);
    if (opcode == effClose) {
      self->dispatcher(opcode, index, value, ptr, opt);
      delete self;
      return 1;
    }
    return self->dispatcher(opcode, index, value, ptr, opt);
  }
  static void ProcessEntry(AEffect* e, float** in, float** out, int32_t n) { Self(e)->process(in, out, n); }
  static void ProcessReplacingEntry(AEffect* e, float** in, float** out, int32_t n) {
    Self(e)->processReplacing(in, out, n);
  }
  static void ProcessDoubleReplacingEntry(AEffect* e, double** in, double** out, int32_t n) {
    Self(e)->processDoubleReplacing(in, out, n);
  }
  static void SetParameterEntry(AEffect* e, int32_t index, float value) { Self(e)->setParameter(index, value); }
  static float GetParameterEntry(AEffect* e, int32_t index) { return Self(e)->getParameter(index); }
};

inline intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
      if (value >= 0 && value < numPrograms_) setProgram(static_cast<int32_t>(value));
      return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName: setProgramName(static_cast<char*>(ptr)); return 0;
    case effGetProgramName: getProgramName(static_cast<char*>(ptr)); return 0;
    case effGetParamLabel: getParameterLabel(index, static_cast<char*>(ptr)); return 0;
    case effGetParamDisplay: getParameterDisplay(index, static_cast<char*>(ptr)); return 0;
    case effGetParamName: getParameterName(index, static_cast<char*>(ptr)); return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(static_cast<int32_t>(value)); return 0;
    case effMainsChanged:
      if (value == 0)
        suspend();
      else
        resume();
      return 0;
    case effEditGetRect:
      return editor_ != nullptr && editor_->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen: return editor_ != nullptr && editor_->open(ptr) ? 1 : 0;
    case effEditClose:
      if (editor_ != nullptr) editor_->close();
      return 0;
    case effEditIdle:
      if (editor_ != nullptr) editor_->idle();
      return 0;
    case effIdentify: return vst2::FourCC('N', 'v', 'E', 'f');
    case effGetChunk: return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk: return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default: return 0;
  }
}
