// Build step: writes our factory bank "RevDef.fxb" beside the module.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/BankFile.h"
#include "reverb/ReverbEffect.h"

namespace {

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) { return opcode == audioMasterVersion ? 2400 : 0; }

struct Program {
  const char* name;
  double room, seconds, preDelay, density, hfDump, balance;
};

const Program kPrograms[] = {
    {"Small Room", 8, 0.6, 10, 60, 7000, 35},   {"Medium Room", 15, 1.0, 20, 55, 6000, 40},
    {"Large Room", 25, 1.6, 30, 50, 5500, 40},  {"Studio", 12, 0.8, 15, 65, 8000, 30},
    {"Chamber", 20, 1.8, 25, 70, 5000, 45},     {"Concert Hall", 40, 2.6, 40, 50, 4500, 45},
    {"Large Hall", 50, 3.5, 60, 45, 4000, 50},  {"Cathedral", 50, 8.0, 80, 40, 3000, 55},
    {"Bright Plate", 10, 2.0, 0, 90, 12000, 40}, {"Dark Plate", 10, 2.4, 0, 90, 2500, 40},
    {"Ambience", 6, 0.4, 5, 80, 9000, 25},      {"Vocal Hall", 30, 2.0, 80, 55, 6000, 35},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <module folder/>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // no preset folder of the user's is read or written here
  setenv("XDG_CONFIG_HOME", (out + "reverb-bank-home").c_str(), 1);
  auto* effect = new reverb::AReverb(&Host);
  effect->FinishConstruction();
  const framework::ParamTable& table = effect->Identity().ranges;
  int32_t p = 0;
  for (const Program& program : kPrograms) {
    effect->setProgram(p++);
    const double values[] = {program.room, program.seconds, program.preDelay, program.density, program.hfDump,
                             program.balance};
    for (int32_t i = 0; i < 6; ++i)
      effect->setParameter(reverb::kRoomSize + i, static_cast<float>(table.NormalizeParam(reverb::kRoomSize + i, values[i])));
    char name[32];
    std::snprintf(name, sizeof name, "%s", program.name);
    effect->setProgramName(name);
  }
  effect->setProgram(0);
  void* chunk = nullptr;
  const int32_t size = effect->getChunk(&chunk, false);
  const framework::BankHeader header{reverb::AReverb::kUniqueId, 1, 32};
  const bool ok = framework::WriteBankFile((out + "RevDef.fxb").c_str(), header, static_cast<uint8_t*>(chunk), size);
  delete effect;
  std::error_code error;
  std::filesystem::remove_all(out + "reverb-bank-home", error);
  return ok ? 0 : 1;
}
