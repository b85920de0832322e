// The records' sizes and field offsets on this 64-bit ABI, as modules of
// other makers expect them.
#include <gtest/gtest.h>

#include <cstddef>

#include "vst2/aeffect.h"

namespace {

TEST(Vst2Layout, EffectRecord) {
  EXPECT_EQ(sizeof(AEffect), 192u);
  EXPECT_EQ(offsetof(AEffect, dispatcher), 8u);
  EXPECT_EQ(offsetof(AEffect, process), 16u);
  EXPECT_EQ(offsetof(AEffect, setParameter), 24u);
  EXPECT_EQ(offsetof(AEffect, getParameter), 32u);
  EXPECT_EQ(offsetof(AEffect, numPrograms), 40u);
  EXPECT_EQ(offsetof(AEffect, numParams), 44u);
  EXPECT_EQ(offsetof(AEffect, numInputs), 48u);
  EXPECT_EQ(offsetof(AEffect, numOutputs), 52u);
  EXPECT_EQ(offsetof(AEffect, flags), 56u);
  EXPECT_EQ(offsetof(AEffect, resvd1), 64u);
  EXPECT_EQ(offsetof(AEffect, initialDelay), 80u);
  EXPECT_EQ(offsetof(AEffect, ioRatio), 92u);
  EXPECT_EQ(offsetof(AEffect, object), 96u);
  EXPECT_EQ(offsetof(AEffect, user), 104u);
  EXPECT_EQ(offsetof(AEffect, uniqueID), 112u);
  EXPECT_EQ(offsetof(AEffect, version), 116u);
  EXPECT_EQ(offsetof(AEffect, processReplacing), 120u);
  EXPECT_EQ(offsetof(AEffect, processDoubleReplacing), 128u);
  EXPECT_EQ(kEffectMagic, 0x56737450);
}

TEST(Vst2Layout, ParameterAndPinProperties) {
  EXPECT_EQ(sizeof(VstParameterProperties), 152u);
  EXPECT_EQ(offsetof(VstParameterProperties, label), 12u);
  EXPECT_EQ(offsetof(VstParameterProperties, flags), 76u);
  EXPECT_EQ(offsetof(VstParameterProperties, minInteger), 80u);
  EXPECT_EQ(offsetof(VstParameterProperties, stepInteger), 88u);
  EXPECT_EQ(offsetof(VstParameterProperties, shortLabel), 96u);
  EXPECT_EQ(offsetof(VstParameterProperties, displayIndex), 104u);
  EXPECT_EQ(offsetof(VstParameterProperties, categoryLabel), 112u);
  EXPECT_EQ(sizeof(VstPinProperties), 128u);
  EXPECT_EQ(offsetof(VstPinProperties, flags), 64u);
  EXPECT_EQ(offsetof(VstPinProperties, shortLabel), 72u);
}

TEST(Vst2Layout, TimeEventsAndSpeakers) {
  EXPECT_EQ(sizeof(ERect), 8u);
  EXPECT_EQ(sizeof(VstTimeInfo), 88u);
  EXPECT_EQ(offsetof(VstTimeInfo, timeSigNumerator), 64u);
  EXPECT_EQ(offsetof(VstTimeInfo, flags), 84u);
  EXPECT_EQ(sizeof(VstEvent), 32u);
  EXPECT_EQ(sizeof(VstMidiEvent), 32u);
  EXPECT_EQ(offsetof(VstMidiEvent, midiData), 24u);
  EXPECT_EQ(offsetof(VstEvents, events), 16u);
  EXPECT_EQ(sizeof(VstSpeakerProperties), 112u);
  EXPECT_EQ(offsetof(VstSpeakerArrangement, speakers), 8u);
}

TEST(Vst2Layout, OpcodeNumbers) {
  EXPECT_EQ(effGetChunk, 23);
  EXPECT_EQ(effSetChunk, 24);
  EXPECT_EQ(effGetProgramNameIndexed, 29);
  EXPECT_EQ(effSetBypass, 44);
  EXPECT_EQ(effGetEffectName, 45);
  EXPECT_EQ(effCanDo, 51);
  EXPECT_EQ(effGetParameterProperties, 56);
  EXPECT_EQ(effGetVstVersion, 58);
  EXPECT_EQ(effStartProcess, 71);
  EXPECT_EQ(effSetProcessPrecision, 77);
  EXPECT_EQ(audioMasterGetTime, 7);
  EXPECT_EQ(audioMasterCanDo, 37);
  EXPECT_EQ(audioMasterGetDirectory, 41);
  EXPECT_EQ(audioMasterUpdateDisplay, 42);
  EXPECT_EQ(audioMasterEndEdit, 44);
  EXPECT_EQ(effFlagsCanDoubleReplacing, 0x1000);
}

}  // namespace
