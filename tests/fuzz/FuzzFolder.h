// A private folder per fuzzing process for readers that take a folder and
// open fixed file names inside it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzFolder {
public:
    FuzzFolder()
    {
        char pattern[] = "/tmp/qa-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        path_ = std::string(pattern) + "/";
    }
    ~FuzzFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes name in the folder with the input's bytes.
    void Put(const std::string& name, const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* f = std::fopen((path_ + name).c_str(), "wb");
        if (f == nullptr)
            std::abort();
        if (size > 0 && std::fwrite(data, 1, size, f) != size)
            std::abort();
        std::fclose(f);
    }

private:
    std::string path_;
};
