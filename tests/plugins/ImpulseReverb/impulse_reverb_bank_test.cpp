// Programs, chunks and the default bank file: byte-exact round trips and
// the refusal of chunks and files that are not ours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ImpulseReverbFixture.h"
#include "framework/BankFile.h"

namespace {

using namespace impulsereverb;
using ImpulseReverbBank = ImpulseReverbFixture;

std::vector<uint8_t> PatternedBank(uint8_t seed, int32_t current) {
  std::vector<uint8_t> bank(kBankBytes, 0);
  for (int32_t p = 0; p < kNumPrograms; ++p) {
    uint8_t* r = bank.data() + p * kRecordBytes;
    for (int32_t i = 0; i < kNumParams; ++i) {
      // values away from the impulse controls, whose ranges move with the impulse
      const float v = (i >= 3 && i <= 6) || i == 28 ? 0.0f : static_cast<float>((p * 7 + i * 3 + seed) % 11) / 10.0f;
      std::memcpy(r + 4 * i, &v, 4);
    }
    std::snprintf(reinterpret_cast<char*>(r + kNameOffset), 24, "Prog %d", p + seed);
  }
  std::memcpy(bank.data() + kCurrentProgramOffset, &current, 4);
  return bank;
}

TEST_F(ImpulseReverbBank, BankAndProgramChunksRoundTripByteForByte) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<uint8_t> bank = PatternedBank(1, 5);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_EQ(host.GetChunk(false), bank);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Prog 6");
  std::vector<uint8_t> program(bank.begin() + 2 * kRecordBytes, bank.begin() + 3 * kRecordBytes);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
  const std::vector<uint8_t> after = host.GetChunk(false);
  EXPECT_EQ(std::memcmp(after.data() + 5 * kRecordBytes, program.data(), kRecordBytes), 0);
}

TEST_F(ImpulseReverbBank, OversizedChunksAreRefusedAndABadCurrentProgramIsIgnored) {
  ASSERT_NE(Open(), nullptr);
  host.Dispatch(effSetProgram, 0, 3);
  const std::vector<uint8_t> before = host.GetChunk(false);
  std::vector<uint8_t> big = PatternedBank(2, 1);
  big.resize(kBankBytes + 4, 0xAB);
  host.SetChunk(big, false);
  EXPECT_EQ(host.GetChunk(false), before);
  std::vector<uint8_t> bigProgram(kRecordBytes + 1, 0x11);
  host.SetChunk(bigProgram, true);
  EXPECT_EQ(host.GetChunk(false), before);
  for (int32_t bad : {32, -1, 1 << 30}) {
    host.SetChunk(PatternedBank(3, bad), false);
    EXPECT_EQ(host.Dispatch(effGetProgram), 3) << bad;
  }
}

TEST_F(ImpulseReverbBank, ValuesOutsideTheNormalRangeInAChunkAreClamped) {
  ASSERT_NE(Open(), nullptr);
  std::vector<uint8_t> bank = PatternedBank(7, 0);
  const float odd[] = {std::nanf(""), 5.0f, -3.0f, INFINITY};
  const int32_t at[] = {kOnOff, kBalance, kHpfFreq, kEq2Type};
  for (int k = 0; k < 4; ++k) std::memcpy(bank.data() + 4 * at[k], &odd[k], 4);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
  EXPECT_EQ(host.GetParameter(kBalance), 1.0f);
  EXPECT_EQ(host.GetParameter(kHpfFreq), 0.0f);
  EXPECT_EQ(host.GetParameter(kEq2Type), 1.0f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, kEq2Type), "L-SH");
}

TEST_F(ImpulseReverbBank, ProgramNamesAreBoundToTwentyThreeCharacters) {
  ASSERT_NE(Open(), nullptr);
  char longName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  host.Dispatch(effSetProgramName, 0, 0, longName);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "ABCDEFGHIJKLMNOPQRSTUVW");
  // a stored 24-character name (the dialog's limit) is handed out cut to 23
  std::vector<uint8_t> bank = PatternedBank(0, 0);
  std::memcpy(bank.data() + kNameOffset, "123456789012345678901234", 24);
  host.SetChunk(bank, false);
  char name[64];
  std::memset(name, 'x', sizeof name);
  host.Dispatch(effGetProgramNameIndexed, 0, 0, name);
  EXPECT_STREQ(name, "12345678901234567890123");
}

