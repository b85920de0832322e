// The effect shell's dispatcher answers, programs, chunks and lifecycle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "ShellFixture.h"

namespace {

using Shell = ShellFixture;

TEST_F(Shell, ParameterPropertiesFollowTheRangeRows) {
  ASSERT_NE(Create(), nullptr);
  VstParameterProperties p;
  std::memset(&p, 0x5A, sizeof p);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 0, 0, &p), 1);
  EXPECT_EQ(p.flags, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep | kVstParameterIsSwitch);
  EXPECT_EQ(p.minInteger, 0);
  EXPECT_EQ(p.maxInteger, 1);
  EXPECT_EQ(p.stepInteger, 128);
  EXPECT_EQ(p.largeStepInteger, 256);
  EXPECT_EQ(p.displayIndex, 0);
  EXPECT_EQ(p.stepFloat, 0.0f);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 1, 0, &p), 1);
  EXPECT_EQ(p.flags, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep);
  EXPECT_EQ(p.minInteger, -24);
  EXPECT_EQ(p.maxInteger, 24);
  EXPECT_STREQ(p.label, "dB");
  EXPECT_EQ(p.displayIndex, 1);
  EXPECT_EQ(host.Dispatch(effGetParameterProperties, 2, 0, &p), 0);
}

TEST_F(Shell, CanDoAnswersFromItsTable) {
  ASSERT_NE(Create(), nullptr);
  const struct {
    const char* text;
    intptr_t answer;
  } cases[] = {{"sendVstEvents", -1},  {"sendVstMidiEvent", -1}, {"receiveVstEvents", -1},
               {"receiveVstMidiEvent", -1}, {"receiveVstTimeInfo", -1}, {"offline", -1},
               {"midiProgramNames", -1},    {"bypass", 0},              {"offlineX", 0},
               {"", 0}};
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, text.data()), c.answer) << c.text;
  }
  EXPECT_EQ(host.Dispatch(effSetBypass, 0, 1), 0);
}

TEST_F(Shell, ProgramsKeepRecordsInTheirOwnOrder) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty");
  host.SetParameter(1, 0.3f);
  float record[2];
  std::memcpy(record, fx->WorkingBank().data(), sizeof record);
  EXPECT_FLOAT_EQ(record[0], 0.3f);  // the gain sits first in the record
  EXPECT_FLOAT_EQ(record[1], 1.0f);
  host.Dispatch(effSetProgram, 0, 3);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
  host.Dispatch(effSetProgram, 0, 4);  // outside: ignored
  host.Dispatch(effSetProgram, 0, -1);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);
  host.Dispatch(effSetProgram, 0, 0);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.3f);
}

TEST_F(Shell, ProgramNamesAreCutAtTwentyThreeCharacters) {
  ASSERT_NE(Create(), nullptr);
  std::string name = "abcdefghijklmnopqrstuvwxyz0123";
  host.Dispatch(effSetProgramName, 0, 0, name.data());
  EXPECT_EQ(host.DispatchText(effGetProgramName), name.substr(0, 23));
  char text[64] = {};
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 0, 0, text), 1);
  EXPECT_EQ(std::string(text), name.substr(0, 23));
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 4, 0, text), 0);
}

// Each wrong size on its own, the ones a missing check would copy without
// overrunning first, so a refusal that is gone shows as a changed bank.
TEST_F(Shell, ChunksOfOtherSizesAreRefused) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effSetProgram, 0, 2);
  const std::vector<uint8_t> before = fx->WorkingBank();
  const float gainBefore = host.GetParameter(1);
  const auto bankBytes = static_cast<size_t>(fx->BankBytes());
  const auto recordBytes = static_cast<size_t>(fx->RecordBytes());
  struct Case {
    size_t size;
    bool program;
  } cases[] = {{10, false},          {bankBytes - 1, false}, {recordBytes, false}, {10, true},
               {recordBytes - 1, true}, {bankBytes, true},    {recordBytes + 1, true}, {bankBytes + 100, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> chunk(c.size, 0x7F);
    host.SetChunk(chunk, c.program);
    EXPECT_EQ(fx->WorkingBank(), before) << c.size << (c.program ? " program" : " bank");
    EXPECT_EQ(host.Dispatch(effGetProgram), 2) << c.size;
    EXPECT_EQ(host.GetParameter(1), gainBefore) << c.size;
  }
}

TEST_F(Shell, ABankChunkMakesItsStoredProgramCurrentWhenInRange) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effSetProgram, 0, 1);
  std::vector<uint8_t> bank = host.GetChunk(false);
  int32_t stored = 0;
  std::memcpy(&stored, bank.data() + 8 + 24, 4);
  EXPECT_EQ(stored, 1);
  host.Dispatch(effSetProgram, 0, 3);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 1);
  int32_t outside = 77;
  std::memcpy(bank.data() + 8 + 24, &outside, 4);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
}

