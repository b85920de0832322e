#include <algorithm>
#include <cmath>
#include <cstring>

#include "CompressorB.h"
#include "framework/dsp/SafeInput.h"

template <>
CompressorB::Buffers<float>& CompressorB::BuffersOf<float>() {
  return floatBuffers_;
}
template <>
CompressorB::Buffers<double>& CompressorB::BuffersOf<double>() {
  return doubleBuffers_;
}

void CompressorB::processReplacing(float** inputs, float** outputs, int32_t frames) {
  Process(inputs, outputs, frames);
}

void CompressorB::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  Process(inputs, outputs, frames);
}

template <class T>
void CompressorB::Process(T** inputs, T** outputs, int32_t frames) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ++processCounter_;
  peaks_ = {0, 0, 0, 0};
  if (frames <= 0) return;
  if (Rec(kOnOff).GetIntValue() == 0) {
    for (int32_t ch = 0; ch < 2; ++ch)
      if (outputs[ch] != inputs[ch]) std::memmove(outputs[ch], inputs[ch], static_cast<size_t>(frames) * sizeof(T));
    return;
  }
  // Blocks longer than the buffers run in pieces of the buffers' length.
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(capacity_, frames - done);
    T* in[2] = {inputs[0] + done, inputs[1] + done};
    T* out[2] = {outputs[0] + done, outputs[1] + done};
    ProcessPiece(in, out, n);
    done += n;
  }
}

template <class T>
void CompressorB::ProcessPiece(T* const* inputs, T* const* outputs, int32_t n) {
  Buffers<T>& b = BuffersOf<T>();
  // The input level goes into our own buffers, made safe on the way; the host's input stays as it came.
  const double inputFactor = Rec(kInputFactor).GetDisplayValue();
  T* in[2] = {b.inL.data(), b.inR.data()};
  for (int32_t ch = 0; ch < 2; ++ch) {
    float peak = peaks_[static_cast<size_t>(ch)];
    for (int32_t i = 0; i < n; ++i) {
      in[ch][i] = static_cast<T>(framework::SafeInput<T>::Clean(inputs[ch][i]) * inputFactor);
      peak = std::max(peak, static_cast<float>(std::fabs(in[ch][i])));
    }
    peaks_[static_cast<size_t>(ch)] = peak;
  }
  T* key[2] = {in[0], in[1]};
  if (Rec(kHiCutOn).GetIntValue() != 0) {
    T* hi[2] = {b.hiL.data(), b.hiR.data()};
    for (size_t ch = 0; ch < 2; ++ch) hiCut_[ch].Process(key[ch], hi[ch], n);
    key[0] = hi[0];
    key[1] = hi[1];
  }
  if (Rec(kLoCutOn).GetIntValue() != 0) {
    T* lo[2] = {b.loL.data(), b.loR.data()};
    for (size_t ch = 0; ch < 2; ++ch) loCut_[ch].Process(key[ch], lo[ch], n);
    key[0] = lo[0];
    key[1] = lo[1];
  }
  T* gateIn[4] = {in[0], in[1], key[0], key[1]};
  T* out[2] = {outputs[0], outputs[1]};
  if constexpr (sizeof(T) == sizeof(float))
    gate_.Process(gateIn, out, n);
  else
    gate_.ProcessDouble(gateIn, out, n);
  // a window of about 300 ms of blocks, one block at least
  const int32_t length = std::max(1, static_cast<int32_t>(static_cast<double>(static_cast<float>(format_.nSamplesPerSec)) / 1000.0 * 300.0 / n));
  double reduction = 0;
  means_[0].Add(gate_.GetInputPeak(), length);
  means_[1].Add(gate_.GetOutputPeak(), length);
  gate_.GetReduction(&reduction);
  means_[2].Add(reduction, length);
  T* compIn[4] = {out[0], out[1], key[0], key[1]};
  if constexpr (sizeof(T) == sizeof(float))
    comp_.Process(compIn, out, n);
  else
    comp_.ProcessDouble(compIn, out, n);
  means_[3].Add(comp_.GetInputPeak(), length);
  means_[4].Add(comp_.GetOutputPeak(), length);
  comp_.GetReduction(&reduction);
  means_[5].Add(reduction, length);

  const bool monitor = Rec(kMonitor).GetIntValue() != 0;
  const double outputFactor = Rec(kOutputFactor).GetDisplayValue();
  for (int32_t ch = 0; ch < 2; ++ch) {
    float peak = peaks_[static_cast<size_t>(2 + ch)];
    for (int32_t i = 0; i < n; ++i) {
      out[ch][i] = monitor ? key[ch][i] : static_cast<T>(out[ch][i] * outputFactor);
      peak = std::max(peak, static_cast<float>(std::fabs(out[ch][i])));
    }
    peaks_[static_cast<size_t>(2 + ch)] = peak;
  }
  ++reductionCounter_;
  ++gateLevelCounter_;
  ++compLevelCounter_;
}
