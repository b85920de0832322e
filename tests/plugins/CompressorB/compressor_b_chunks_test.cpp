// Program and bank chunks in every recognised layout, and the default bank file.
#include <cstring>
#include <fstream>

#include "CompressorBRig.h"
#include "framework/BankFile.h"

namespace {

using P = CompressorB::Param;

float ValueAt(const std::vector<uint8_t>& bank, int32_t program, int32_t index) {
  float v = 0;
  std::memcpy(&v, bank.data() + 124 * program + 4 * index, 4);
  return v;
}

class CompressorBChunks : public CompressorBRig {
 protected:
  void Fill() {
    host.Dispatch(effSetProgram, 0, 5);
    for (int32_t i = 0; i < CompressorB::kParams; ++i) host.SetParameter(i, static_cast<float>(i + 1) / 29.0f);
    char name[] = "Five";
    host.Dispatch(effSetProgramName, 0, 0, name);
  }
};

TEST_F(CompressorBChunks, DefaultBankHoldsEmptyProgramsWithTheLegacyField) {
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 3968u);
  for (int32_t p = 0; p < 32; ++p) {
    EXPECT_STREQ(reinterpret_cast<const char*>(bank.data() + 124 * p + 92), "Empty");
    int32_t last = 0;
    std::memcpy(&last, bank.data() + 124 * p + 120, 4);
    EXPECT_EQ(last, 1100);
  }
  EXPECT_NEAR(ValueAt(bank, 3, P::kOutputLevel), 0.767141f, 1e-6);
}

TEST_F(CompressorBChunks, BankAndProgramRoundTripByteForByteAndRestoreTheIndex) {
  Fill();
  const std::vector<uint8_t> bank = host.GetChunk(false), program = host.GetChunk(true);
  ASSERT_EQ(program.size(), 124u);
  TestHost other;
  ASSERT_TRUE(other.Create(&framework::CreateEffect<CompressorB>));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 5);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_EQ(other.GetParameter(P::kGateHold), 10.0f / 29.0f);
  other.Dispatch(effSetProgram, 0, 1);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
  // a stored index outside the bank falls back to program 0
  std::vector<uint8_t> wild = bank;
  const int32_t bad = 99;
  std::memcpy(wild.data() + 116, &bad, 4);
  other.SetChunk(wild, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 0);
}

TEST_F(CompressorBChunks, OlderLayoutsAreConvertedAndOtherSizesRefused) {
  Fill();
  const std::vector<uint8_t> bank = host.GetChunk(false);
  // 32 older records of 120 bytes: values 7 and 8 exchanged and rescaled, the index kept
  std::vector<uint8_t> legacy(3840);
  for (int p = 0; p < 32; ++p) std::memcpy(legacy.data() + 120 * p, bank.data() + 124 * p, 120);
  const float old7 = 0.0012f, old8 = 0.3f;
  std::memcpy(legacy.data() + 120 * 2 + 28, &old7, 4);
  std::memcpy(legacy.data() + 120 * 2 + 32, &old8, 4);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetChunk(legacy, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
  const std::vector<uint8_t> converted = host.GetChunk(false);
  EXPECT_FLOAT_EQ(ValueAt(converted, 2, 8), (12 - 10) / 49990.0f);
  EXPECT_FLOAT_EQ(ValueAt(converted, 2, 7), std::round(0.3 * 49990 + 10) / 10000.0f);
  int32_t last = 0;
  std::memcpy(&last, converted.data() + 124 * 2 + 120, 4);
  EXPECT_EQ(last, 1100);  // the field the older record lacks keeps what it had
  // 32 records of 128 bytes: the first 124 of each
  std::vector<uint8_t> padded(4096, 0xEE);
  for (int p = 0; p < 32; ++p) std::memcpy(padded.data() + 128 * p, bank.data() + 124 * p, 124);
  host.SetChunk(padded, false);
  EXPECT_EQ(host.GetChunk(false), [&] {
    std::vector<uint8_t> b = bank;
    std::memcpy(b.data() + 116, converted.data() + 116, 4);  // the index is the current one
    return b;
  }());
  // sizes that fit no layout change nothing and are not read past their end
  const std::vector<uint8_t> before = host.GetChunk(false);
  for (size_t size : {0u, 1u, 119u, 121u, 125u, 3000u, 3839u, 3841u, 3967u, 3969u, 5000u}) {
    std::vector<uint8_t> odd(size, 0x7F);
    host.SetChunk(odd, false);
    host.SetChunk(odd, true);
    EXPECT_EQ(host.GetChunk(false), before) << size;
  }
  // an older 120-byte program is converted too
  std::vector<uint8_t> program(converted.begin() + 124 * 2, converted.begin() + 124 * 2 + 120);
  std::memcpy(program.data() + 28, &old7, 4);
  std::memcpy(program.data() + 32, &old8, 4);
  host.SetChunk(program, true);
  EXPECT_FLOAT_EQ(host.GetParameter(8), (12 - 10) / 49990.0f);
}

TEST_F(CompressorBChunks, SavedBankFileReloadsIntoANewInstance) {
  Fill();
  ASSERT_EQ(fx->SaveProgramToBank(9, "Nine"), 1);
  const std::string file = presetDir() + "/DynGateDef.fxb";
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 160u + 3968u);
  EXPECT_EQ(bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23], 2000);  // plug-in version
  EXPECT_EQ(bytes[27], 32);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 160, bytes.end()), bank);

  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Create(&framework::CreateEffect<CompressorB>));
  other.Dispatch(effOpen);
  EXPECT_EQ(other.Dispatch(effGetProgram), 9);
  EXPECT_EQ(other.DispatchText(effGetProgramName), "Nine");
  EXPECT_EQ(other.GetChunk(false), bank);
}

TEST_F(CompressorBChunks, MenuCopyRewritesTheFileAtOnce) {
  Fill();
  host.Dispatch(effSetProgram, 0, 0);
  fx->CopyProgram(5);
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Five");
  EXPECT_EQ(fx->IsProgramModified(), 1);
  std::ifstream in(presetDir() + "/DynGateDef.fxb", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 160u + 3968u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 160 + 92), "Five");
}

class CompressorBNoFolder : public CompressorBRig {
 protected:
  void SetUp() override {
    PluginRig::SetUp();
    // a bank in the current folder, which no empty preset folder may stand for
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    std::vector<uint8_t> bank(3968, 0);
    std::memcpy(bank.data() + 92, "Stray", 6);
    ASSERT_TRUE(framework::WriteBankFile("DynGateDef.fxb", {CompressorB::kUniqueId, 2000, 32}, bank.data(), 3968));
    // an application-data folder under a plain file can be neither found nor made
    std::ofstream(temp.path() + "/plain") << "x";
    setenv("XDG_CONFIG_HOME", (temp.path() + "/plain/appdata").c_str(), 1);
    host.reportDirectory = false;
    ASSERT_TRUE(Create());
  }
  void TearDown() override {
    std::filesystem::current_path(cwd_);
    CompressorBRig::TearDown();
  }
  std::filesystem::path cwd_;
};

TEST_F(CompressorBNoFolder, NothingIsReadFromOrSavedIntoTheCurrentFolder) {
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty");
  const auto before = std::filesystem::last_write_time(temp.path() + "/DynGateDef.fxb");
  EXPECT_EQ(fx->SaveProgramToBank(1, "Lost"), 0);
  EXPECT_EQ(fx->Messages(), std::vector<int32_t>{20001});
  EXPECT_EQ(std::filesystem::last_write_time(temp.path() + "/DynGateDef.fxb"), before);
}

}  // namespace
