// The eight-band equaliser's host face through the scripted host: identity,
// parameters and their texts, the level gains, programs, chunks and the
// default bank file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "AEightVivaDA.h"
#include "BandEqProbe.h"

namespace {

using EightBand = ModuleFixture;

constexpr int kRecord = 184, kBank = 5888;

float Stored(const std::vector<uint8_t>& bank, int program, int index) {
  float v;
  std::memcpy(&v, bank.data() + program * kRecord + index * 4, 4);
  return v;
}

int32_t StoredCurrent(const std::vector<uint8_t>& bank) {
  int32_t v;
  std::memcpy(&v, bank.data() + kRecord - 4, 4);
  return v;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> BankFile(const std::vector<uint8_t>& chunk, int32_t id = AEightVivaDA::kUniqueId,
                              int32_t declared = kBank) {
  std::vector<uint8_t> f;
  auto be = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) f.push_back(static_cast<uint8_t>(v >> s));
  };
  f.insert(f.end(), {'C', 'c', 'n', 'K'});
  be(0);
  f.insert(f.end(), {'F', 'B', 'C', 'h'});
  be(1);
  be(static_cast<uint32_t>(id));
  be(1);
  be(32);
  f.resize(f.size() + 128, 0);
  be(static_cast<uint32_t>(declared));
  f.insert(f.end(), chunk.begin(), chunk.end());
  return f;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AEightVivaDA>(host); }

TEST_F(EightBand, DescribesItselfAndStartsAtTheDefaults) {
  Start(QA_EIGHT_BAND_MODULE);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', '8', 'E', 'Q'));
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 39);
  EXPECT_EQ(e->initialDelay, 0);
  EXPECT_NE(e->flags & effFlagsProgramChunks, 0);
  EXPECT_NE(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "EightVivaDA");
  EXPECT_EQ(host.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  for (int p = 0; p < 32; ++p) EXPECT_EQ(host.DispatchText(effGetProgramNameIndexed, p), "Empty");
  EXPECT_FLOAT_EQ(host.GetParameter(0), 1.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 593.0f / 653.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(25), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(17), 20.0f / 19980.0f);
  EXPECT_EQ(host.GetParameter(39), 0.0f);
  EXPECT_EQ(host.GetParameter(1000), 0.0f);
  struct Text {
    int index;
    const char* name;
    const char* display;
    const char* label;
  } texts[] = {{0, "ON/OFF", "ON", ""},      {1, "Output Leve", "0.0", "dB"}, {2, "Iutput Leve", "0.0", "dB"},
               {3, "ON/OFF 1", "0", ""},     {10, "ON/OFF 8", "0", ""},       {11, "TYPE 2", "PEAK", ""},
               {17, "FREQ 1", "40", "Hz"},   {20, "FREQ 4", "1000", "Hz"},    {24, "FREQ 8", "15000", "Hz"},
               {25, "GAIN 1", "12", "dB"},   {26, "GAIN 2", "0.0", "dB"},     {33, "Q 2", "1.00", ""},
               {38, "Q 7", "1.00", ""}};
  for (const Text& t : texts) {
    EXPECT_EQ(host.DispatchText(effGetParamName, t.index), t.name) << t.index;
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, t.index), t.display) << t.index;
    EXPECT_EQ(host.DispatchText(effGetParamLabel, t.index), t.label) << t.index;
  }
  EXPECT_EQ(host.DispatchText(effGetParamName, 39), "");
  char bypass[] = "bypass", offline[] = "offline", other[] = "somethingElse";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, offline), -1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, other), 0);
}

