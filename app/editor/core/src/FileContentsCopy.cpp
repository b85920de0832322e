#include "editor/FileContentsCopy.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr size_t kCopyBlock = 1 << 20;

} // namespace

int CopyFileContents(int from, int to)
{
    std::vector<char> block(kCopyBlock);
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, block.data(), block.size(), at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::pwrite(to, block.data() + done, static_cast<size_t>(got - done), at + done);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (put == 0)
                return ENOSPC;
            done += put;
        }
        at += got;
    }
}

int RewriteFileContents(int from, int to, off_t size)
{
    int error = CopyFileContents(from, to);
    if (error == 0 && ::ftruncate(to, size) != 0)
        error = errno;
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    return error;
}
