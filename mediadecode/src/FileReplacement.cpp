#include "FileReplacement.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

WorkCopy::~WorkCopy()
{
    if (!path_.empty())
        unlink(path_.c_str());
}

bool WorkCopy::create()
{
    std::vector<char> name(target_.begin(), target_.end());
    const char suffix[] = ".tagXXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    path_ = name.data();
    struct stat info {};
    if (stat(target_.c_str(), &info) == 0)
        fchmod(fd, info.st_mode & 07777);
    return close(fd) == 0;
}

bool WorkCopy::copyFrom(const std::string& source)
{
    if (!create())
        return false;
    const int in = open(source.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    const int out = open(path_.c_str(), O_WRONLY | O_TRUNC);
    bool ok = out >= 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
    }
    close(in);
    if (out >= 0 && close(out) != 0)
        ok = false;
    return ok;
}

bool WorkCopy::replace(const std::string& target)
{
    if (path_.empty() || std::rename(path_.c_str(), target.c_str()) != 0)
        return false;
    path_.clear();
    return true;
}
