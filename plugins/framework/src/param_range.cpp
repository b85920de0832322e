#include <algorithm>
#include <cmath>

#include "framework/ParamRange.h"

namespace framework {

double ParamTable::ParamToReal(int32_t index, double v) const {
  if (index < 0 || index >= count) return 0.0;
  const ParamRange& r = rows[index];
  if (r.isStepped != 0) return std::min(std::floor(v * (r.max - r.min) + 0.5), r.max);
  return std::clamp(r.min + (r.max - r.min) * v, r.min, r.max);
}

double ParamTable::NormalizeParam(int32_t index, double real) const {
  if (index < 0 || index >= count) return 0.0;
  const ParamRange& r = rows[index];
  if (r.max == r.min) return 0.0;
  if (r.isStepped != 0) return real / (r.max - r.min);
  return std::clamp((real - r.min) / (r.max - r.min), 0.0, 1.0);
}

int32_t ParamTable::ParamToFixed(int32_t index, double v) const {
  if (index < 0 || index >= count) return 0;
  const double real = ParamToReal(index, v);
  if (rows[index].isStepped != 0) return static_cast<int32_t>(real);
  return static_cast<int32_t>(real * 65536.0);
}

}  // namespace framework
