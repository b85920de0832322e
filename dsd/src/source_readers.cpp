#include "SourceReaders.h"

#include "win32/files.h"

#include <algorithm>
#include <cstring>

namespace vxdsd {
namespace {

std::uint64_t Remaining(const SourceReader& r, int capacity)
{
    const std::uint64_t done = r.done.load();
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(capacity, 0)),
                                   r.length > done ? r.length - done : 0);
}

std::uint64_t ReadHandle(HANDLE handle, unsigned char* buffer, std::uint64_t bytes)
{
    std::uint64_t got = 0;
    while (got < bytes) {
        DWORD n = 0;
        if (!ReadFile(handle, buffer + got, static_cast<DWORD>(bytes - got), &n, nullptr) || n == 0)
            break;
        got += n;
    }
    return got;
}

} // namespace

int ReadFileBytes(void* buffer, int capacity, void* context)
{
    auto& r = *static_cast<FileReader*>(context);
    if (r.cancelled)
        return 0;
    const std::uint64_t n = Remaining(r, capacity);
    auto* out = static_cast<unsigned char*>(buffer);
    const std::uint64_t got = r.file ? r.file->Read(out, n) : ReadHandle(r.handle, out, n);
    r.done += got;
    if (got == 0)
        r.ended = true;
    return static_cast<int>(got);
}

int ReadDsfBlocks(void* buffer, int capacity, void* context)
{
    auto& r = *static_cast<DsfBlockReader*>(context);
    if (r.cancelled)
        return 0;
    const auto channels = static_cast<std::uint64_t>(r.channels);
    const std::uint64_t n = Remaining(r, capacity) / channels * channels;
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint64_t placed = 0;
    while (placed < n) {
        if (r.index == r.blockSize) {
            if (!r.file->ReadAll(r.staging.data(), r.staging.size()))
                break;
            r.index = 0;
        }
        // The rest of this block group, one channel's run at a time (two at once).
        const std::uint64_t run = std::min<std::uint64_t>(r.blockSize - r.index, (n - placed) / channels);
        if (channels == 2) {
            // In one pass the compiler interleaves with vector shuffles.
            const unsigned char* left = r.staging.data() + r.index;
            const unsigned char* right = left + r.blockSize;
            unsigned char* to = out + placed;
            for (std::uint64_t i = 0; i < run; ++i) {
                to[2 * i] = left[i];
                to[2 * i + 1] = right[i];
            }
        } else {
            for (std::uint64_t c = 0; c < channels; ++c) {
                const unsigned char* from = r.staging.data() + c * r.blockSize + r.index;
                unsigned char* to = out + placed + c;
                for (std::uint64_t i = 0; i < run; ++i)
                    to[i * channels] = from[i];
            }
        }
        placed += run * channels;
        r.index += static_cast<std::uint32_t>(run);
    }
    r.done += placed;
    if (placed == 0)
        r.ended = true;
    return static_cast<int>(placed);
}

bool ConversionProgressPoll(void* context)
{
    auto& r = *static_cast<SourceReader*>(context);
    if (r.cancelled || r.ended)
        return false;
    if (r.progress) {
        const int percent =
            r.length ? static_cast<int>(static_cast<double>(r.done.load()) * 100.0 / static_cast<double>(r.length))
                     : 100;
        if (percent != r.lastPercent) {
            if (r.progress(percent, r.user) == 0)
                r.cancelled = true;
            r.lastPercent = percent;
        }
    }
    return !r.cancelled;
}

} // namespace vxdsd
