#include <gtest/gtest.h>

#include "framework/CParamValue.h"
#include "framework/ParamRange.h"

namespace {

framework::CParamValue Record(int32_t min, int32_t max, int32_t decimals, float value) {
  framework::CParamValue p;
  p.min = min;
  p.max = max;
  p.decimals = decimals;
  p.value = value;
  return p;
}

TEST(ParamValue, IntegerValuesRoundHalfAwayFromZero) {
  EXPECT_EQ(Record(100, 1000, 2, 0.5f).GetIntValue(), 550);
  EXPECT_EQ(Record(-300, 300, 1, 0.25f).GetIntValue(), -150);
  EXPECT_EQ(Record(-300, 300, 1, 2.0f).GetIntValue(), 300);
  EXPECT_EQ(Record(-3, 0, 0, 0.5f).GetIntValue(), -2);  // -1.5 rounds to -2
}

TEST(ParamValue, DisplayValuesMoveAwayFromZero) {
  EXPECT_FLOAT_EQ(Record(-300, 300, 1, 0.25f).GetDisplayValue(), -15.00005f);
  EXPECT_EQ(Record(-300, 300, 1, 0.5f).GetDisplayValue(), 0.0f);
  EXPECT_EQ(Record(0, 10, 0, 0.3f).GetDisplayValue(), 3.0f);
}

TEST(ParamValue, NormalizeClampsAndHandlesAnEmptyRange) {
  EXPECT_EQ(Record(5, 5, 0, 0).Normalize(9), 0.0f);
  EXPECT_EQ(Record(0, 10, 0, 0).Normalize(20), 1.0f);
  framework::CParamValue p = Record(-300, 300, 1, 0);
  p.SetIntValue(150);
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  framework::CParamValue q;
  q.Assign({7, "Gain", -300, 300, 60, 1, 0, -1, "dB"});
  EXPECT_EQ(q.GetIntValue(), 60);
  EXPECT_STREQ(q.label, "dB");
}

TEST(ParamRangeTable, MapsContinuousAndSteppedRows) {
  const framework::ParamRange rows[] = {{-24.0, 24.0, 0.0, 0}, {0.0, 3.0, 0.0, 1}};
  const framework::ParamTable t{rows, 2};
  EXPECT_DOUBLE_EQ(t.ParamToReal(0, 0.75), 12.0);
  EXPECT_DOUBLE_EQ(t.ParamToReal(0, 1.5), 24.0);
  EXPECT_DOUBLE_EQ(t.ParamToReal(1, 0.5), 2.0);  // floor(1.5 + 0.5)
  EXPECT_DOUBLE_EQ(t.ParamToReal(1, 2.0), 3.0);
  EXPECT_DOUBLE_EQ(t.NormalizeParam(0, 48.0), 1.0);
  EXPECT_DOUBLE_EQ(t.NormalizeParam(1, 6.0), 2.0);  // stepped rows are not clamped
  EXPECT_EQ(t.ParamToFixed(0, 0.75), 12 * 65536);
  EXPECT_EQ(t.ParamToFixed(1, 1.0), 3);
  EXPECT_EQ(t.ParamToReal(2, 0.5), 0.0);
}

}  // namespace
