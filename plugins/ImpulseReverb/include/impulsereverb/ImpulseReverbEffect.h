// The convolution reverb effect: 29 host parameters and three editor-only
// gain/graph records, 32 programs of 144 bytes in three banks, one of 24
// impulses convolved with zero latency, a pre-delay and a five-band
// equaliser on the wet signal, wet/dry balance and output gain.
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
#include "framework/dsp/PreDelay.h"
#include "impulsereverb/ConvolutionEngine.h"
#include "vst2/AudioEffectX.h"

namespace impulsereverb {

constexpr int32_t kNumParams = 29;
constexpr int32_t kNumPrograms = 32;
constexpr int32_t kRecordBytes = 144;
constexpr int32_t kBankBytes = kRecordBytes * kNumPrograms;
constexpr int32_t kNameOffset = 116;
constexpr int32_t kCurrentProgramOffset = 140;
constexpr char kBankFileName[] = "ImpulseReverbDef.fxb";

enum Param : int32_t {
  kOnOff = 0,
  kOutputLevel,
  kInputLevel,
  kProgram,
  kIrStart,
  kReverbTime,
  kTimeRate,
  kBalance,
  kPreDelay,
  kHpfOn,
  kLpfOn = 13,
  kHpfFreq = 14,
  kLpfFreq = 18,
  kEq2Gain = 19,
  kEq2Q = 22,
  kEq2Type = 25,
  kCpuLoad = 28,
};
constexpr int32_t kOutputGainId = 1000;
constexpr int32_t kInputGainId = 1001;
constexpr int32_t kGraphId = 1002;

struct ValueList {
  int32_t count = 0;
  const char* const* texts = nullptr;
};

class AImpulseReverb : public AudioEffectX {
 public:
  explicit AImpulseReverb(audioMasterCallback host, bool threadedEngine = true);
  ~AImpulseReverb() override;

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
  bool canParameterBeAutomated(int32_t index) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
  int32_t startProcess() override;
  int32_t getGetTailSize() override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override { return 1000; }
  int32_t canDo(char* text) override;
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

  // Operations the editor calls.
  void SetParameterFromEditor(int32_t id, float value, int32_t notify);
  // A press in the editor: its changes are one edit per parameter until released.
  void OpenEditorGesture() { gesture_.Open(); }
  void CloseEditorGesture() { gesture_.Close(*this); }
  void FormatParamText(const framework::CParamValue* record, char* text) const;
  int32_t IsProgramModified() const;
  void RevertProgram();
  void RestoreFactoryProgram();
  void CopyProgramToCurrent(int32_t program);
  void SaveProgramAs(int32_t program, const char* name);
  double GetEqResponse(int32_t band, int32_t point) const;
  const double* GetImpulseEnvelope(uint32_t* length) const { return engine_.GetEnvelope(length); }
  bool CopyImpulseEnvelope(std::vector<double>* out) { return engine_.CopyEnvelope(out); }
  void GetPeakLevels(double out[4]) const;

  const framework::CParamValue& Record(int32_t id) const;
  // The record an editor control follows (and a turning knob writes).
  framework::CParamValue* EditorRecord(int32_t id) { return &Rec(id); }
  const ValueList& List(int32_t index) const;
  const uint8_t* WorkingBank() const { return working_.data(); }
  const uint8_t* SavedBank() const { return saved_.data(); }
  const uint8_t* FactoryBank() const { return factory_.data(); }
  uint16_t BlockCounter() const { return static_cast<uint16_t>(blockCounter_.load(std::memory_order_relaxed)); }
  int32_t SampleRate() const { return rate_; }
  const char* PluginFolder() const { return pluginFolder_; }
  bool ImpulseFailed() const { return irFailed_; }
  const std::string& LastMessage() const { return lastMessage_; }
  std::recursive_mutex& EffectLock() { return lock_; }
  const CConvolutionEngine& Engine() const { return engine_; }

  // Editor hooks, set by the editor while its window exists.
  struct EditorHooks {
    void (*repaintGraph)(void* user, bool margins) = nullptr;
    void (*repaintModified)(void* user) = nullptr;
    void (*rateChanged)(void* user, int32_t rate) = nullptr;
    void* user = nullptr;
  };
  void SetEditorHooks(const EditorHooks& hooks) { hooks_ = hooks; }

 protected:
  // Shows a failure to the user; the module with an editor shows a message box.
  virtual void ShowMessageBox(const char*) {}

 private:
  framework::EditGesture gesture_;
  framework::CParamValue& Rec(int32_t id);
  uint8_t* ProgramRecord(std::vector<uint8_t>& bank, int32_t program) {
    return bank.data() + static_cast<size_t>(program) * kRecordBytes;
  }
  void WriteToCurrentProgram(int32_t index, float value);
  void BuildDefaultPrograms(std::vector<uint8_t>* bank) const;
  void DesignEqBand(int32_t band);
  void DesignAllEqBands();
  void ClearEqState();
  void SetIrStartMax();
  void LoadFactoryBank();
  bool ReadBankInto(const char* path, std::vector<uint8_t>* bank, int32_t* current, bool* notBank);
  void WriteDefaultBank();
  void StoreCurrentProgramNumber();
  void Message(const char* text);
  bool LoadImpulseData(int32_t number);
  void RepaintGraph(bool margins) {
    if (hooks_.repaintGraph != nullptr) hooks_.repaintGraph(hooks_.user, margins);
  }
  void RepaintModified() {
    if (hooks_.repaintModified != nullptr) hooks_.repaintModified(hooks_.user);
  }
  template <class T>
  void Process(T** inputs, T** outputs, int32_t frames, bool checkFailure);

  framework::CParamValue params_[kNumParams];
  framework::CParamValue outputGain_, inputGain_, graph_;
  std::vector<uint8_t> working_, saved_, factory_;
  std::vector<double> work_[4];  // W left, W right, C left, C right
  int32_t rate_ = 44100;
  char pluginFolder_[framework::kFolderTextSize] = {};  // the host's folder once opened
  char moduleFolder_[framework::kFolderTextSize] = {};
  bool quietLoadFailures_ = false;
  std::recursive_mutex lock_;
  framework::CBiquadFilter eq_[5][2];
  framework::CPreDelay preDelay_;
  CConvolutionEngine engine_;
  float peaks_[4] = {};
  std::atomic<int32_t> blockCounter_{1};
  bool irFailed_ = false;
  std::string lastMessage_;
  EditorHooks hooks_;
};

}  // namespace impulsereverb
