// The shape every effect plug-in shares: parameters as normalised values in
// program records, three bank images (working, saved, factory), chunks, the
// default bank file, the effect lock and the float/double process frames.
// A plug-in supplies its identity, its DSP and its editor hooks.
#pragma once

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "framework/ParamRange.h"
#include "framework/PresetFolder.h"
#include "framework/dsp/SafeInput.h"
#include "vst2/AudioEffectX.h"
#include "win32/mmreg.h"

namespace framework {

constexpr int32_t kProgramNameFieldSize = 28;
constexpr int32_t kStringSaveFailed = 20001;

struct EffectIdentity {
  const char* bankFileName;  // e.g. "MultiDynDef.fxb"
  const char* effectName;
  int32_t uniqueId;
  int32_t vendorVersion;      // 0 keeps the interface's default
  int32_t bankPluginVersion;  // the bank file's plug-in version field
  int32_t numPrograms;
  int32_t numParams;
  int32_t recordFloats;  // values per program record, before its name field
  ParamTable ranges;
  const float* defaults;  // normalised default of each parameter index
  const char* const* names;
  const char* const* labels;
  bool searchLegacyFolder;  // older plug-ins also look in "Brannox/QVT10/EFX/"
};

class EffectShell : public AudioEffectX {
 public:
  EffectShell(audioMasterCallback host, const EffectIdentity& identity);

  // Steps of construction that call into the plug-in; run by CreateEffect.
  void FinishConstruction();

  void open() override;
  void suspend() override;
  void resume() override;
  void setSampleRate(float sampleRate) override;
  void setBlockSize(int32_t blockSize) override;
  void processReplacing(float** inputs, float** outputs, int32_t frames) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgram(int32_t program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(int32_t index, char* label) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  int32_t getChunk(void** data, bool isPreset) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
  int32_t startProcess() override;
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  int32_t getVendorVersion() override;
  int32_t canDo(char* text) override;

  // Operations the editor window calls. A plug-in whose editor changes more
  // than the one parameter (and tells the host of each) takes over the first.
  virtual void SetParameterFromControl(int32_t index, float value);
  void SetParameterFromText(int32_t index, double real);
  // The same within an edit the caller began and ends (a drag's moves).
  void SetParameterFromTextWithinEdit(int32_t index, double real);
  void RestoreFactoryProgram();
  // Every program of the working bank from the factory bank.
  void RestoreFactoryBank();
  void RevertProgram();
  void CopyProgram(int32_t program);
  int32_t SaveProgramToBank(int32_t slot, const char* name);  // 1 saved, 0 failed

  int32_t RecordBytes() const { return identity_.recordFloats * 4 + kProgramNameFieldSize; }
  int32_t BankBytes() const { return RecordBytes() * identity_.numPrograms; }
  const std::vector<uint8_t>& WorkingBank() const { return working_; }
  const std::vector<uint8_t>& SavedBank() const { return saved_; }
  const std::vector<uint8_t>& FactoryBank() const { return factory_; }
  uint16_t ProcessCounter() const { return processCounter_; }
  const WAVEFORMATEX& Format() const { return format_; }
  const EffectIdentity& Identity() const { return identity_; }
  std::recursive_mutex& EffectLock() { return lock_; }

 protected:
  // Where parameter index sits in the program record.
  virtual int32_t RecordSlot(int32_t index) const { return index; }
  // The DSP work of a parameter change; the live value is already stored.
  virtual void ApplyParameter(int32_t index, float value) = 0;
  // Processes one block under the effect lock.
  virtual void ProcessBlock(float** inputs, float** outputs, int32_t frames) = 0;
  virtual void ResetDsp() {}
  virtual void ResetMeters() {}
  virtual void OnSampleRate(double) {}
  virtual void OnBlockSize(int32_t) {}
  // Editor window hooks, empty without an editor.
  virtual void NotifyEditorParameter(int32_t, float) {}
  virtual void RefreshEditorPower() {}
  virtual void InvalidateModifiedIndicator() {}
  virtual void ShowMessage(int32_t) {}

  float Live(int32_t index) const { return index >= 0 && index < identity_.numParams ? live_[index] : 0.0f; }
  double Real(int32_t index) const { return identity_.ranges.ParamToReal(index, Live(index)); }

 private:
  void InitDefaultBank(std::vector<uint8_t>* bank) const;
  void StoreParameter(int32_t index, float value);
  uint8_t* Record(std::vector<uint8_t>& bank, int32_t program);
  char* NameField(std::vector<uint8_t>& bank, int32_t program) {
    return reinterpret_cast<char*>(Record(bank, program) + identity_.recordFloats * 4);
  }
  void StoreCurrentIndexInBank();
  bool HostFolderPath(char* out);
  bool FindDefaultBank(char* path);
  void LoadFactoryBank();

  EffectIdentity identity_;
  std::vector<uint8_t> working_;
  std::vector<uint8_t> saved_;
  std::vector<uint8_t> factory_;
  std::vector<float> live_;
  std::recursive_mutex lock_;
  char pluginFolder_[kFolderTextSize] = {};
  uint16_t processCounter_ = 0xFFFF;
  WAVEFORMATEX format_{};
  // The float frames the double call converts through: sized with the block
  // size, so the call allocates only for a block longer than announced.
  std::vector<float> doubleFrames_[4];
  SafeInput<float> safeInput_;
};

// The entry point's work: refuses a host that answers 0 to the version query.
template <class Effect>
AEffect* CreateEffect(audioMasterCallback host) {
  if (host == nullptr || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  auto* effect = new (std::nothrow) Effect(host);
  if (effect == nullptr) return nullptr;
  effect->FinishConstruction();
  return effect->getAeffect();
}

}  // namespace framework

// Exports a module's entry under both names.
#define QA_VST_ENTRY(EffectClass)                                                                       \
  extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) { \
    return framework::CreateEffect<EffectClass>(host);                                                  \
  }                                                                                                     \
  extern "C" __attribute__((visibility("default"))) AEffect* main_plugin(audioMasterCallback host)      \
      __asm__("main");                                                                                  \
  extern "C" AEffect* main_plugin(audioMasterCallback host) { return VSTPluginMain(host); }