TEST_F(EightBand, ParameterPropertiesFollowTheRecords) {
  Start(QA_EIGHT_BAND_MODULE);
  struct Props {
    int index, lo, hi, step, flags;
  } props[] = {
      {1, -59, 6, 1, kVstParameterUsesFloatStep | kVstParameterCanRamp},
      {2, -59, 0, 1, kVstParameterUsesFloatStep | kVstParameterCanRamp},
      {17, 20, 20000, 1, kVstParameterUsesFloatStep | kVstParameterCanRamp},
      {27, -30, 30, 1, kVstParameterUsesFloatStep | kVstParameterCanRamp},
      {35, 1, 10, 1, kVstParameterUsesFloatStep | kVstParameterCanRamp},
      {11, 0, 2, 2, kVstParameterUsesIntStep | kVstParameterUsesIntegerMinMax},
      {25, 0, 3, 3, kVstParameterUsesIntStep | kVstParameterUsesIntegerMinMax},
  };
  for (const Props& pr : props) {
    VstParameterProperties p{};
    ASSERT_EQ(host.Dispatch(effGetParameterProperties, pr.index, 0, &p), 1);
    EXPECT_EQ(p.minInteger, pr.lo) << pr.index;
    EXPECT_EQ(p.maxInteger, pr.hi) << pr.index;
    EXPECT_EQ(p.stepInteger, pr.step) << pr.index;
    EXPECT_EQ(p.flags, pr.flags | kVstParameterSupportsDisplayIndex) << pr.index;
    EXPECT_EQ(p.displayIndex, pr.index);
  }
  VstParameterProperties none{};
  EXPECT_EQ(host.Dispatch(effGetParameterProperties, 39, 0, &none), 0);
}

TEST_F(EightBand, LevelsAndTheirHiddenGainsFollowEachOther) {
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  const framework::CParamValue* out = fx->Record(AEightVivaDA::kOutputGainId);
  struct Case {
    int level;  // tenths of a dB
    int gain;   // thousandths
  } cases[] = {{60, 2000}, {0, 1000}, {30, 1414}, {-60, 499}, {-593, 1}};
  for (const Case& c : cases) {
    fx->setParameter(1, static_cast<float>(c.level + 593) / 653.0f);
    EXPECT_EQ(out->GetIntValue(), c.gain) << c.level;
  }
  // The gain typed back gives the level, and the gain stays as set.
  fx->SetParameterFromEditor(AEightVivaDA::kOutputGainId, 499.0f / 1999.0f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 1), "-5.9");
  EXPECT_EQ(out->GetIntValue(), 500);
  const auto automated = host.CallsOf(audioMasterAutomate);
  ASSERT_FALSE(automated.empty());
  EXPECT_EQ(automated.back().index, 1);
  EXPECT_FLOAT_EQ(automated.back().opt, host.GetParameter(1));
  EXPECT_EQ(host.CallsOf(audioMasterEndEdit).back().index, 1);
  host.ClearCalls();
  fx->SetParameterFromEditor(AEightVivaDA::kSpectrumId, 0.0f);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  EXPECT_FALSE(fx->SpectrumOn());
}

TEST_F(EightBand, SuspendSwitchesOffAndResumeOn) {
  Start(QA_EIGHT_BAND_MODULE);
  host.SetParameter(0, 0.0f);
  host.Suspend();
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
}

TEST_F(EightBand, BankChunkRoundTripsByteForByteWithTheCurrentProgram) {
  Start(QA_EIGHT_BAND_MODULE);
  host.Dispatch(effSetProgram, 0, 5);
  host.SetParameter(20, 0.25f);
  host.SetParameter(6, 1.0f);
  char name[] = "Bright";
  host.Dispatch(effSetProgramName, 0, 0, name);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), static_cast<size_t>(kBank));
  EXPECT_EQ(StoredCurrent(bank), 5);
  EXPECT_FLOAT_EQ(Stored(bank, 5, 20), 0.25f);

  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_EIGHT_BAND_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 5);
  EXPECT_EQ(other.DispatchText(effGetProgramName), "Bright");
  EXPECT_FLOAT_EQ(other.GetParameter(20), 0.25f);
  EXPECT_EQ(other.GetChunk(false), bank);

  // A program chunk replaces only the current program.
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), static_cast<size_t>(kRecord));
  other.Dispatch(effSetProgram, 0, 9);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
  EXPECT_EQ(other.DispatchText(effGetProgramNameIndexed, 8), "Empty");
}

