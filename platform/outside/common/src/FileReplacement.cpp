#include "VxOutside/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vxoutside {

bool ReplaceFileByPath(const char* path, const std::function<bool(const char* temporaryPath)>& write)
{
    struct stat st {};
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, st.st_mode & 07777) == 0;
    close(fd);
    ok = ok && write(temp.c_str());
    if (ok) {
        const int written = open(temp.c_str(), O_RDONLY);
        ok = written >= 0 && fsync(written) == 0;
        if (written >= 0)
            close(written);
    }
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileContents(const char* path, const std::function<bool(std::FILE* out)>& write)
{
    return ReplaceFileByPath(path, [&write](const char* temporaryPath) {
        std::FILE* out = std::fopen(temporaryPath, "wb");
        if (!out)
            return false;
        const bool ok = write(out);
        return std::fclose(out) == 0 && ok;
    });
}

bool CopyBytes(std::FILE* in, std::FILE* out, long long count)
{
    std::vector<char> buffer(1 << 16);
    while (count != 0) {
        const std::size_t want = count < 0 || count > static_cast<long long>(buffer.size())
                                     ? buffer.size()
                                     : static_cast<std::size_t>(count);
        const std::size_t got = std::fread(buffer.data(), 1, want, in);
        if (got == 0)
            return count < 0 && !std::ferror(in);
        if (std::fwrite(buffer.data(), 1, got, out) != got)
            return false;
        if (count > 0)
            count -= static_cast<long long>(got);
    }
    return true;
}

}  // namespace vxoutside
