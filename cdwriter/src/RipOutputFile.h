// The file a rip writes: a WAV file gets its 44-byte header when closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vxcdr {

class RipOutputFile {
public:
    RipOutputFile() = default;
    ~RipOutputFile() { Close(); }
    RipOutputFile(const RipOutputFile&) = delete;
    RipOutputFile& operator=(const RipOutputFile&) = delete;

    bool Create(const std::string& path, bool wav);
    bool Write(const std::uint8_t* data, std::size_t size);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    bool wav_ = false;
};

// A CD-Text title or artist as one file name: no '/' and no name of dots or
// ending in dots or blanks.
std::string CleanFileName(const std::string& name);

} // namespace vxcdr
