// The DSD container readers (information and tags) over one container kind:
// the input follows the kind's four-byte magic.
#include "FuzzInputFile.h"
#include "VxDSD/VxDSD.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile file;
    static const char magic[] = QA_DSD_MAGIC;
    std::vector<std::uint8_t> bytes(magic, magic + 4);
    bytes.insert(bytes.end(), data, data + size);
    const char* path = file.Hold(bytes.data(), bytes.size());
    DSD_INFO info;
    DSDInfo(path, &info);
    DSD_TAG tag;
    DSDTag(path, &tag);
    return 0;
}
