// A 32-bit program that runs the bridge's bank and program file routines on
// one module, so the tests can check the 32-bit build of them:
//   bridge_files_tool32 <module> <save-bank|save-program|load-bank|load-program> <file> [parameter value]
// A value given is set as parameter 0 before a save. It prints the result
// code, then parameter 0 as "%.9g".
#include "bridgeui/ProgramFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return 3;
    auto entry = reinterpret_cast<VstPluginEntry>(dlsym(module, "VSTPluginMain"));
    AEffect* effect = entry ? entry(&Host) : nullptr;
    if (!effect)
        return 4;
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    if (argc > 4)
        effect->setParameter(effect, 0, std::strtof(argv[4], nullptr));
    const std::string op = argv[2];
    int32_t result = 99;
    if (op == "save-bank")
        result = bridge::SaveBankFile(effect, argv[3]);
    else if (op == "save-program")
        result = bridge::SaveProgramFile(effect, argv[3]);
    else if (op == "load-bank")
        result = bridge::LoadBankFile(effect, argv[3]);
    else if (op == "load-program")
        result = bridge::LoadProgramFile(effect, argv[3]);
    std::printf("%d %.9g\n", result, static_cast<double>(effect->getParameter(effect, 0)));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return 0;
}
