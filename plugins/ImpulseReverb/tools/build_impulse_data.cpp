// Build step: writes "IrParam.dat" from the synthesised impulse WAV files and
// our factory bank "ImpulseReverbDef.fxb" (one program per impulse) into the
// module's folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/BankFile.h"
#include "impulsereverb/ImpulseReverbEffect.h"
#include "impulsereverb/IrDataFile.h"

namespace {

std::string g_folder;

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterGetDirectory) return reinterpret_cast<intptr_t>(g_folder.c_str());
  return 0;
}

float Norm(int32_t value, int32_t min, int32_t max) { return static_cast<float>(value - min) / (max - min); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <wav folder/> <module folder/>\n", argv[0]);
    return 2;
  }
  const std::string wavs = argv[1], out = argv[2];
  if (!impulsereverb::BuildIrDataFile(wavs.c_str())) {
    std::fprintf(stderr, "cannot build the impulse data file from %s\n", wavs.c_str());
    return 1;
  }
  std::error_code error;
  std::filesystem::copy_file(wavs + impulsereverb::kIrDataFileName, out + impulsereverb::kIrDataFileName,
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) return 1;
  g_folder = out;
  // no preset folder of the user's is read or written here
  setenv("XDG_CONFIG_HOME", (out + "factory-bank-home").c_str(), 1);
  auto* effect = new impulsereverb::AImpulseReverb(&Host, false);
  effect->FinishConstruction();
  effect->open();
  using namespace impulsereverb;
  for (int32_t p = 0; p < kIrEntryCount; ++p) {
    effect->setProgram(p);
    effect->setParameter(kProgram, Norm(p, 0, 23));
    effect->setParameter(kBalance, Norm(p < 18 ? 350 : 450, 0, 1000));
    effect->setParameter(kPreDelay, Norm((p % 6) * 50, 0, 5000));
    effect->setParameter(kHpfOn, 1.0f);
    effect->setParameter(kHpfFreq, Norm(80, 20, 22050));
    effect->setParameter(kLpfOn, p < 18 ? 1.0f : 0.0f);
    effect->setParameter(kLpfFreq, Norm(9000, 20, 22050));
    char name[32];
    std::snprintf(name, sizeof name, "%s", kImpulseNames[p]);
    effect->setProgramName(name);
  }
  effect->setProgram(0);
  void* chunk = nullptr;
  const int32_t size = effect->getChunk(&chunk, false);
  const framework::BankHeader header{vst2::FourCC('V', 'R', 'R', 'v'), 1, kNumPrograms};
  const bool ok = framework::WriteBankFile((out + kBankFileName).c_str(), header, static_cast<uint8_t*>(chunk), size);
  delete effect;
  std::filesystem::remove_all(out + "factory-bank-home", error);
  return ok ? 0 : 1;
}
