// The parameter rows, value lists and the identity of the mid/side equaliser.
#include "MidSideParams.h"

namespace midside {

const framework::ParamDescriptor kParamRows[kParamCount] = {
    {0, "ON/OFF", 0, 1, 1, 0, 1, 0, ""},
    {1, "Output Level", -593, 60, 0, 1, 0, -1, "dB"},
    {2, "Iutput Level", -593, 0, 0, 1, 0, -1, "dB"},
    {3, "Center EQ ON/OFF", 0, 1, 0, 0, 1, 0, ""},
    {4, "Center Lo Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {5, "Center Lo Freq", 0, 3, 1, 0, 1, 1, "Hz"},
    {6, "Center Mid Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {7, "Center Mid Freq", 0, 2, 1, 0, 1, 2, "Hz"},
    {8, "Center Hi Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {9, "Center Hi Freq", 0, 3, 1, 0, 1, 3, "Hz"},
    {10, "Center Vol", -593, 60, 0, 1, 0, -1, "dB"},
    {11, "Side EQ ON/OFF", 0, 1, 0, 0, 1, 0, ""},
    {12, "Side Lo Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {13, "Side Lo Freq", 0, 3, 1, 0, 1, 1, "Hz"},
    {14, "Side Mid Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {15, "Side Mid Freq", 0, 2, 1, 0, 1, 2, "Hz"},
    {16, "Side Hi Gain", -120, 120, 0, 1, 0, -1, "dB"},
    {17, "Side Hi Freq", 0, 3, 1, 0, 1, 3, "Hz"},
    {18, "Side Vol", -593, 60, 0, 1, 0, -1, "dB"},
};

const framework::ParamDescriptor kHiddenRows[4] = {
    {1000, "", 1, 2000, 1000, 3, 0, -1, ""},
    {1001, "", 1, 1000, 1000, 3, 0, -1, ""},
    {1002, "", 1, 2000, 1000, 3, 0, -1, ""},
    {1003, "", 1, 2000, 1000, 3, 0, -1, ""},
};

const ValueList kValueLists[4] = {
    {2, {"OFF", "ON"}},
    {4, {"125", "250", "600", "800"}},
    {3, {"1000", "2000", "4000"}},
    {4, {"4000", "8000", "10000", "12000"}},
};

const ParamTables& Tables() {
  static const ParamTables tables = [] {
    ParamTables t{};
    for (int32_t i = 0; i < kParamCount; ++i) {
      framework::CParamValue r;
      r.Assign(kParamRows[i]);
      t.defaults[i] = r.value;
      t.ranges[i] = {static_cast<double>(kParamRows[i].min), static_cast<double>(kParamRows[i].max), 0.0,
                     kParamRows[i].stepped};
      t.names[i] = kParamRows[i].name;
      t.labels[i] = kParamRows[i].label;
    }
    return t;
  }();
  return tables;
}

const framework::EffectIdentity& Identity() {
  static const framework::EffectIdentity identity = {
      "MidSideGainEQDef.fxb", "MidSideGainEQ",   vst2::FourCC('V', 'x', 'M', 'S'), 1000, 1000, 32, kParamCount,
      kParamCount,            {Tables().ranges, kParamCount}, Tables().defaults, Tables().names, Tables().labels,
      true};
  return identity;
}

}  // namespace midside
