// Build step: writes our factory bank "ReverbBDef.fxb" beside the module.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/BankFile.h"
#include "reverbb/ReverbBEffect.h"

namespace {

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) { return opcode == audioMasterVersion ? 2400 : 0; }

struct Program {
  const char* name;
  int32_t type;
  double size, seconds, density, balance, preDelay, damp;
};

const Program kPrograms[] = {
    {"Small Room", 0, 6, 0.5, 60, 25, 5, 4},     {"Medium Room", 0, 12, 0.9, 55, 25, 10, 3},
    {"Large Room", 0, 20, 1.4, 50, 30, 15, 3},   {"Chamber", 1, 15, 1.6, 70, 30, 12, 4},
    {"Concert Hall", 1, 40, 2.4, 55, 35, 25, 3}, {"Large Hall", 1, 60, 3.2, 50, 35, 35, 2.5},
    {"Cathedral", 1, 90, 6.0, 45, 40, 60, 2},    {"Bright Plate", 0, 10, 1.8, 90, 30, 0, 1},
    {"Dark Plate", 0, 10, 2.2, 90, 30, 0, 7},    {"Ambience", 1, 8, 0.4, 80, 20, 3, 5},
    {"Vocal Hall", 1, 30, 1.8, 55, 25, 80, 3.5}, {"Drum Room", 0, 9, 0.7, 65, 30, 2, 4},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <module folder/>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // no preset folder of the user's is read or written here
  setenv("XDG_CONFIG_HOME", (out + "reverbb-bank-home").c_str(), 1);
  auto* effect = new reverbb::AReverbB(&Host, false);
  effect->FinishConstruction();
  int32_t p = 0;
  for (const Program& program : kPrograms) {
    effect->setProgram(p++);
    const int32_t index[] = {reverbb::kRevType, reverbb::kSize,    reverbb::kTime,     reverbb::kDensity,
                             reverbb::kBalance, reverbb::kPreDelay, reverbb::kDamp};
    const double users[] = {static_cast<double>(program.type), program.size,     program.seconds, program.density,
                            program.balance,                  program.preDelay, program.damp};
    for (int32_t i = 0; i < 7; ++i) {
      const framework::CParamValue& r = effect->Record(index[i]);
      double scaled = users[i];
      for (int32_t d = 0; d < r.decimals; ++d) scaled *= 10.0;
      effect->setParameter(index[i], r.Normalize(static_cast<int32_t>(scaled + 0.5)));
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s", program.name);
    effect->setProgramName(name);
  }
  effect->setProgram(0);
  void* chunk = nullptr;
  const int32_t size = effect->getChunk(&chunk, false);
  const framework::BankHeader header{reverbb::AReverbB::kUniqueId, 1, reverbb::kNumPrograms};
  const bool ok = framework::WriteBankFile((out + reverbb::kBankFileName).c_str(), header,
                                           static_cast<uint8_t*>(chunk), size);
  delete effect;
  std::error_code error;
  std::filesystem::remove_all(out + "reverbb-bank-home", error);
  return ok ? 0 : 1;
}