TEST_F(ImpulseReverbBank, DefaultBankFileIsReadAndWrittenInItsLayout) {
  std::filesystem::create_directories(presetDir());
  const std::vector<uint8_t> bank = PatternedBank(4, 2);
  const framework::BankHeader header{vst2::FourCC('V', 'R', 'R', 'v'), 1, 32};
  ASSERT_TRUE(framework::WriteBankFile((presetDir() + "/" + kBankFileName).c_str(), header, bank.data(), kBankBytes));
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
  EXPECT_EQ(host.GetChunk(false), bank);
  EXPECT_EQ(std::memcmp(e->SavedBank(), bank.data(), kBankBytes), 0);
  EXPECT_EQ(e->IsProgramModified(), 0);
  // copying program 7 over the current one writes the file; unsaved until saved
  e->CopyProgramToCurrent(7);
  EXPECT_EQ(e->IsProgramModified(), 1);
  const std::vector<uint8_t> file = ReadFile(presetDir() + "/" + kBankFileName);
  ASSERT_EQ(file.size(), 160u + kBankBytes);
  const uint8_t head[] = {'C', 'c', 'n', 'K', 0, 0, 0, 0, 'F', 'B', 'C', 'h', 0, 0, 0, 1,
                          'V', 'R', 'R', 'v', 0, 0, 0, 1, 0, 0, 0, 32};
  EXPECT_EQ(std::memcmp(file.data(), head, sizeof head), 0);
  for (size_t i = 28; i < 156; ++i) ASSERT_EQ(file[i], 0) << i;
  EXPECT_EQ(file[156], 0x00);
  EXPECT_EQ(file[158], 0x12);  // 4608
  EXPECT_EQ(file[159], 0x00);
  const std::vector<uint8_t> chunk = host.GetChunk(false);
  for (size_t i = 0; i < kBankBytes; ++i) ASSERT_EQ(file[160 + i], chunk[i]) << i;
  e->RevertProgram();
  EXPECT_EQ(e->IsProgramModified(), 0);
  // saving as program 9 keeps the change there and drops it from the old current
  host.SetParameter(kBalance, 0.25f);
  e->SaveProgramAs(9, "Saved Nine");
  EXPECT_EQ(host.Dispatch(effGetProgram), 9);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Saved Nine");
  EXPECT_EQ(e->IsProgramModified(), 0);
  EXPECT_EQ(std::memcmp(e->WorkingBank() + 2 * kRecordBytes, bank.data() + 2 * kRecordBytes, kRecordBytes), 0);
}

TEST_F(ImpulseReverbBank, ForeignOrDamagedBankFilesLeaveTheDefaults) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"not a chunk", [](std::vector<uint8_t>& f) { f[0] = 'X'; }},
      {"foreign id", [](std::vector<uint8_t>& f) { f[19] = 'w'; }},
      {"chunk larger than the bank", [](std::vector<uint8_t>& f) { f[158] = 0x13; }},
      {"cut short", [](std::vector<uint8_t>& f) { f.resize(1000); }},
      {"header only", [](std::vector<uint8_t>& f) { f.resize(10); }},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bank = PatternedBank(5, 4);
    const std::string path = pluginDir() + "/" + kBankFileName;
    const framework::BankHeader header{vst2::FourCC('V', 'R', 'R', 'v'), 1, 32};
    ASSERT_TRUE(framework::WriteBankFile(path.c_str(), header, bank.data(), kBankBytes));
    std::vector<uint8_t> file = ReadFile(path);
    c.damage(file);
    WriteFile(path, file);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(host.Dispatch(effGetProgram), 0) << c.what;
    EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty") << c.what;
    host.Unload();
  }
}

TEST_F(ImpulseReverbBank, FactoryBankComesFromThePluginFolder) {
  const std::vector<uint8_t> bank = PatternedBank(6, 0);
  const framework::BankHeader header{vst2::FourCC('V', 'R', 'R', 'v'), 1, 32};
  ASSERT_TRUE(framework::WriteBankFile((pluginDir() + "/" + kBankFileName).c_str(), header, bank.data(), kBankBytes));
  AImpulseReverb* e = Open();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::memcmp(e->FactoryBank(), bank.data(), kBankBytes), 0);
  host.SetParameter(kBalance, 0.9f);
  e->RestoreFactoryProgram();
  EXPECT_EQ(std::memcmp(e->WorkingBank(), bank.data(), kRecordBytes), 0);
}

}  // namespace
