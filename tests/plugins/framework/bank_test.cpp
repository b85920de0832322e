// Default bank files: lookup order, the factory copy, the file's bytes and
// what a damaged or foreign file leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "ShellFixture.h"
#include "framework/PresetFolder.h"

namespace {

void PutBig(std::vector<unsigned char>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}
void PutText(std::vector<unsigned char>& out, const char* four) { out.insert(out.end(), four, four + 4); }

// A bank file built byte by byte: "CcnK", size, kind, version, id, plug-in version, count, 128 zeros, chunk size.
std::vector<unsigned char> BankFile(const std::vector<uint8_t>& chunk, uint32_t id = ShellTestGain::kUniqueId,
                                    const char* kind = "FBCh", int64_t sizeField = -1) {
  std::vector<unsigned char> out;
  PutText(out, "CcnK");
  PutBig(out, 0);
  PutText(out, kind);
  PutBig(out, 1);
  PutBig(out, id);
  PutBig(out, 1);
  PutBig(out, 4);
  out.insert(out.end(), 128, 0);
  PutBig(out, static_cast<uint32_t>(sizeField < 0 ? static_cast<int64_t>(chunk.size()) : sizeField));
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

// A bank of the test plug-in whose every gain is distinct.
std::vector<uint8_t> DistinctBank(int32_t current) {
  std::vector<uint8_t> bank(4 * 36, 0);
  for (int p = 0; p < 4; ++p) {
    const float values[2] = {0.1f * static_cast<float>(p + 1), 1.0f};
    std::memcpy(bank.data() + p * 36, values, 8);
    std::snprintf(reinterpret_cast<char*>(bank.data() + p * 36 + 8), 24, "Factory %d", p);
  }
  std::memcpy(bank.data() + 8 + 24, &current, 4);
  return bank;
}

class Banks : public ShellFixture {
 protected:
  std::vector<uint8_t> Defaults() {
    TestHost other;
    other.reportDirectory = false;
    other.Create(&framework::CreateEffect<ShellTestGain>);
    return static_cast<ShellTestGain*>(static_cast<AudioEffect*>(other.effect()->object))->WorkingBank();
  }
  std::string pluginBank() const { return pluginDir() + "/ShellTestGainDef.fxb"; }
  std::string presetBank() const { return presetDir() + "/ShellTestGainDef.fxb"; }
};

TEST_F(Banks, WithoutAnyFileEveryProgramIsTheEmptyDefault) {
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  EXPECT_TRUE(std::filesystem::is_directory(presetDir()));
  for (int p = 0; p < 4; ++p) {
    char name[64] = {};
    host.Dispatch(effGetProgramNameIndexed, p, 0, name);
    EXPECT_STREQ(name, "Empty");
  }
  EXPECT_EQ(fx->FactoryBank(), fx->WorkingBank());
  EXPECT_EQ(fx->SavedBank(), fx->WorkingBank());
}

TEST_F(Banks, ABankInThePluginFolderFillsAllThreeImages) {
  WriteAllBytes(pluginBank(), BankFile(DistinctBank(2)));
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Factory 2");
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.3f);
  EXPECT_EQ(fx->SavedBank(), fx->WorkingBank());
  EXPECT_EQ(fx->FactoryBank(), DistinctBank(2));
}

TEST_F(Banks, SavingWritesTheFixedHeaderAndTheWholeBank) {
  WriteAllBytes(pluginBank(), BankFile(DistinctBank(0)));
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  host.SetParameter(1, 0.875f);
  host.ClearCalls();
  ASSERT_EQ(fx->SaveProgramToBank(3, "abcdefghijklmnopqrstuvwx"), 1);  // 24 characters
  EXPECT_EQ(host.CallsOf(audioMasterUpdateDisplay).size(), 1u);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.875f);
  char name[64] = {};
  host.Dispatch(effGetProgramNameIndexed, 0, 0, name);
  EXPECT_STREQ(name, "Factory 0");  // the unsaved edit of program 0 is dropped
  const std::vector<unsigned char> bytes = ReadAllBytes(presetBank());
  ASSERT_EQ(bytes.size(), 160u + 4u * 36u);
  EXPECT_EQ(bytes, BankFile(fx->WorkingBank()));
  EXPECT_EQ(std::memcmp(fx->WorkingBank().data() + 3 * 36 + 8, "abcdefghijklmnopqrstuvwx", 24), 0);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "abcdefghijklmnopqrstuvw");

  // The next instance takes the user's copy; the factory still comes from the plug-in folder.
  TestHost next;
  next.SetDirectory(pluginDir());
  ASSERT_TRUE(next.Create(&framework::CreateEffect<ShellTestGain>));
  auto* again = static_cast<ShellTestGain*>(static_cast<AudioEffect*>(next.effect()->object));
  next.Dispatch(effOpen);
  EXPECT_EQ(next.Dispatch(effGetProgram), 3);
  EXPECT_FLOAT_EQ(next.GetParameter(1), 0.875f);
  EXPECT_EQ(again->FactoryBank(), DistinctBank(0));
}