TEST_F(EightBand, OutOfRangeProgramsAndStoredIndicesAreIgnored) {
  Start(QA_EIGHT_BAND_MODULE);
  host.Dispatch(effSetProgram, 0, 3);
  for (intptr_t p : {intptr_t{-1}, intptr_t{32}, intptr_t{1000}}) {
    host.Dispatch(effSetProgram, 0, p);
    EXPECT_EQ(host.Dispatch(effGetProgram), 3) << p;
  }
  std::vector<uint8_t> bank = host.GetChunk(false);
  for (int32_t stored : {-1, 32, 0x7FFFFFFF}) {
    std::memcpy(bank.data() + kRecord - 4, &stored, 4);
    host.SetChunk(bank, false);
    EXPECT_EQ(host.Dispatch(effGetProgram), 3) << stored;
  }
  // Longer chunks are refused; values out of 0..1 are brought into range.
  std::vector<uint8_t> longer(kBank + 1, 0);
  host.SetChunk(longer, false);
  EXPECT_EQ(host.DispatchText(effGetProgramNameIndexed, 0), "Empty");
  std::vector<uint8_t> program = host.GetChunk(true);
  const float nan = std::nanf(""), big = 7.0f;
  std::memcpy(program.data() + 20 * 4, &nan, 4);
  std::memcpy(program.data() + 21 * 4, &big, 4);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetParameter(20), 0.0f);
  EXPECT_EQ(host.GetParameter(21), 1.0f);
}

TEST_F(EightBand, DefaultBankFileIsReadFromThePresetFolderFirst) {
  // The preset folder's bank wins; the plug-in folder's is the factory bank.
  std::vector<uint8_t> user(kBank, 0), factory(kBank, 0);
  for (int p = 0; p < 32; ++p) {
    std::memcpy(user.data() + p * kRecord + 156, "User", 5);
    std::memcpy(factory.data() + p * kRecord + 156, "Factory", 8);
  }
  const int32_t current = 7;
  std::memcpy(user.data() + kRecord - 4, &current, 4);
  WriteFile(presetDir() + "/EightVivaDADef.fxb", BankFile(user));
  WriteFile(pluginDir() + "/EightVivaDADef.fxb", BankFile(factory));
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  host.Dispatch(effOpen);
  EXPECT_EQ(host.Dispatch(effGetProgram), 7);
  EXPECT_EQ(host.DispatchText(effGetProgramNameIndexed, 0), "User");
  EXPECT_EQ(fx->IsProgramModified(), false);
  fx->RestoreFactoryProgram();
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Factory");
}

TEST_F(EightBand, DamagedForeignOrShortBankFilesLoadNothing) {
  std::vector<uint8_t> bank(kBank, 0);
  std::memcpy(bank.data() + 156, "Loaded", 7);
  std::vector<uint8_t> shortChunk(bank.begin(), bank.begin() + 1000);
  std::vector<uint8_t> cutHeader = BankFile(bank);
  cutHeader.resize(100);
  const std::vector<uint8_t> files[] = {
      BankFile(bank, vst2::FourCC('X', 'X', 'X', 'X')),
      BankFile(shortChunk, AEightVivaDA::kUniqueId, 1000),
      BankFile(shortChunk, AEightVivaDA::kUniqueId, kBank),
      BankFile(bank, AEightVivaDA::kUniqueId, -5),
      cutHeader,
  };
  for (const auto& file : files) {
    WriteFile(presetDir() + "/EightVivaDADef.fxb", file);
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(h.Create(&Entry));
    h.Dispatch(effOpen);
    EXPECT_EQ(h.DispatchText(effGetProgramNameIndexed, 0), "Empty");
    EXPECT_EQ(h.Dispatch(effGetProgram), 0);
  }
}

