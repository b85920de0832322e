// Parameter texts, properties and the two linked level laws.
#include <dlfcn.h>

#include "CompressorBRig.h"

namespace {

using P = CompressorB::Param;
using CompressorBParams = CompressorBRig;

TEST_F(CompressorBParams, ModuleDescribesItself) {
  TestHost module;
  ASSERT_TRUE(module.Load(QA_COMPRESSORB_MODULE)) << module.loadError();
  AEffect* e = module.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'x', 'C', 'G'));
  EXPECT_EQ(e->numParams, 23);
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->flags & (effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanMono | effFlagsCanDoubleReplacing),
            effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanMono | effFlagsCanDoubleReplacing);
  EXPECT_EQ(module.DispatchText(effGetEffectName), "Dyn Gate");
  EXPECT_EQ(module.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(module.Dispatch(effGetPlugCategory), kPlugCategEffect);
  EXPECT_EQ(module.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
  EXPECT_EQ(module.Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstEvents")), -1);
  EXPECT_EQ(module.Dispatch(effCanBeAutomated, P::kGateVu), 0);
  EXPECT_EQ(module.Dispatch(effCanBeAutomated, P::kGateHold), 1);
}

TEST_F(CompressorBParams, DisplaysAndProperties) {
  EXPECT_EQ(Display(P::kHiCutFreq), "20000");
  EXPECT_EQ(Display(P::kGateOpen), "-100.0");
  EXPECT_EQ(Display(P::kGateVu), "Reduction");
  EXPECT_EQ(Display(P::kOnOff), "ON");
  EXPECT_EQ(Display(P::kGateHold), "0.1");
  EXPECT_EQ(host.DispatchText(effGetParamName, P::kInputLevel), "Iutput Leve");
  struct Case {
    int32_t index, min, max, flags, step;
  } cases[] = {{P::kCompRatio, 1, 64, 0x54, 1}, {P::kOutputLevel, -59, 18, 0x54, 1},
               {P::kGateHold, 0, 5000, 0x54, 1}, {P::kCompVu, 0, 2, 0x1A, 2}, {P::kOnOff, 0, 1, 0x1A, 1}};
  for (const Case& c : cases) {
    VstParameterProperties p{};
    ASSERT_EQ(host.Dispatch(effGetParameterProperties, c.index, 0, &p), 1);
    EXPECT_EQ(p.minInteger, c.min) << c.index;
    EXPECT_EQ(p.maxInteger, c.max) << c.index;
    EXPECT_EQ(p.flags, c.flags) << c.index;
    EXPECT_EQ(p.stepInteger, c.step) << c.index;
  }
  VstParameterProperties p{};
  EXPECT_EQ(host.Dispatch(effGetParameterProperties, 23, 0, &p), 0);
}

TEST_F(CompressorBParams, LevelsAndFactorsMoveTogetherAtSixDecibelsPerDoubling) {
  struct ToFactor {
    int32_t levelTenths;
    float factor;
  } toFactor[] = {{180, 8.0f}, {-60, 0.499f}, {0, 1.0f}, {-593, 0.001f}};
  for (const ToFactor& c : toFactor) {
    SetTicks(P::kOutputLevel, c.levelTenths);
    EXPECT_NEAR(fx->Record(CompressorB::kOutputFactor).GetDisplayValue(), c.factor + 0.00005f, 1e-6) << c.levelTenths;
  }
  struct ToLevel {
    int32_t id, factorThousandths;
    const char* shown;
  } toLevel[] = {{CompressorB::kOutputFactor, 500, "-5.9"},
                 {CompressorB::kOutputFactor, 2000, "6.0"},
                 {CompressorB::kOutputFactor, 8000, "18.0"},
                 {CompressorB::kInputFactor, 1, "-59.3"}};
  for (const ToLevel& c : toLevel) {
    SetTicks(c.id, c.factorThousandths);
    const int32_t level = c.id == CompressorB::kOutputFactor ? P::kOutputLevel : P::kInputLevel;
    EXPECT_EQ(Display(level), c.shown) << c.factorThousandths;
    // the program follows the level parameter
    float stored = 0;
    std::memcpy(&stored, host.GetChunk(true).data() + 4 * level, 4);
    EXPECT_EQ(stored, host.GetParameter(level));
  }
}

TEST_F(CompressorBParams, MonitorBelongsToNoProgram) {
  host.SetParameter(CompressorB::kMonitor, 1.0f);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  host.Dispatch(effSetProgram, 0, 3);
  host.SetChunk(bank, false);
  EXPECT_EQ(fx->Record(CompressorB::kMonitor).GetIntValue(), 1);
  EXPECT_EQ(host.GetParameter(CompressorB::kMonitor), 0.0f);
}

}  // namespace
