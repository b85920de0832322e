// Range rows of a plug-in's parameters and the mapping between the host's
// normalised 0..1 values and real values.
#pragma once

#include <cstdint>

namespace framework {

struct ParamRange {
  double min;
  double max;
  double spare;  // a third value no operation reads
  int32_t isStepped;
};

// A view of one plug-in's constant table.
struct ParamTable {
  const ParamRange* rows;
  int32_t count;

  double ParamToReal(int32_t index, double normalised) const;
  double NormalizeParam(int32_t index, double real) const;
  int32_t ParamToFixed(int32_t index, double normalised) const;
};

}  // namespace framework