TEST_F(EightBand, StoredAndAppliedPresetsWriteTheBankFile) {
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  host.Dispatch(effOpen);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetParameter(19, 0.5f);
  EXPECT_TRUE(fx->IsProgramModified());
  ASSERT_EQ(fx->StorePreset(7, "A name of twenty-four ch"), 1);
  EXPECT_EQ(host.Dispatch(effGetProgram), 7);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "A name of twenty-four c");
  EXPECT_FLOAT_EQ(host.GetParameter(19), 0.5f);
  EXPECT_FALSE(fx->IsProgramModified());
  EXPECT_NE(Stored(host.GetChunk(false), 2, 19), 0.5f);  // program 2 went back to its saved state

  const std::vector<uint8_t> file = ReadFile(presetDir() + "/EightVivaDADef.fxb");
  ASSERT_EQ(file.size(), 6048u);
  EXPECT_EQ(std::memcmp(file.data(), "CcnK\0\0\0\0FBCh", 12), 0);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 160, file.end()), host.GetChunk(false));
  EXPECT_EQ(file[156], 0x00);
  EXPECT_EQ(file[158], 0x17);  // 5888 = 0x1700
  EXPECT_EQ(StoredCurrent(std::vector<uint8_t>(file.begin() + 160, file.end())), 7);

  fx->ApplyPreset(4);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty");
  EXPECT_TRUE(fx->IsProgramModified());
  const std::vector<uint8_t> again = ReadFile(presetDir() + "/EightVivaDADef.fxb");
  EXPECT_EQ(std::vector<uint8_t>(again.begin() + 160, again.end()), host.GetChunk(false));

  // A fresh effect reads the file back with program 7 current.
  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Create(&Entry));
  other.Dispatch(effOpen);
  EXPECT_EQ(other.Dispatch(effGetProgram), 7);
  EXPECT_EQ(other.GetChunk(false), host.GetChunk(false));
}

TEST_F(EightBand, WithoutAPresetFolderNothingIsReadOrWrittenInTheCurrentFolder) {
  // XDG_CONFIG_HOME points at a file: no preset folder can exist.
  WriteFile(temp.path() + "/blocked", {1});
  setenv("XDG_CONFIG_HOME", (temp.path() + "/blocked").c_str(), 1);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::create_directories(temp.path() + "/cwd");
  std::filesystem::current_path(temp.path() + "/cwd");
  std::vector<uint8_t> bank(kBank, 0);
  std::memcpy(bank.data() + 156, "Here", 5);
  WriteFile(temp.path() + "/cwd/EightVivaDADef.fxb", BankFile(bank));
  host.reportDirectory = false;
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  host.Dispatch(effOpen);
  EXPECT_EQ(host.DispatchText(effGetProgramNameIndexed, 0), "Empty");
  const auto before = ReadFile(temp.path() + "/cwd/EightVivaDADef.fxb");
  EXPECT_EQ(fx->StorePreset(1, "x"), 0);
  EXPECT_EQ(ReadFile(temp.path() + "/cwd/EightVivaDADef.fxb"), before);
  std::filesystem::current_path(cwd);
}

TEST_F(EightBand, LongHostFoldersAreSkipped) {
  const std::string deep = pluginDir() + "/" + std::string(240, 'd') + "/";
  std::filesystem::create_directories(deep);
  std::vector<uint8_t> bank(kBank, 0);
  std::memcpy(bank.data() + 156, "Deep", 5);
  WriteFile(deep + "EightVivaDADef.fxb", BankFile(bank));
  host.SetDirectory(deep);
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effOpen);
  EXPECT_EQ(host.DispatchText(effGetProgramNameIndexed, 0), "Empty");
}

}  // namespace
