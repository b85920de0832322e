// The Sun/NeXT opener behind the wave open entry points, and the raw reader.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "FuzzOpenAndRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputFile().Hold(data, size);
    OpenAndReadAll(InputFile().Alias(".au"), size, StartSampleFrom(data, size));
    return 0;
}