TEST_F(Shell, AProgramChunkChangesOnlyTheCurrentProgram) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effSetProgram, 0, 2);
  std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), static_cast<size_t>(fx->RecordBytes()));
  const float gain = 0.125f;
  std::memcpy(program.data(), &gain, 4);
  host.SetChunk(program, true);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.125f);
  host.Dispatch(effSetProgram, 0, 1);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
}

TEST_F(Shell, ResumeAndSuspendDriveThePowerSwitchOnly) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.SetParameter(0, 0.0f);
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
  float record[2];
  std::memcpy(record, fx->WorkingBank().data(), sizeof record);
  EXPECT_EQ(record[1], 0.0f);  // the program keeps its own switch
  const int resets = fx->resets;
  host.Suspend();
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  EXPECT_EQ(fx->resets, resets + 1);
  host.Dispatch(effStartProcess);
  EXPECT_EQ(fx->resets, resets + 2);
}

TEST_F(Shell, ControlAndTextChangesAreReportedToTheHost) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.ClearCalls();
  fx->SetParameterFromControl(1, 0.625f);
  ASSERT_EQ(host.CallsOf(audioMasterAutomate).size(), 1u);
  EXPECT_EQ(host.CallsOf(audioMasterAutomate)[0].opt, 0.625f);
  host.ClearCalls();
  fx->SetParameterFromText(1, 6.0);  // dB
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.625f);
  // a typed value is one edit: begin, its report, end
  std::vector<std::pair<int32_t, int32_t>> edit;
  for (const HostCallRecord& call : host.calls()) edit.emplace_back(call.opcode, call.index);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {audioMasterBeginEdit, 1}, {audioMasterAutomate, 1}, {audioMasterEndEdit, 1}};
  ASSERT_EQ(edit, expected);
  EXPECT_EQ(host.calls()[1].opt, 0.625f);
}

TEST_F(Shell, RevertRestoreAndCopyWorkOnTheCurrentProgram) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  host.SetParameter(1, 0.9f);
  fx->RevertProgram();
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
  host.SetParameter(1, 0.1f);
  host.ClearCalls();
  fx->RestoreFactoryProgram();
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
  EXPECT_EQ(host.CallsOf(audioMasterUpdateDisplay).size(), 1u);
  host.SetParameter(1, 0.2f);
  host.Dispatch(effSetProgram, 0, 3);
  fx->CopyProgram(0);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.2f);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);
  // A source outside the bank copies nothing.
  host.SetParameter(1, 0.7f);
  const std::vector<uint8_t> before = fx->WorkingBank();
  for (int32_t outside : {-1, 4, 5, 1 << 20, -(1 << 20)}) {
    fx->CopyProgram(outside);
    EXPECT_EQ(fx->WorkingBank(), before) << outside;
    EXPECT_FLOAT_EQ(host.GetParameter(1), 0.7f) << outside;
  }
}

TEST_F(Shell, TheProcessCounterWrapsFromItsStart) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->ProcessCounter(), 0xFFFF);
  std::vector<float> l(4, 0.0f), r(4, 0.0f);
  host.Process(l, r);
  EXPECT_EQ(fx->ProcessCounter(), 0);
  EXPECT_EQ(+fx->Format().nSamplesPerSec, 44100u);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  EXPECT_EQ(+fx->Format().nSamplesPerSec, 96000u);
  EXPECT_EQ(+fx->Format().nAvgBytesPerSec, 768000u);
}

// The double call converts through buffers kept with the block size: blocks
// shorter and longer than announced, in any order, each count once.
TEST_F(Shell, DoubleBlocksOfAnyLengthPassThroughTheFloatProcessing) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  host.Dispatch(effSetBlockSize, 0, 8);
  host.Resume();
  host.SetParameter(1, 0.75f);  // +12 dB
  const float g = static_cast<float>(std::pow(10.0, 12.0 / 20.0));
  uint16_t counter = fx->ProcessCounter();
  for (int frames : {8, 3, 40, 0, 1, 9}) {
    std::vector<double> l(static_cast<size_t>(frames)), r(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) l[size_t(i)] = 0.01 * (i + 1), r[size_t(i)] = -0.02 * (frames - i);
    const std::vector<double> inL = l, inR = r;
    host.ProcessDouble(l, r);
    for (int i = 0; i < frames; ++i) {
      ASSERT_NEAR(l[size_t(i)], inL[size_t(i)] * g, 1e-6) << frames << " " << i;
      ASSERT_NEAR(r[size_t(i)], inR[size_t(i)] * g, 1e-6) << frames << " " << i;
    }
    if (frames > 0) EXPECT_EQ(fx->ProcessCounter(), ++counter) << frames;
  }
}

}  // namespace
