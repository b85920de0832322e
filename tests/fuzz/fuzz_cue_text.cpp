// Compiles arbitrary cue text and builds the cue sheet, lead-in table and the
// subcode of the first frames from whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CueCompiler.h"
#include "CueSheet.h"
#include "SubcodeGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // The first four bytes give the program size so that the end of the area varies too.
    const std::uint64_t totalBytes = (static_cast<std::uint64_t>(data[0]) << 16 | data[1] << 8 | data[2]) * 2352 + data[3];
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    vxcdr::CueCompiler compiler;
    if (!compiler.Parse(text, totalBytes == 0 ? 1 : totalBytes))
        return 0;
    const auto sheet = vxcdr::BuildCueSheet(compiler, 97 * 4500 + 26 * 75 + 66);
    vxcdr::CSubcodeGenerator generator;
    generator.Start(sheet, 450000 - 40);
    std::uint8_t q[16];
    for (int i = 0; i < 400; ++i)
        generator.NextFrame(q);
    return 0;
}
