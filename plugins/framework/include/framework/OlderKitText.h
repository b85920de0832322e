// Host texts and properties of an older-kit parameter record: its list entry,
// or its display value with its decimals, and the integer bounds a host sees.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/CParamValue.h"
#include "vst2/aeffect.h"
#include "vst2/text.h"

namespace framework {

// list: the entries of the record's value list, null-terminated (or null).
inline void FormatRecordText(const CParamValue& record, const char* const* list, char* text, size_t capacity) {
  if (record.listIndex >= 0) {
    const int32_t k = record.GetIntValue() - record.min;
    const char* entry = "";
    for (int32_t i = 0; list != nullptr && list[i] != nullptr; ++i)
      if (i == k) entry = list[i];
    vst2::CopyText(text, entry, capacity);
  } else if (record.decimals > 0) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", record.decimals);
    std::snprintf(text, capacity, format, static_cast<double>(record.GetDisplayValue()));
  } else {
    std::snprintf(text, capacity, "%d", record.GetIntValue());
  }
}

// Switches: integer bounds and a step of the whole range; others: a float
// step and ramping. Both carry their display index.
inline void FillRecordProperties(const CParamValue& record, int32_t index, VstParameterProperties* p) {
  std::memset(p, 0, sizeof *p);
  vst2::CopyText(p->label, record.label, kVstMaxLabelLen);
  vst2::CopyText(p->shortLabel, record.label, kVstMaxShortLabelLen);
  const double scale = std::pow(10.0, record.decimals);
  auto bound = [&](int32_t grid) {
    double v = grid / scale;
    if (v > 0) v += 0.00005;
    if (v < 0) v -= 0.00005;
    return static_cast<int32_t>(v);
  };
  p->minInteger = bound(record.min);
  p->maxInteger = bound(record.max);
  if (record.stepped != 0) {
    p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep | kVstParameterSupportsDisplayIndex;
    p->stepInteger = p->maxInteger - p->minInteger;
  } else {
    p->flags = kVstParameterUsesFloatStep | kVstParameterSupportsDisplayIndex | kVstParameterCanRamp;
    p->stepInteger = 1;
  }
  p->displayIndex = static_cast<int16_t>(index);
}

}  // namespace framework
