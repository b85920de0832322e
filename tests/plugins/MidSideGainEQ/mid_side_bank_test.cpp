// Programs, chunks and the default bank file of the mid/side equaliser,
// byte for byte: 104-byte records, 3328-byte banks, 3488-byte files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "AMidSideGainEQ.h"
#include "MidSideFixture.h"

namespace {

using MidSideBank = MidSideFixture;

const float kDefaults[19] = {1.0f,        593.0f / 653, 1.0f, 0.0f,        0.5f, 1.0f / 3, 0.5f,
                             0.5f,        0.5f,         1.0f / 3,          593.0f / 653, 0.0f, 0.5f, 1.0f / 3,
                             0.5f,        0.5f,         0.5f, 1.0f / 3,    593.0f / 653};

std::vector<uint8_t> RandomBank(unsigned seed, int32_t current) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<uint8_t> bank(3328, 0);
  for (int p = 0; p < 32; ++p) {
    uint8_t* r = bank.data() + 104 * p;
    for (int k = 0; k < 19; ++k) {
      // Switches and lists at their grid so the bank reads back unchanged.
      float v = u(rng);
      if (k == 0 || k == 3 || k == 11) v = v < 0.5f ? 0.0f : 1.0f;
      std::memcpy(r + 4 * k, &v, 4);
    }
    const std::string name = "Prog " + std::to_string(p);
    std::memcpy(r + 76, name.c_str(), name.size() + 1);
  }
  std::memcpy(bank.data() + 100, &current, 4);
  return bank;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> BankFile(const std::vector<uint8_t>& chunk, const char* id = "VxMS") {
  std::vector<uint8_t> f = {'C', 'c', 'n', 'K', 0, 0, 0, 0, 'F', 'B', 'C', 'h', 0, 0, 0, 1};
  f.insert(f.end(), id, id + 4);
  const uint8_t tail[] = {0, 0, 3, 0xE8, 0, 0, 0, 32};
  f.insert(f.end(), tail, tail + 8);
  f.resize(156, 0);
  const auto n = static_cast<uint32_t>(chunk.size());
  const uint8_t size[] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
  f.insert(f.end(), size, size + 4);
  f.insert(f.end(), chunk.begin(), chunk.end());
  return f;
}

TEST_F(MidSideBank, FreshBankHoldsDefaultsNamedEmpty) {
  Start();
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 3328u);
  for (int p = 0; p < 32; ++p) {
    const uint8_t* r = bank.data() + 104 * p;
    EXPECT_EQ(0, std::memcmp(r, kDefaults, 76)) << p;
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 76), "Empty");
  }
  int32_t current = -1;
  std::memcpy(&current, bank.data() + 100, 4);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(host.GetChunk(true).size(), 104u);
}

TEST_F(MidSideBank, ChunksRoundTripByteForByte) {
  Start();
  const std::vector<uint8_t> bank = RandomBank(1, 5);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_EQ(host.GetChunk(false), bank);
  float v = 0;
  std::memcpy(&v, bank.data() + 104 * 5 + 4 * 6, 4);
  EXPECT_FLOAT_EQ(host.GetParameter(6), v);

  std::vector<uint8_t> program(bank.begin() + 104 * 9, bank.begin() + 104 * 10);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Prog 9");
  // Only the current program changed.
  std::vector<uint8_t> after = host.GetChunk(false);
  EXPECT_EQ(0, std::memcmp(after.data() + 104 * 4, bank.data() + 104 * 4, 104));
}

TEST_F(MidSideBank, WrongSizesAndIndicesAreIgnored) {
  Start();
  const std::vector<uint8_t> bank = RandomBank(2, 3);
  host.SetChunk(bank, false);
  std::vector<uint8_t> longer = bank;
  longer.push_back(0);
  host.SetChunk(longer, false);
  host.SetChunk(std::vector<uint8_t>(bank.begin(), bank.end() - 1), false);
  host.SetChunk(std::vector<uint8_t>(103, 0xFF), true);
  EXPECT_EQ(host.GetChunk(false), bank);
  // A stored current program out of range keeps the current one.
  std::vector<uint8_t> odd = RandomBank(3, 99);
  host.SetChunk(odd, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);
  for (int32_t bad : {-1, 32, 1000}) {
    host.Dispatch(effSetProgram, 0, bad);
    EXPECT_EQ(host.Dispatch(effGetProgram), 3) << bad;
  }
  host.Dispatch(effSetProgram, 0, 31);
  EXPECT_EQ(host.Dispatch(effGetProgram), 31);
  char name[] = "A name much longer than the field";
  host.Dispatch(effSetProgramName, 0, 0, name);
  EXPECT_EQ(host.DispatchText(effGetProgramName), std::string(name).substr(0, 23));
}

