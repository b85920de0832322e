// The DSD container readers (information and tags) over one container kind:
// the input follows the kind's four-byte magic.
#include "FuzzInputFile.h"
#include "VxDSD/VxDSD.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile file;
    std::vector<std::uint8_t> bytes(QA_DSD_MAGIC, QA_DSD_MAGIC + 4);
    bytes.insert(bytes.end(), data, data + size);
    const char* path = file.Hold(bytes.data(), bytes.size());
    DSD_INFO info;
    DSDInfo(path, &info);
    DSD_TAG tag;
    DSDTag(path, &tag);
    return 0;
}
