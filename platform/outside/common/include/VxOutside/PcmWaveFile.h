// A classic RIFF WAVE file of integer PCM written front to back. The header is
// completed by Finish; a file that is not finished is removed, so a failed or
// cancelled decode never leaves a target behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vxoutside {

class PcmWaveFile {
public:
    PcmWaveFile() = default;
    PcmWaveFile(const PcmWaveFile&) = delete;
    PcmWaveFile& operator=(const PcmWaveFile&) = delete;
    ~PcmWaveFile() { Discard(); }

    // Creates (or truncates) path with a header for channels x bits at rate;
    // bits is 8 (unsigned) or 16, 24, 32 (signed little-endian). On failure
    // Error() holds the errno value.
    bool Create(const std::string& path, int channels, int rate, int bits);
    // Appends sample bytes; false on a write error or once the data would pass
    // the 4 GiB limit of the classic layout.
    bool Write(const void* data, std::size_t bytes);
    // Pads, patches the sizes and closes. A failure removes the file.
    bool Finish();
    // Closes and removes the file if it is still open.
    void Discard();

    std::uint64_t DataBytes() const { return dataBytes_; }
    int Error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint64_t dataBytes_ = 0;
    int error_ = 0;
};

}  // namespace vxoutside
