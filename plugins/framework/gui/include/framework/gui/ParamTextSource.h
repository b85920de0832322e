// What the older kit's value text asks of its editor's effect: a parameter's
// display text and the named lists of list-valued parameters.
#pragma once

#include <cstddef>

#include "framework/CParamValue.h"

namespace framework::older {

class ParamTextSource {
 public:
  virtual ~ParamTextSource() = default;
  // param may be null: the effect writes what it shows for no parameter.
  virtual void GetParamDisplayText(const CParamValue* param, char* text, size_t capacity) const = 0;
  // Entry k names the integer value min + k of a parameter using the list.
  virtual int ListCount(int listIndex) const = 0;
  virtual const char* ListText(int listIndex, int k) const = 0;
};

}  // namespace framework::older
