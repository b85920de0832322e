// The algorithmic reverb effect with two engines: 29 host parameters and two
// editor-only gain records, 32 programs of 144 bytes in three banks (live,
// loaded, factory), input gain, the selected engine, a five-band equaliser on
// the wet signal, a wet/dry share and output gain.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "framework/CParamValue.h"
#include "framework/EditGesture.h"
#include "framework/PresetFolder.h"
#include "framework/dsp/Biquad.h"
#include "reverbb/ReverbEngines.h"
#include "vst2/AudioEffectX.h"

namespace reverbb {

constexpr int32_t kNumParams = 29;
constexpr int32_t kNumPrograms = 32;
constexpr int32_t kRecordBytes = 144;
constexpr int32_t kBankBytes = kRecordBytes * kNumPrograms;
constexpr int32_t kNameOffset = 116;
constexpr int32_t kCurrentProgramOffset = 140;
constexpr char kBankFileName[] = "ReverbBDef.fxb";

enum Param : int32_t {
  kOnOff = 0,
  kOutputLevel,
  kInputLevel,
  kRevType,
  kSize,
  kTime,
  kDensity,
  kBalance,
  kPreDelay,
  kDamp,
  kHpfOn,
  kLpfOn = 14,
  kHpfFreq = 15,
  kLpfFreq = 19,
  kEq2Gain = 20,
  kEq2Q = 23,
  kEq2Type = 26,
};
constexpr int32_t kOutputGainId = 1000;
constexpr int32_t kInputGainId = 1001;

struct ValueList {
  int32_t count = 0;
  const char* const* texts = nullptr;
};

class AReverbB : public AudioEffectX {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'R', 'v', '2');

  // threadedEngines: the second engine's halves run at once, one on its worker;
  // otherwise on the caller's thread, with the same output.
  explicit AReverbB(audioMasterCallback host, bool threadedEngines = true);
  ~AReverbB() override;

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
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override { return 1000; }
  int32_t canDo(char* text) override;
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

  // Operations for an editor.
  void SetParameterFromEditor(int32_t id, float value);
  // A press in the editor: its changes are one edit per parameter until released.
  void OpenEditorGesture() { gesture_.Open(); }
  void CloseEditorGesture() { gesture_.Close(*this); }
  void FormatParamText(const framework::CParamValue* record, char* text) const;
  void RevertProgram();
  void RestoreFactoryProgram();
  void RestoreFactoryBank();
  void CopyProgramToCurrent(int32_t program);
  void SaveProgramAs(int32_t program, const char* name);
  void GetPeakLevels(float out[4]);
  // Whether the current program's 29 values differ from the loaded bank's.
  bool IsProgramModified() const;
  // Gain in dB of band 0..4's display table at response point 0..1023.
  double GetEqResponse(int32_t band, int32_t point) const;

  const framework::CParamValue& Record(int32_t id) const;
  // The record an editor control follows.
  framework::CParamValue* EditorRecord(int32_t id) { return &Rec(id); }
  int32_t SampleRate() const { return rate_; }
  const ValueList& List(int32_t index) const;
  const uint8_t* LiveBank() const { return live_.data(); }
  const uint8_t* LoadedBank() const { return loaded_.data(); }
  const uint8_t* FactoryBank() const { return factory_.data(); }
  int16_t ActivityCounter() const { return static_cast<int16_t>(activity_.load(std::memory_order_relaxed)); }
  const std::string& LastMessage() const { return lastMessage_; }

  // Set once by the editor; called on whatever thread changed the effect
  // (the host's, or the audio thread under automation).
  struct EditorHooks {
    void (*repaintGraph)(void* user) = nullptr;
    void (*repaintModified)(void* user) = nullptr;
    void (*rateChanged)(void* user, int32_t rate) = nullptr;
    void* user = nullptr;
  };
  void SetEditorHooks(const EditorHooks& hooks) { hooks_ = hooks; }

 private:
  framework::EditGesture gesture_;
  framework::CParamValue& Rec(int32_t id);
  uint8_t* ProgramRecord(std::vector<uint8_t>& bank, int32_t program) {
    return bank.data() + static_cast<size_t>(program) * kRecordBytes;
  }
  void WriteToCurrentProgram(int32_t index, float value);
  void SetParameterLocked(int32_t index, float value);
  static void BuildDefaultPrograms(std::vector<uint8_t>* bank);
  void ApplyParameter(int32_t index);
  void DesignEqBand(int32_t band);
  void DesignAllEqBands();
  void ClearSignalState();
  void LoadFactoryBank();
  void WriteDefaultBank();
  void StoreCurrentProgramNumber();
  void EnsureWorkBuffers(int32_t frames);
  void RepaintGraph() const {
    if (hooks_.repaintGraph != nullptr) hooks_.repaintGraph(hooks_.user);
  }
  void RepaintModified() const {
    if (hooks_.repaintModified != nullptr) hooks_.repaintModified(hooks_.user);
  }
  template <class T>
  void Process(T** inputs, T** outputs, int32_t frames);

  framework::CParamValue params_[kNumParams];
  framework::CParamValue outputGain_, inputGain_;
  std::vector<uint8_t> live_, loaded_, factory_;
  std::vector<double> work_[4];  // engine input left, right; engine output left, right
  int32_t rate_ = 44100;
  char pluginFolder_[framework::kFolderTextSize] = {};
  std::recursive_mutex lock_;
  CReverbB reverbB_;
  CReverb reverb_;
  framework::CBiquadFilter eq_[5][2];
  float peaks_[4] = {};
  std::atomic<int32_t> activity_{1};
  std::string lastMessage_;
  EditorHooks hooks_;
};

}  // namespace reverbb
