// Programs, chunks and the default bank file: byte-exact round trips, cut
// chunks, and banks that are not ours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ReverbBFixture.h"
#include "framework/BankFile.h"

namespace {

using namespace reverbb;
using ReverbBBank = ReverbBFixture;

std::vector<uint8_t> PatternedBank(uint8_t seed, int32_t current) {
  std::vector<uint8_t> bank(kBankBytes, 0);
  for (int32_t p = 0; p < kNumPrograms; ++p) {
    uint8_t* r = bank.data() + p * kRecordBytes;
    for (int32_t i = 0; i < kNumParams; ++i) {
      const float v = static_cast<float>((p * 7 + i * 3 + seed) % 11) / 10.0f;
      std::memcpy(r + 4 * i, &v, 4);
    }
    std::snprintf(reinterpret_cast<char*>(r + kNameOffset), 24, "Prog %d", p + seed);
  }
  std::memcpy(bank.data() + kCurrentProgramOffset, &current, 4);
  return bank;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const framework::BankHeader kHeader{AReverbB::kUniqueId, 1, 32};

TEST_F(ReverbBBank, BankAndProgramChunksRoundTripByteForByte) {
  ASSERT_NE(Open(), nullptr);
  const std::vector<uint8_t> bank = PatternedBank(1, 5);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_EQ(host.GetChunk(false), bank);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Prog 6");
  EXPECT_EQ(host.GetParameter(kSize), 0.4f);  // (5 * 7 + 4 * 3 + 1) % 11 / 10
  const std::vector<uint8_t> program(bank.begin() + 2 * kRecordBytes, bank.begin() + 3 * kRecordBytes);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
  const std::vector<uint8_t> after = host.GetChunk(false);
  EXPECT_EQ(std::memcmp(after.data() + 5 * kRecordBytes, program.data(), kRecordBytes), 0);
  // the bank carries the current program in program 0's name field
  host.Dispatch(effSetProgram, 0, 17);
  const std::vector<uint8_t> chunk = host.GetChunk(false);
  int32_t stored = 0;
  std::memcpy(&stored, chunk.data() + kCurrentProgramOffset, 4);
  EXPECT_EQ(stored, 17);
  host.Dispatch(effSetProgram, 0, 3);
  host.SetChunk(chunk, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 17);
}

TEST_F(ReverbBBank, LongChunksAreCutAndABadCurrentProgramIsIgnored) {
  ASSERT_NE(Open(), nullptr);
  host.Dispatch(effSetProgram, 0, 3);
  std::vector<uint8_t> big = PatternedBank(2, 1);
  const std::vector<uint8_t> bank = big;
  big.resize(kBankBytes + 64, 0xAB);
  host.SetChunk(big, false);
  EXPECT_EQ(host.GetChunk(false), bank);
  std::vector<uint8_t> bigProgram(bank.begin(), bank.begin() + kRecordBytes);
  bigProgram.resize(kRecordBytes + 9, 0x11);
  host.Dispatch(effSetProgram, 0, 4);
  host.SetChunk(bigProgram, true);
  EXPECT_EQ(host.GetChunk(true), std::vector<uint8_t>(bank.begin(), bank.begin() + kRecordBytes));
  for (int32_t bad : {32, -1, 1 << 30}) {
    host.SetChunk(PatternedBank(3, bad), false);
    EXPECT_EQ(host.Dispatch(effGetProgram), 4) << bad;
  }
}

TEST_F(ReverbBBank, ValuesOutsideTheNormalRangeInAChunkAreClamped) {
  ASSERT_NE(Open(), nullptr);
  std::vector<uint8_t> bank = PatternedBank(7, 0);
  const float odd[] = {std::nanf(""), 5.0f, -3.0f, INFINITY};
  const int32_t at[] = {kOnOff, kBalance, kHpfFreq, kEq2Type};
  for (int k = 0; k < 4; ++k) std::memcpy(bank.data() + 4 * at[k], &odd[k], 4);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
  EXPECT_EQ(host.GetParameter(kBalance), 1.0f);
  EXPECT_EQ(host.GetParameter(kHpfFreq), 0.0f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, kEq2Type), "L-SH");
  std::vector<float> l(300, 0.25f), r = l;
  host.Process(l, r);  // off: passes through, with every filter designed from clamped values
  EXPECT_EQ(l[299], 0.25f);
}

TEST_F(ReverbBBank, ProgramNamesAreBoundToTwentyThreeCharacters) {
  ASSERT_NE(Open(), nullptr);
  char longName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  host.Dispatch(effSetProgramName, 0, 0, longName);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "ABCDEFGHIJKLMNOPQRSTUVW");
  std::vector<uint8_t> bank = PatternedBank(0, 0);
  std::memcpy(bank.data() + 5 * kRecordBytes + kNameOffset, "123456789012345678901234567", 28);
  host.SetChunk(bank, false);
  char name[64];
  std::memset(name, 'x', sizeof name);
  host.Dispatch(effGetProgramNameIndexed, 5, 0, name);
  EXPECT_STREQ(name, "12345678901234567890123");
}

