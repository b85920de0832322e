// The DSD renderer's container readers over one container kind (the input
// follows the kind's four-byte magic): open at the start and at a position
// taken from the input, then read and refill a few rounds.
#include "FuzzInputFile.h"
#include "VxWaveCore/DSDRenderer.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile file;
    static const char magic[] = QA_DSD_MAGIC;
    std::vector<std::uint8_t> bytes(magic, magic + 4);
    bytes.insert(bytes.end(), data, data + size);
    const char* path = file.Hold(bytes.data(), bytes.size());
    const std::int64_t positions[] = {0, static_cast<std::int64_t>(size) * 37};
    std::vector<unsigned char> out(4 * 700);
    CDSDRenderer renderer(2);
    for (std::int64_t position : positions) {
        if (renderer.OpenAndSeek(path, position, 0) == 0)
            continue;
        for (int round = 0; round < 24; ++round) {
            const int native = round & 1;
            if (renderer.Read(out.data(), 700, 0, 1, native) == 0)
                break;
            renderer.Read(out.data(), 700, 1, 1, native);
            renderer.ReadDSFBuffer();
            renderer.ReadDIFFBuffer();
        }
    }
    return 0;
}
