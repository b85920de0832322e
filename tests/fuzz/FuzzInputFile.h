// The readers take paths, so each input is put into one in-memory file per
// process and opened through its /proc/self/fd path.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

class FuzzInputFile {
public:
    FuzzInputFile()
    {
        fd_ = memfd_create("fuzz-input", 0);
        if (fd_ < 0)
            std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Replaces the file's contents with the input; returns its path.
    const char* Hold(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(fd_, 0) != 0)
            std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t put = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (put <= 0)
                std::abort();
            done += static_cast<std::size_t>(put);
        }
        return path_.c_str();
    }

    // A path with the given extension that leads to the same file, for
    // openers that choose the format by name. Made once per process.
    const char* Alias(const char* extension)
    {
        if (alias_.empty()) {
            const char* base = std::getenv("TMPDIR");
            std::string pattern = std::string(base && *base ? base : "/tmp") + "/fuzz-XXXXXX";
            if (!mkdtemp(pattern.data()))
                std::abort();
            dir_ = pattern;
            alias_ = dir_ + "/input" + extension;
            if (symlink(path_.c_str(), alias_.c_str()) != 0)
                std::abort();
        }
        return alias_.c_str();
    }

    ~FuzzInputFile()
    {
        if (!alias_.empty()) {
            unlink(alias_.c_str());
            rmdir(dir_.c_str());
        }
    }

private:
    int fd_ = -1;
    std::string path_;
    std::string dir_;
    std::string alias_;
};

// The one file of the process.
inline FuzzInputFile& InputFile()
{
    static FuzzInputFile file;
    return file;
}