TEST_F(ReverbBBank, DefaultBankIsReadFromThePresetFolderAndWrittenInItsLayout) {
  std::filesystem::create_directories(presetDir());
  const std::vector<uint8_t> bank = PatternedBank(4, 2);
  ASSERT_TRUE(framework::WriteBankFile((presetDir() + "/" + kBankFileName).c_str(), kHeader, bank.data(), kBankBytes));
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
  EXPECT_EQ(host.GetChunk(false), bank);
  EXPECT_EQ(std::memcmp(e->LoadedBank(), bank.data(), kBankBytes), 0);

  e->CopyProgramToCurrent(7);
  const std::vector<uint8_t> file = ReadFile(presetDir() + "/" + kBankFileName);
  ASSERT_EQ(file.size(), 160u + kBankBytes);
  const uint8_t head[] = {'C', 'c', 'n', 'K', 0, 0, 0, 0, 'F', 'B', 'C', 'h', 0, 0, 0, 1,
                          'V', 'R', 'v', '2', 0, 0, 0, 1, 0, 0, 0, 32};
  EXPECT_EQ(std::memcmp(file.data(), head, sizeof head), 0);
  EXPECT_EQ(file[158], 0x12);  // 4608
  const std::vector<uint8_t> chunk = host.GetChunk(false);
  EXPECT_EQ(std::memcmp(file.data() + 160, chunk.data(), kBankBytes), 0);
  EXPECT_EQ(std::memcmp(chunk.data() + 2 * kRecordBytes, bank.data() + 7 * kRecordBytes, kNameOffset), 0);
  // reverting takes the current program back from the loaded bank
  e->RevertProgram();
  EXPECT_EQ(std::memcmp(e->LiveBank() + 2 * kRecordBytes, bank.data() + 2 * kRecordBytes, kRecordBytes), 0);

  host.SetParameter(kTime, 0.25f);
  e->SaveProgramAs(9, "Saved Nine");
  EXPECT_EQ(host.Dispatch(effGetProgram), 9);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Saved Nine");
  EXPECT_EQ(host.GetParameter(kTime), 0.25f);
  EXPECT_EQ(std::memcmp(e->LiveBank() + 2 * kRecordBytes, bank.data() + 2 * kRecordBytes, kRecordBytes), 0);
  // a new instance starts from the saved bank
  host.Unload();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(host.Dispatch(effGetProgram), 9);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Saved Nine");
}

TEST_F(ReverbBBank, SavingWithoutAPresetFolderReportsTheFailure) {
  // the application-data folder lies under a plain file: no folder can be made
  WriteFile(temp.path() + "/plain", {1, 2, 3});
  setenv("XDG_CONFIG_HOME", (temp.path() + "/plain/appdata").c_str(), 1);
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  host.ClearCalls();
  e->SaveProgramAs(3, "Nowhere");
  EXPECT_EQ(e->LastMessage(), "Failed to save file.");
  EXPECT_EQ(host.CallsOf(audioMasterUpdateDisplay).size(), 1u);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Nowhere");
}

TEST_F(ReverbBBank, ForeignOrDamagedBankFilesLeaveTheDefaults) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"not a chunk", [](std::vector<uint8_t>& f) { f[0] = 'X'; }},
      {"foreign id", [](std::vector<uint8_t>& f) { f[19] = 'w'; }},
      {"chunk size beyond the file", [](std::vector<uint8_t>& f) { f[158] = 0x13; }},
      {"cut short", [](std::vector<uint8_t>& f) { f.resize(1000); }},
      {"header only", [](std::vector<uint8_t>& f) { f.resize(10); }},
  };
  for (const Case& c : cases) {
    const std::string path = pluginDir() + "/" + kBankFileName;
    const std::vector<uint8_t> bank = PatternedBank(5, 4);
    ASSERT_TRUE(framework::WriteBankFile(path.c_str(), kHeader, bank.data(), kBankBytes));
    std::vector<uint8_t> file = ReadFile(path);
    c.damage(file);
    WriteFile(path, file);
    AReverbB* e = Open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(host.Dispatch(effGetProgram), 0) << c.what;
    EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty") << c.what;
    EXPECT_EQ(std::memcmp(e->FactoryBank(), e->LiveBank(), kBankBytes), 0) << c.what;
    host.Unload();
  }
}

TEST_F(ReverbBBank, FactoryBankComesFromThePluginFolder) {
  const std::vector<uint8_t> bank = PatternedBank(6, 0);
  ASSERT_TRUE(framework::WriteBankFile((pluginDir() + "/" + kBankFileName).c_str(), kHeader, bank.data(), kBankBytes));
  AReverbB* e = Open();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::memcmp(e->FactoryBank(), bank.data(), kBankBytes), 0);
  host.SetParameter(kBalance, 0.9f);
  e->RestoreFactoryProgram();
  EXPECT_EQ(std::memcmp(e->LiveBank(), bank.data(), kRecordBytes), 0);
  host.Dispatch(effSetProgram, 0, 4);
  host.SetParameter(kSize, 0.9f);
  e->RestoreFactoryBank();
  EXPECT_EQ(host.GetChunk(false), [&] {
    std::vector<uint8_t> expect = bank;
    const int32_t current = 4;
    std::memcpy(expect.data() + kCurrentProgramOffset, &current, 4);
    return expect;
  }());
}

TEST_F(ReverbBBank, OurFactoryBankIsReadBesideTheModule) {
  const std::string built = std::filesystem::path(QA_REVERBB_MODULE).parent_path().string() + "/" + kBankFileName;
  std::vector<uint8_t> chunk;
  ASSERT_EQ(framework::ReadBankFile(built.c_str(), AReverbB::kUniqueId, kBankBytes, &chunk), framework::BankRead::kLoaded);
  std::filesystem::copy_file(built, pluginDir() + "/" + kBankFileName);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Small Room");
  char name[64];
  host.Dispatch(effGetProgramNameIndexed, 6, 0, name);
  EXPECT_STREQ(name, "Cathedral");
}

}  // namespace