TEST_F(Banks, AForeignBankLeavesTheDefaultsAndNoFactoryCopy) {
  std::filesystem::create_directories(presetDir());
  WriteAllBytes(presetBank(), BankFile(DistinctBank(1), vst2::FourCC('O', 't', 'h', 'r')));
  WriteAllBytes(pluginBank(), BankFile(DistinctBank(1)));
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  EXPECT_EQ(fx->WorkingBank(), Defaults());
  EXPECT_EQ(fx->FactoryBank(), Defaults());
}

TEST_F(Banks, AProgramFileInsteadOfABankStillReadsTheFactoryBank) {
  std::filesystem::create_directories(presetDir());
  WriteAllBytes(presetBank(), BankFile(DistinctBank(1), ShellTestGain::kUniqueId, "FxCk"));
  WriteAllBytes(pluginBank(), BankFile(DistinctBank(1)));
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  host.Dispatch(effOpen);
  EXPECT_EQ(fx->WorkingBank(), Defaults());
  EXPECT_EQ(fx->FactoryBank(), DistinctBank(1));
}

TEST_F(Banks, DamagedFilesKeepTheBuiltInPrograms) {
  const std::vector<unsigned char> good = BankFile(DistinctBank(1));
  std::vector<unsigned char> oversized = BankFile(DistinctBank(1), ShellTestGain::kUniqueId, "FBCh", 4 * 36 + 64);
  oversized.insert(oversized.end(), 64, 0xEE);
  const std::vector<std::vector<unsigned char>> files = {
      {good.begin(), good.begin() + 2},                 // inside the magic
      {good.begin(), good.begin() + 22},                // inside the header
      {good.begin(), good.begin() + 158},               // inside the chunk size
      {good.begin(), good.end() - 1},                   // one byte short of the chunk
      oversized,                                        // a larger chunk than the bank
      BankFile(DistinctBank(1), ShellTestGain::kUniqueId, "FBCh", 0xFFFFFFF0),  // negative size
  };
  for (size_t i = 0; i < files.size(); ++i) {
    WriteAllBytes(pluginBank(), files[i]);
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(h.Create(&framework::CreateEffect<ShellTestGain>));
    auto* fx = static_cast<ShellTestGain*>(static_cast<AudioEffect*>(h.effect()->object));
    h.Dispatch(effOpen);
    EXPECT_EQ(fx->WorkingBank(), Defaults()) << "file " << i;
    EXPECT_EQ(fx->FactoryBank(), Defaults()) << "file " << i;
  }
}

TEST_F(Banks, OnlyOlderPluginsLookInTheLegacyFolder) {
  const std::string legacy = temp.path() + "/appdata/Brannox/QVT10/EFX";
  std::filesystem::create_directories(legacy);
  WriteAllBytes(legacy + "/ShellTestGainDef.fxb", BankFile(DistinctBank(3)));
  WriteAllBytes(pluginBank(), BankFile(DistinctBank(1)));

  ASSERT_TRUE(host.Create(&framework::CreateEffect<ShellTestGainLegacy>));
  host.Dispatch(effOpen);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);

  TestHost newer;
  newer.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(newer.Create(&framework::CreateEffect<ShellTestGain>));
  newer.Dispatch(effOpen);
  EXPECT_EQ(newer.Dispatch(effGetProgram), 1);
}

TEST_F(Banks, WithoutAPresetFolderNothingTouchesTheCurrentFolder) {
  // The application-data folder lies under a plain file: no preset folder.
  WriteAllBytes(temp.path() + "/blocker", {1});
  setenv("XDG_CONFIG_HOME", (temp.path() + "/blocker").c_str(), 1);
  const std::string cwd = temp.path() + "/cwd";
  std::filesystem::create_directories(cwd);
  WriteAllBytes(cwd + "/ShellTestGainDef.fxb", BankFile(DistinctBank(2)));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(cwd);
  host.reportDirectory = false;
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  EXPECT_STREQ(framework::PresetFolderPath(), "");
  host.Dispatch(effOpen);
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  std::filesystem::remove(cwd + "/ShellTestGainDef.fxb");
  host.ClearCalls();
  EXPECT_EQ(fx->SaveProgramToBank(1, "x"), 0);
  EXPECT_EQ(fx->messages, std::vector<int32_t>{framework::kStringSaveFailed});
  EXPECT_EQ(host.CallsOf(audioMasterUpdateDisplay).size(), 1u);
  EXPECT_EQ(host.Dispatch(effGetProgram), 1);  // the programs in memory keep the change
  EXPECT_FALSE(std::filesystem::exists(cwd + "/ShellTestGainDef.fxb"));
  std::filesystem::current_path(previous);
}

