#include "ConversionProgress.h"

#include <cstring>
#include <mutex>

#include "VxWaveCore/FileConversion.h"

namespace {

struct Progress {
    std::mutex lock;
    char path[MAX_PATH] = {};
    std::int64_t done = 0;
    std::int64_t total = 0;
};

Progress& Published()
{
    static Progress progress;
    return progress;
}

} // namespace

namespace conversionprogress {

void Start(const char* sourcePath, std::int64_t totalBytes)
{
    Progress& progress = Published();
    std::lock_guard guard(progress.lock);
    std::strncpy(progress.path, sourcePath ? sourcePath : "", MAX_PATH - 1);
    progress.path[MAX_PATH - 1] = '\0';
    progress.done = 0;
    progress.total = totalBytes;
}

void Add(std::int64_t bytes)
{
    Progress& progress = Published();
    std::lock_guard guard(progress.lock);
    progress.done += bytes;
}

} // namespace conversionprogress

void wvGetConvertingFileNameAndProgressSample(char* path, std::int64_t* done, std::int64_t* total)
{
    Progress& progress = Published();
    std::lock_guard guard(progress.lock);
    if (path)
        std::memcpy(path, progress.path, MAX_PATH);
    if (done)
        *done = progress.done;
    if (total)
        *total = progress.total;
}