// Values a host or a damaged chunk gives outside 0..1 are brought into range.
TEST_F(MidSideBank, OutOfRangeValuesAreClamped) {
  Start();
  std::vector<uint8_t> program = host.GetChunk(true);
  const float wild[3] = {1.5e11f, std::nanf(""), -5.0f};
  std::memcpy(program.data() + 4 * 4, wild, sizeof wild);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetParameter(4), 1.0f);
  EXPECT_EQ(host.GetParameter(5), 0.0f);
  EXPECT_EQ(host.GetParameter(6), 0.0f);
  host.SetParameter(8, -1e30f);
  host.SetParameter(1000, 7e9f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 8), "-12.0");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 1), "6.0");
}

TEST_F(MidSideBank, DefaultBankFileIsReadAtOpenAndWrittenByStore) {
  std::filesystem::create_directories(presetDir());
  const std::vector<uint8_t> bank = RandomBank(4, 7);
  WriteFile(presetDir() + "/MidSideGainEQDef.fxb", BankFile(bank));
  Start();
  EXPECT_EQ(host.Dispatch(effGetProgram), 7);
  EXPECT_EQ(host.GetChunk(false), bank);
}

TEST_F(MidSideBank, DamagedOrForeignBankFilesLeaveTheDefaults) {
  std::filesystem::create_directories(presetDir());
  const std::vector<uint8_t> bank = RandomBank(5, 2);
  const std::vector<uint8_t> whole = BankFile(bank);
  const std::vector<std::vector<uint8_t>> files = {
      std::vector<uint8_t>(whole.begin(), whole.begin() + 1000),  // cut short
      std::vector<uint8_t>(whole.begin(), whole.begin() + 100),   // header cut short
      BankFile(bank, "V8EQ"),                                     // another plug-in's
      BankFile(std::vector<uint8_t>(bank.begin(), bank.end() - 104)),
  };
  for (const std::vector<uint8_t>& file : files) {
    WriteFile(presetDir() + "/MidSideGainEQDef.fxb", file);
    TestHost fresh;
    fresh.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(fresh.Load(QA_MID_SIDE_MODULE));
    fresh.Dispatch(effOpen);
    EXPECT_EQ(fresh.Dispatch(effGetProgram), 0);
    const std::vector<uint8_t> got = fresh.GetChunk(false);
    EXPECT_EQ(0, std::memcmp(got.data(), kDefaults, 76)) << file.size();
  }
}

// A host folder longer than the path buffers is skipped, not copied past their end.
TEST_F(MidSideBank, OverlongHostFolderIsSkipped) {
  std::filesystem::create_directories(presetDir());
  host.SetDirectory("/" + std::string(400, 'f') + "/");
  Start();
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  EXPECT_EQ(host.GetChunk(false).size(), 3328u);
}

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQ>(host); }

TEST_F(MidSideBank, StoringAPresetWritesTheWholeBank) {
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effOpen);
  auto* fx = static_cast<AMidSideGainEQ*>(static_cast<AudioEffect*>(host.effect()->object));
  host.SetParameter(6, 0.75f);
  EXPECT_EQ(fx->StorePreset(4, "Bright"), 1);
  EXPECT_EQ(host.Dispatch(effGetProgram), 4);
  const std::vector<uint8_t> file = FileBytes(presetDir() + "/MidSideGainEQDef.fxb");
  ASSERT_EQ(file.size(), 3488u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 20, file.begin() + 24), (std::vector<uint8_t>{0, 0, 3, 0xE8}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 160, file.end()), host.GetChunk(false));
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Bright");
  // Applying program 4 to program 0 copies its values and its name.
  host.Dispatch(effSetProgram, 0, 0);
  fx->ApplyPreset(4);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Bright");
  EXPECT_FLOAT_EQ(host.GetParameter(6), 0.75f);
}

TEST_F(MidSideBank, WithoutAPresetFolderNothingIsSaved) {
  setenv("XDG_CONFIG_HOME", "/proc/no-such-folder", 1);
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effOpen);
  auto* fx = static_cast<AMidSideGainEQ*>(static_cast<AudioEffect*>(host.effect()->object));
  EXPECT_EQ(fx->StorePreset(1, "Lost"), 0);
  EXPECT_FALSE(std::filesystem::exists("MidSideGainEQDef.fxb"));
}

}  // namespace
