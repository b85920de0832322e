// The XML preset reader on arbitrary state blocks: a bank of two programs
// and the single-program path, values always finite after a load.
#include "preset_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static preset_fixture::Defs defs;
    static preset_fixture::Owner owner(defs);
    Soup::QVTPresetFormat_XML format(owner);
    GruelProgram a = preset_fixture::MakeProgram(defs, "a", {0, 0, 0});
    GruelProgram b = preset_fixture::MakeProgram(defs, "b", {0, 0, 0});
    Soup::IKavlenPluginState* const bank[] = {&a, &b};
    int completed = 0;
    format.ReadPrograms(data, static_cast<int>(size), bank, 2, &completed);
    format.ReadProgram(data, static_cast<int>(size), &a);
    for (const GruelProgram* program : {&a, &b})
        for (int j = 0; j < program->GetNumValues(); ++j)
            if (!std::isfinite(program->GetValueInUnits(j)))
                std::abort();
    return 0;
}
