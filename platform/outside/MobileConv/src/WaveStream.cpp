#include "WaveStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

void Le16(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Le32(unsigned char* p, std::uint32_t v)
{
    Le16(p, v & 0xFFFF);
    Le16(p + 2, v >> 16);
}

constexpr std::uint64_t kMaxData = 0xFFFFFF00u - 36;
constexpr std::size_t kFileBufferBytes = 1 << 20;
// The piece a streamed decode's consumer takes at a time.
constexpr std::size_t kCallbackPiece = 8192;

}  // namespace

WaveStream::~WaveStream()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

void WaveStream::header(unsigned char* out) const
{
    const std::uint32_t data = static_cast<std::uint32_t>(dataBytes_ > kMaxData ? kMaxData : dataBytes_);
    std::memcpy(out, "RIFF", 4);
    Le32(out + 4, data + 36);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    Le32(out + 16, 16);
    Le16(out + 20, 1);
    Le16(out + 22, static_cast<std::uint32_t>(channels_));
    Le32(out + 24, static_cast<std::uint32_t>(rate_));
    Le32(out + 28, static_cast<std::uint32_t>(rate_ * channels_ * 2));
    Le16(out + 32, static_cast<std::uint32_t>(channels_ * 2));
    Le16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    Le32(out + 40, data);
}

bool WaveStream::openFile(const std::string& path, int channels, int rate)
{
    channels_ = channels;
    rate_ = rate;
    file_ = std::fopen(path.c_str(), "wb");
    // Decoded frames are small: gather them into large writes.
    if (file_ != nullptr)
        std::setvbuf(file_, nullptr, _IOFBF, kFileBufferBytes);
    unsigned char h[44];
    header(h);
    return file_ != nullptr && put(h, sizeof h);
}

bool WaveStream::openCallback(ConverterWriteFunc write, void* context, int channels, int rate)
{
    channels_ = channels;
    rate_ = rate;
    callback_ = write;
    context_ = context;
    unsigned char h[44];
    header(h);
    return put(h, sizeof h);
}

bool WaveStream::put(const void* data, std::size_t bytes)
{
    if (callback_ == nullptr)
        return file_ != nullptr && std::fwrite(data, 1, bytes, file_) == bytes;
    // Every call of the callback is one hand-over to the consumer: full
    // pieces of its size rather than one per decoded frame.
    const auto* in = static_cast<const unsigned char*>(data);
    while (bytes > 0) {
        const std::size_t n = std::min(bytes, kCallbackPiece - pending_.size());
        pending_.insert(pending_.end(), in, in + n);
        in += n;
        bytes -= n;
        if (pending_.size() == kCallbackPiece && !flushPending())
            return false;
    }
    return true;
}

bool WaveStream::flushPending()
{
    if (pending_.empty())
        return true;
    const bool ok = callback_(pending_.data(), static_cast<int>(pending_.size()), context_) != -1;
    pending_.clear();
    return ok;
}

bool WaveStream::write(const std::int16_t* samples, std::size_t count)
{
    if (count == 0)
        return true;
    dataBytes_ += count * 2;
    // The samples already lie in the file's byte order on a little-endian host.
    if constexpr (std::endian::native == std::endian::little)
        return put(samples, count * 2);
    swapped_.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        Le16(&swapped_[2 * i], static_cast<std::uint16_t>(samples[i]));
    return put(swapped_.data(), swapped_.size());
}

bool WaveStream::finish()
{
    // A stream that was stopped has nobody left to tell.
    if (callback_ != nullptr)
        flushPending();
    if (file_ == nullptr)
        return true;
    unsigned char h[44];
    header(h);
    const bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed;
}
