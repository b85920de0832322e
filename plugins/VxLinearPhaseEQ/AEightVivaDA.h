// The eight-band equaliser effect: input level, a Butterworth high-pass,
// six shelving or peaking sections, a Butterworth low-pass and output level
// in series without latency, block meters, the output spectrum and the
// display tables of its editor.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "ButterworthDesign.h"
#include "OutputSpectrum.h"
#include "SectionCascade.h"
#include "framework/CParamValue.h"
#include "framework/EditGesture.h"
#include "framework/EffectShell.h"
#include "framework/dsp/Biquad.h"

struct EightPeaks {
  double inLeft, inRight, outLeft, outRight;
};

class AEightVivaDA : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', '8', 'E', 'Q');
  static constexpr int32_t kNumParams = 39;
  static constexpr int32_t kPrograms = 32;
  static constexpr int32_t kStages = 6;  // bands 2..7
  static constexpr int32_t kOnOff = 0, kOutput = 1, kInput = 2, kBandOn = 3, kType = 11, kFreq = 17, kGain = 25,
                           kQ = 33;
  static constexpr int32_t kOutputGainId = 1000, kInputGainId = 1001, kSpectrumId = 1002;
  static constexpr int32_t kSlopeTablePoints = 2048;

  explicit AEightVivaDA(audioMasterCallback host);

  void open() override;
  void setParameter(int32_t index, float value) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
  void getParameterDisplay(int32_t index, char* text) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;

  // The record of a host parameter (0..38) or a hidden one (1000..1002),
  // holding its current value; null for any other id.
  const framework::CParamValue* Record(int32_t id) const;
  void GetParamDisplayText(const framework::CParamValue* record, char* text) const;
  // A change from the editor: applied even when the value is unchanged, and
  // told to the host as the parameter it stands for (none for 1002).
  void SetParameterFromEditor(int32_t id, float value);
  // A press in the editor: its changes are one edit per parameter until released.
  void OpenEditorGesture() { gesture_.Open(); }
  void CloseEditorGesture() { gesture_.Close(*this); }

  bool IsProgramModified() const;
  // The current program becomes a copy of program; the bank file is written.
  void ApplyPreset(int32_t program);
  // The current settings become program under name (23 characters at most),
  // which becomes current; the bank file is written. 1 written, 0 failed.
  int32_t StorePreset(int32_t program, const char* name);

  EightPeaks GetPeaks();
  uint16_t ProcessCount() const { return processCount_; }
  uint16_t SpectrumCount() const { return spectrumCount_.load(); }
  // Linear magnitude of the current slope's filter with its cut-off at the
  // table frequency, at index / 2048 of the rate; 0 outside 0..2047.
  double GetHighPassResponse(int32_t index) const;
  double GetLowPassResponse(int32_t index) const;
  // dB of band stage 0..5 placed at the table frequency; 0 outside 0..1023.
  double GetBandResponse(int32_t stage, int32_t index) const;
  // Copies at most capacity magnitudes; the number copied.
  int32_t CopySpectrum(double* dest, int32_t capacity);
  void GetSpectrumScale(float* binWidth, float* halfRate);
  int32_t FftSize();
  uint32_t SampleRateHz() const { return Format().nSamplesPerSec; }
  bool SpectrumOn() const { return spectrumSwitch_.value == 1.0f; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void ResetMeters() override { peaks_ = {0, 0, 0, 0}; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t size) override;
  // The editor's graph follows the bands and the rate.
  virtual void OnGraphChanged() {}
  virtual void OnRateChanged() {}

 private:
  framework::EditGesture gesture_;
  // A Butterworth stage: its live design, its state and a slope change
  // that waits for the next block in which the stage is on.
  struct PassStage {
    explicit PassStage(bool highPass) : design(highPass) {}
    eightband::ButterworthDesign design;
    eightband::SectionHistory history[eightband::ButterworthDesign::kMaxSections];
    double offset[2] = {-1e-8, -1e-8};
    bool pending = false;
    void Reset() {
      for (auto& h : history) h = {};
      offset[0] = offset[1] = -1e-8;
    }
  };

  int32_t Int(int32_t index) const;
  float Display(int32_t index) const;
  void SetHidden(int32_t id, float value);
  void UpdateBand(int32_t stage);
  void ApplyBandDesigns();
  void UpdatePass(PassStage& stage, bool deferred);
  void BuildSlopeTables();
  bool WriteDefaultBank();
  void Append(eightband::CascadeEntry* list, int32_t* count, PassStage& stage);
  template <class T>
  void Run(T** inputs, T** outputs, int32_t frames);
  template <class T>
  void RunPiece(T** inputs, T** outputs, int32_t offset, int32_t count);
  template <class T>
  void RunChainChange(T* const* work, T* const* copy, int32_t count);
  // The new designs at once, for a chain with nothing yet to fade from.
  void ApplyChainChange();
  // The chain of the stages that are on, as they stand.
  int32_t ListChain(eightband::CascadeEntry* list);
  template <class T>
  void Remember(T* const* work, int32_t count);

  mutable framework::CParamValue params_[kNumParams];
  framework::CParamValue outputGain_, inputGain_, spectrumSwitch_;
  framework::CBiquadFilter bands_[kStages];
  eightband::FilterSection bandSection_[kStages] = {};  // the ones running
  eightband::FilterSection designedSection_[kStages] = {};
  bool bandsChanged_ = false;
  bool running_ = false;  // a block has run since the state was cleared: a change fades
  eightband::SectionHistory bandHistory_[kStages];
  PassStage highPass_{true}, lowPass_{false};
  std::vector<double> slopeTable_[2];  // high-pass, low-pass: 4 orders x 2048
  uint32_t tableRate_ = 0;
  std::vector<float> floatWork_[4];
  std::vector<double> doubleWork_[4];
  int32_t workSize_ = 0;
  // The chain's recent input, on which a changed chain is brought to its
  // state before it takes over: a power of two at least kWarmFrames plus a
  // piece long, in single precision (a warm start needs no more) so that
  // keeping it costs a copy of the block.
  static constexpr int32_t kWarmFrames = 4096;
  std::vector<float> recent_[2];
  int32_t recentAt_ = 0;
  std::vector<float> floatWarm_[2];
  std::vector<double> doubleWarm_[2];
  EightPeaks peaks_{0, 0, 0, 0};
  eightband::OutputSpectrum spectrum_;
  uint16_t processCount_ = 0xFFFF;
  std::atomic<uint16_t> spectrumCount_{0xFFFF};
  bool followingHidden_ = false;
};
