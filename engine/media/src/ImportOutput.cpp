#include "ImportOutput.h"

#include <cstring>

namespace {

// Create, read and write.
constexpr DWORD kCreateReadWrite = 0x1002;

bool EndsWithQrw(const char* path)
{
    const std::size_t n = std::strlen(path);
    return n >= 4 && std::strcmp(path + n - 4, ".qrw") == 0;
}

}  // namespace

int CreateImportOutput(QVTAUDIOMULTIFORMATFILEIOSTRUCT& file, const char* path, const WAVEFORMATEX& format)
{
    return wvCreateEmptyMultiFile_D(&file, path, &format, kCreateReadWrite, TRUE, EndsWithQrw(path) ? 1 : 0,
                                    QVTAMFIO_WAVE, 0, 0, FALSE, nullptr);
}
