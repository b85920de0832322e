#include "VxOutside/PcmWaveFile.h"

#include <cerrno>
#include <cstring>

namespace vxoutside {
namespace {

constexpr std::size_t kHeaderBytes = 44;
// RIFF size = 36 + data (+ pad) must stay within 32 bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36 - 1;
constexpr std::size_t kBufferBytes = 1 << 20;

void Put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

bool PcmWaveFile::Create(const std::string& path, int channels, int rate, int bits)
{
    Discard();
    error_ = 0;
    if (channels < 1 || channels > 255 || rate < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        error_ = EINVAL;
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = errno;
        return false;
    }
    path_ = path;
    dataBytes_ = 0;
    std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);

    const unsigned blockAlign = static_cast<unsigned>(channels * bits / 8);
    unsigned char h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<unsigned>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    Put32(h + 28, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, static_cast<unsigned>(bits));
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, 0);
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) {
        error_ = errno ? errno : EIO;
        Discard();
        return false;
    }
    return true;
}

bool PcmWaveFile::Write(const void* data, std::size_t bytes)
{
    if (!file_)
        return false;
    if (bytes > kMaxDataBytes - dataBytes_) {
        error_ = EFBIG;
        return false;
    }
    if (bytes && std::fwrite(data, 1, bytes, file_) != bytes) {
        error_ = errno ? errno : EIO;
        return false;
    }
    dataBytes_ += bytes;
    return true;
}

bool PcmWaveFile::Finish()
{
    if (!file_)
        return false;
    bool ok = true;
    if (dataBytes_ & 1)
        ok = std::fputc(0, file_) != EOF;
    unsigned char size[4];
    Put32(size, static_cast<std::uint32_t>(36 + dataBytes_ + (dataBytes_ & 1)));
    ok = ok && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    Put32(size, static_cast<std::uint32_t>(dataBytes_));
    ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    if (!ok)
        error_ = errno ? errno : EIO;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok || !closed) {
        if (ok)
            error_ = errno ? errno : EIO;
        std::remove(path_.c_str());
        return false;
    }
    return true;
}

void PcmWaveFile::Discard()
{
    if (!file_)
        return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
}

}  // namespace vxoutside
