#include "ImportWorkFile.h"

#include "document/ImportConverters.h"
#include "document/WorkFileNames.h"

#include "VxWaveCore/WaveFile.h"
#include "winui/WinApp.h"

#include <cstdio>

namespace {

// Create + read/write + exclusive + allocated buffer.
constexpr DWORD kWorkFileOpenMode = MMIO_CREATE | MMIO_READWRITE | MMIO_EXCLUSIVE | MMIO_ALLOCBUF;
static_assert(kWorkFileOpenMode == 0x11012);

}  // namespace

HFILE_D CreateWorkWaveFile(const char* path, MMCKINFO_D* riff, MMCKINFO_D* data, const WAVEFORMATEX* format,
                           bool layout64)
{
    int status = 0;
    return wvMakeEmptyWaveFile_D(riff, data, path, format, kWorkFileOpenMode, 1, layout64 ? 1 : 0, nullptr,
                                 &status);
}

namespace importwork {

std::string NewWorkPath(const char* extension)
{
    char name[MAX_PATH] = {};
    if (MakeWorkTempFileName(name, 0) == 0xFFFFFFFF || !name[0])
        return {};
    return std::string(name) + extension;
}

void RemoveWorkFile(const std::string& path)
{
    if (!path.empty())
        std::remove(path.c_str());
}

void ShowError(const std::string& text)
{
    AfxMessageBox(text.c_str(), MB_OK);
}

}  // namespace importwork
