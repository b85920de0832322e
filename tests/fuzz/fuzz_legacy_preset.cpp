// The legacy preset reader on arbitrary blocks: one program and a bank,
// never reading past the block.
#include "preset_fixture.h"

#include "builtin/PresetFormatLegacy.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static preset_fixture::Defs defs;
    Soup::QVTPresetFormat_Legacy format(defs);
    // An exact-size copy so any read beyond the block trips the sanitizer.
    const std::vector<std::uint8_t> block(data, data + size);
    GruelProgram target = preset_fixture::MakeProgram(defs, "t", {0, 0, 0});
    format.ReadProgram(block.data(), static_cast<int>(block.size()), &target);
    std::vector<GruelProgram> programs(3, target);
    std::vector<Soup::IKavlenPluginState*> bank;
    for (GruelProgram& program : programs)
        bank.push_back(&program);
    int completed = 0;
    format.ReadPrograms(block.data(), static_cast<int>(block.size()), bank.data(), 3, &completed);
    return 0;
}
