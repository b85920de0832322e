#include "RipOutputFile.h"

#include <algorithm>

namespace vxcdr {

namespace {
void PutLe(std::uint8_t* p, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
} // namespace

bool RipOutputFile::Create(const std::string& path, bool wav) {
    Close();
    file_ = std::fopen(path.c_str(), "w+b");
    if (file_ == nullptr)
        return false;
    wav_ = wav;
    if (wav_) {
        const std::uint8_t room[44] = {};
        std::fwrite(room, 1, sizeof room, file_);
    }
    return true;
}

bool RipOutputFile::Write(const std::uint8_t* data, std::size_t size) {
    return file_ != nullptr && std::fwrite(data, 1, size, file_) == size;
}

void RipOutputFile::Close() {
    if (file_ == nullptr)
        return;
    if (wav_) {
        std::fseek(file_, 0, SEEK_END);
        const long size = std::ftell(file_);
        std::uint8_t header[44] = {'R', 'I', 'F', 'F'};
        PutLe(header + 4, static_cast<std::uint32_t>(size - 8), 4);
        std::copy_n("WAVEfmt ", 8, header + 8);
        PutLe(header + 16, 16, 4);
        PutLe(header + 20, 1, 2);
        PutLe(header + 22, 2, 2);
        PutLe(header + 24, 44100, 4);
        PutLe(header + 28, 176400, 4);
        PutLe(header + 32, 4, 2);
        PutLe(header + 34, 16, 2);
        std::copy_n("data", 4, header + 36);
        PutLe(header + 40, static_cast<std::uint32_t>(size - 44), 4);
        std::fseek(file_, 0, SEEK_SET);
        std::fwrite(header, 1, sizeof header, file_);
    }
    std::fclose(file_);
    file_ = nullptr;
}

std::string CleanFileName(const std::string& name) {
    std::string clean = name;
    for (char& c : clean)
        if (c == '/' || c == '\\')
            c = '_';
    for (auto it = clean.rbegin(); it != clean.rend() && (*it == '.' || *it == ' '); ++it)
        *it = '_';
    return clean;
}

} // namespace vxcdr
