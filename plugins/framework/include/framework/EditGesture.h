// One user gesture in an editor as the host's edit: while a press is held,
// each parameter it changes gets one begin before its first report and one
// end when the press ends; a change outside a press is a whole edit itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vst2/AudioEffectX.h"

namespace framework {

class EditGesture {
 public:
  void Open() { open_ = true; }
  bool IsOpen() const { return open_; }
  // Before a report of index.
  void BeforeReport(AudioEffectX& effect, int32_t index) {
    if (open_ && std::find(begun_.begin(), begun_.end(), index) != begun_.end()) return;
    effect.beginEdit(index);
    if (open_) begun_.push_back(index);
  }
  // After a report of index: outside a press the edit ends here.
  void AfterReport(AudioEffectX& effect, int32_t index) const {
    if (!open_) effect.endEdit(index);
  }
  // The press ended: every parameter it began ends, in the order begun.
  void Close(AudioEffectX& effect) {
    open_ = false;
    std::vector<int32_t> begun;
    begun.swap(begun_);
    for (const int32_t index : begun) effect.endEdit(index);
  }

 private:
  bool open_ = false;
  std::vector<int32_t> begun_;
};

}  // namespace framework
