#include <algorithm>

#include "framework/CParamValue.h"
#include "vst2/text.h"

namespace framework {

void CParamValue::Assign(const ParamDescriptor& d) {
  id = d.id;
  vst2::CopyText(name, d.name, sizeof name);
  defaultValue = d.defaultValue;
  min = d.min;
  max = d.max;
  decimals = d.decimals;
  stepped = d.stepped;
  listIndex = d.listIndex;
  vst2::CopyText(label, d.label, sizeof label);
  value = Normalize(d.defaultValue);
}

int32_t CParamValue::GetIntValue() const {
  const float f = static_cast<float>(min) + value * static_cast<float>(max - min);
  const double rounded = f < 0.0f ? static_cast<double>(f) - 0.5 : static_cast<double>(f) + 0.5;
  return std::clamp(static_cast<int32_t>(rounded), min, max);
}

float CParamValue::GetDisplayValue() const {
  const int32_t i = GetIntValue();
  if (decimals <= 0) return static_cast<float>(i);
  // 10^decimals by repeated squaring, in single precision like the display math
  float scale = 1.0f;
  float base = 10.0f;
  for (int32_t e = decimals; e > 0; e >>= 1) {
    if ((e & 1) != 0) scale *= base;
    base *= base;
  }
  float r = static_cast<float>(i) / scale;
  if (r > 0.0f) r = static_cast<float>(static_cast<double>(r) + 0.00005);
  if (r < 0.0f) r = static_cast<float>(static_cast<double>(r) - 0.00005);
  return r;
}

float CParamValue::Normalize(int32_t i) const {
  i = std::clamp(i, min, max);
  if (max == min) return 0.0f;
  return static_cast<float>(i - min) / static_cast<float>(max - min);
}

}  // namespace framework
