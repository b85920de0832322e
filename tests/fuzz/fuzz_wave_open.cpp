// The wave openers and raw reader on arbitrary files (RIFF, RF64, QRIF).
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "FuzzOpenAndRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OpenAndReadAll(InputFile().Hold(data, size), size, StartSampleFrom(data, size));
    return 0;
}
