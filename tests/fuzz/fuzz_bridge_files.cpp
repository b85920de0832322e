// Bank and program files as the bridge reads them: the first byte chooses
// the reader and whether the plug-in takes chunks. Whatever is read must lie
// inside the input.
#include "bridgeui/ProgramFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool bank = (data[0] & 1) != 0;
    const bool chunks = (data[0] & 2) != 0;
    const int32_t id = 0x51417467; // 'QAtg'
    bridge::FileImage image;
    const int32_t result = bank ? bridge::ParseBankFile(data + 1, size - 1, id, chunks, 32, &image)
                                : bridge::ParseProgramFile(data + 1, size - 1, id, chunks, &image);
    if (result != 0 && result != -2 && result != -3)
        std::abort();
    if (image.programs.size() > 32 && bank)
        std::abort();
    if (image.kind == bridge::FileImage::kChunk) {
        if (image.chunk < data || image.chunk + image.chunkSize > data + size)
            std::abort();
        volatile uint8_t sum = 0;
        for (int32_t i = 0; i < image.chunkSize; ++i)
            sum = sum + image.chunk[i];
    }
    for (const bridge::ProgramRecord& program : image.programs)
        if (program.name.size() > 24)
            std::abort();
    return 0;
}
