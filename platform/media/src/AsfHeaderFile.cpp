#include "media/AsfHeader.h"

#include "AsfBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mediaplatform {

namespace {

bool ReadAll(int fd, std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put <= 0)
            return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            close(fd);
    }
};

}  // namespace

bool AsfHeader::ReadFile(const char* path)
{
    Fd file{open(path, O_RDONLY)};
    std::uint8_t head[30];
    if (file.fd < 0 || !ReadAll(file.fd, head, sizeof head))
        return false;
    const std::uint64_t bytes = asf::Le(head + 16, 8);
    if (bytes < sizeof head || bytes > kMaxHeaderBytes)
        return false;
    std::vector<std::uint8_t> data(bytes);
    std::copy(head, head + sizeof head, data.begin());
    if (!ReadAll(file.fd, data.data() + sizeof head, bytes - sizeof head))
        return false;
    return Parse(data.data(), data.size());
}

bool AsfHeader::SaveFile(const char* path) const
{
    if (raw_.empty())
        return false;
    Fd in{open(path, O_RDONLY)};
    struct stat st {};
    if (in.fd < 0 || fstat(in.fd, &st) != 0 || lseek(in.fd, static_cast<off_t>(raw_.size()), SEEK_SET) < 0)
        return false;
    // The new file is made beside the old one and replaces it whole.
    std::string temp = std::string(path) + ".XXXXXX";
    Fd out{mkstemp(temp.data())};
    if (out.fd < 0)
        return false;
    if (fchmod(out.fd, st.st_mode & 07777) != 0) {
        unlink(temp.c_str());
        return false;
    }
    const std::vector<std::uint8_t> header = Build();
    bool ok = WriteAll(out.fd, header.data(), header.size());
    std::vector<std::uint8_t> buffer(1 << 16);
    while (ok) {
        const ssize_t got = read(in.fd, buffer.data(), buffer.size());
        if (got == 0)
            break;
        ok = got > 0 && WriteAll(out.fd, buffer.data(), static_cast<std::size_t>(got));
    }
    ok = ok && fsync(out.fd) == 0;
    ok = close(out.fd) == 0 && ok;
    out.fd = -1;
    if (!ok || rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace mediaplatform
