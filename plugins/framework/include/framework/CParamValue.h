// One parameter record of the older control kit: a normalised value with an
// integer range, decimals for display and an optional list of value names.
#pragma once

#include <cstdint>

namespace framework {

// A plug-in's static row from which its records are filled.
struct ParamDescriptor {
  int32_t id;
  const char* name;
  int32_t min;
  int32_t max;
  int32_t defaultValue;
  int32_t decimals;
  int32_t stepped;
  int32_t listIndex;  // -1 numeric
  const char* label;
};

struct CParamValue {
  int32_t id = 0;
  char name[64] = {};
  float value = 0.0f;
  int32_t defaultValue = 0;
  int32_t min = 0;
  int32_t max = 0;
  int32_t decimals = 0;
  int32_t stepped = 0;
  int32_t listIndex = -1;
  char label[16] = {};

  void Assign(const ParamDescriptor& d);  // value becomes the default's
  float GetValue() const { return value; }
  void SetValue(float v) { value = v; }  // stored as given, not clamped
  int32_t GetIntValue() const;
  float GetDisplayValue() const;
  float Normalize(int32_t i) const;
  void SetIntValue(int32_t i) { value = Normalize(i); }
};

// (control id, value in control units, user pointer, 1 when typed as text)
using ControlChangeCallback = void (*)(int32_t id, float value, void* user, int32_t fromText);

}  // namespace framework
