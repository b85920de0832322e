// "Dyn Gate": an RMS noise gate followed by an RMS compressor, each keyed by
// its input or by a side chain made of the input through an optional high cut
// and low cut, with input and output levels and 300 ms meter means.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "RunningMean.h"
#include "SideChainFilter.h"
#include "framework/CParamValue.h"
#include "framework/dsp/Gate.h"
#include "framework/dsp/UnlockedCompressor.h"
#include "vst2/AudioEffectX.h"
#include "win32/mmreg.h"

class CompressorB : public AudioEffectX {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'C', 'G');
  static constexpr int32_t kPrograms = 32;
  static constexpr int32_t kParams = 23;
  static constexpr int32_t kRecordBytes = 124;
  static constexpr int32_t kLegacyRecordBytes = 120;
  static constexpr int32_t kBankBytes = kPrograms * kRecordBytes;         // 3968
  static constexpr int32_t kPaddedBankBytes = kPrograms * 128;            // 4096
  static constexpr int32_t kLegacyBankBytes = kPrograms * kLegacyRecordBytes;  // 3840
  static constexpr int32_t kOutputFactor = 1000;  // hidden record ids
  static constexpr int32_t kInputFactor = 1001;
  static constexpr int32_t kMonitor = 1002;
  enum Param : int32_t {
    kOnOff = 0, kOutputLevel, kInputLevel, kGateOn, kGateSideChain, kGateOpen, kHysteresis, kGateAttack,
    kGateRelease, kGateHold, kGateRatio, kGateVu, kCompOn, kCompSideChain, kCompThreshold, kCompAttack,
    kCompRelease, kCompRatio, kCompVu, kHiCutOn, kHiCutFreq, kLoCutOn, kLoCutFreq
  };

  explicit CompressorB(audioMasterCallback host);
  // Nothing here needs a step after construction.
  void FinishConstruction() {}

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
  bool canParameterBeAutomated(int32_t index) override { return index != kGateVu && index != kCompVu; }
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
  int32_t startProcess() override;
  bool getEffectName(char* name) override;
  bool getProductString(char* text) override;
  bool getVendorString(char* text) override;
  int32_t getVendorVersion() override { return 1000; }
  int32_t canDo(char* text) override;
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

  // Editor operations.
  void SetParameterFromControl(int32_t id, float value);
  void RestoreFactoryProgram();
  void RestoreFactoryBank();
  void RevertProgram();
  int32_t IsProgramModified() const;
  int32_t SaveProgramToBank(int32_t slot, const char* name);  // 1 written, 0 failed
  void CopyProgram(int32_t program);
  std::array<double, 4> GetBlockPeaks();
  double GetGateInLevel();
  double GetGateOutLevel();
  double GetCompInLevel();
  double GetCompOutLevel();
  double GetGateGain();
  double GetCompGain();
  const framework::CParamValue& Record(int32_t id) const;
  // The record a control of the editor binds to; its double click writes it.
  framework::CParamValue* ControlRecord(int32_t id) { return &Rec(id); }
  // The names of listed values: list 0 switches, list 1 meter sources.
  static int32_t ListCount(int32_t list);
  static const char* ListText(int32_t list, int32_t k);
  uint16_t ProcessCounter() const { return processCounter_; }
  uint16_t ReductionCounter() const { return reductionCounter_; }
  uint16_t GateLevelCounter() const { return gateLevelCounter_; }
  uint16_t CompLevelCounter() const { return compLevelCounter_; }
  const std::vector<uint8_t>& WorkingBank() const { return working_; }
  const std::vector<uint8_t>& FactoryBank() const { return factory_; }
  const std::vector<int32_t>& Messages() const { return messages_; }

 protected:
  // The message of a failed default bank write, kept; a module with an editor also shows it.
  virtual void ShowMessage(int32_t id) { messages_.push_back(id); }

 private:
  template <class T>
  struct Buffers {
    std::vector<T> inL, inR, hiL, hiR, loL, loR;
  };
  template <class T>
  Buffers<T>& BuffersOf();
  template <class T>
  void Process(T** inputs, T** outputs, int32_t frames);
  template <class T>
  void ProcessPiece(T* const* inputs, T* const* outputs, int32_t n);

  framework::CParamValue& Rec(int32_t id);
  uint8_t* RecordAt(std::vector<uint8_t>& bank, int32_t program) {
    return bank.data() + static_cast<size_t>(program) * kRecordBytes;
  }
  void InitDefaultBank(std::vector<uint8_t>* bank) const;
  void StoreValue(int32_t index, float value);
  void ApplyValue(int32_t index);
  void ResetGateMeans();
  void ResetCompMeans();
  void ReserveMeans();
  void DesignSideChain();
  void StoreCurrentIndex();
  bool WriteDefaultBank();
  void LoadFactoryBank();

  std::vector<uint8_t> working_, saved_, factory_;
  std::array<framework::CParamValue, kParams + 3> records_;
  framework::unlocked::CQVTCompRms comp_;
  framework::unlocked::CQVTGateRms gate_;
  std::array<SideChainFilter, 2> hiCut_, loCut_;
  Buffers<float> floatBuffers_;
  Buffers<double> doubleBuffers_;
  int32_t capacity_ = 0;
  std::recursive_mutex lock_;
  WAVEFORMATEX format_{};
  char pluginFolder_[260] = {};
  std::array<float, 4> peaks_{};
  // gate in, out, reduction; compressor in, out, reduction
  std::array<RunningMean, 6> means_;
  uint16_t processCounter_ = 0xFFFF;
  uint16_t reductionCounter_ = 0xFFFF;
  uint16_t compLevelCounter_ = 0xFFFF;
  uint16_t gateLevelCounter_ = 0xFFFF;
  std::vector<int32_t> messages_;
};