TEST_F(Banks, AHostFolderTooLongForTheFolderTextIsSkipped) {
  const std::string deep = pluginDir() + "/" + std::string(250, 'd');
  std::filesystem::create_directories(deep);
  WriteAllBytes(deep + "/ShellTestGainDef.fxb", BankFile(DistinctBank(2)));
  host.SetDirectory(deep + "/");
  ShellTestGain* fx = Create();
  ASSERT_NE(fx, nullptr);
  ASSERT_GT(deep.size() + 1, framework::kFolderTextSize);
  // The folder text sits before the process counter and the format record:
  // an unbounded copy would overwrite both without leaving the object.
  const uint16_t counter = fx->ProcessCounter();
  const WAVEFORMATEX format = fx->Format();
  host.Dispatch(effOpen);
  EXPECT_EQ(fx->WorkingBank(), Defaults());
  EXPECT_EQ(fx->ProcessCounter(), counter);
  EXPECT_EQ(std::memcmp(&fx->Format(), &format, sizeof format), 0);
  std::vector<float> left(8, 0.5f), right(8, 0.5f);
  host.Process(left, right);
  EXPECT_EQ(fx->ProcessCounter(), static_cast<uint16_t>(counter + 1));
}

// A folder under base whose text, with its trailing separator, is exactly
// size bytes long (each component within the file system's name limit).
std::string FolderOfSize(std::string folder, size_t size) {
  while (size - folder.size() > 201) folder += "/" + std::string(199, 'p');
  return folder + "/" + std::string(size - folder.size() - 2, 'q') + "/";
}

// The host folder text and the bank path composed from it each hold 259
// bytes and the terminator: one byte more is refused, never cut or copied
// past the text into the fields after it.
TEST_F(Banks, HostFoldersAndBankPathsAtTheirBoundsLoadOrAreSkippedWhole) {
  const size_t name = std::strlen("ShellTestGainDef.fxb");
  const struct {
    size_t folder;
    bool loads;
  } cases[] = {
      {259 - name, true}, {260 - name, false}, {261 - name, false},  // the composed bank path
      {259, false},       {260, false},        {261, false},         // the host folder text itself
  };
  for (const auto& c : cases) {
    const std::string folder = FolderOfSize(pluginDir(), c.folder);
    SCOPED_TRACE(testing::Message() << "host folder of " << folder.size() << " bytes, bank path of "
                                    << folder.size() + name);
    ASSERT_EQ(folder.size(), c.folder);
    std::filesystem::create_directories(folder);
    WriteAllBytes(folder + "ShellTestGainDef.fxb", BankFile(DistinctBank(2)));
    TestHost own;
    own.SetDirectory(folder);
    ASSERT_TRUE(own.Create(&framework::CreateEffect<ShellTestGain>));
    auto* fx = static_cast<ShellTestGain*>(static_cast<AudioEffect*>(own.effect()->object));
    const uint16_t counter = fx->ProcessCounter();
    const WAVEFORMATEX format = fx->Format();
    own.Dispatch(effOpen);
    EXPECT_EQ(fx->FactoryBank() == DistinctBank(2), c.loads);
    EXPECT_EQ(own.Dispatch(effGetProgram), c.loads ? 2 : 0);
    EXPECT_EQ(fx->ProcessCounter(), counter);
    EXPECT_EQ(std::memcmp(&fx->Format(), &format, sizeof format), 0);
  }
}

TEST(FolderTree, CreatesMissingParentsAndReportsExistingFolders) {
  TempDir temp;
  int32_t error = -1;
  const std::string deep = temp.path() + "/a/b/c/";
  EXPECT_NE(framework::CreateFolderTree(deep.c_str(), &error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_NE(framework::CreateFolderTree(deep.c_str(), &error), 0);
  EXPECT_EQ(error, framework::kErrorAlreadyExists);
  EXPECT_EQ(framework::CreateFolderTree("/", &error), 0);
  EXPECT_EQ(error, framework::kErrorAlreadyExists);
  EXPECT_EQ(framework::CreateFolderTree("", &error), 0);
  EXPECT_EQ(error, framework::kErrorAlreadyExists);
  WriteAllBytes(temp.path() + "/file", {1});
  EXPECT_EQ(framework::CreateFolderTree((temp.path() + "/file/sub").c_str(), &error), 0);
}

}  // namespace
