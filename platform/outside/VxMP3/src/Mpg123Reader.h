// An mpg123 handle opened on a file for 16-bit output, shared by the
// detector, both decoders and the tag reader.
#pragma once

#include <mpg123.h>

#include <cstdint>
#include <string>

namespace vxmp3 {

class Mpg123Reader {
public:
    Mpg123Reader() = default;
    Mpg123Reader(const Mpg123Reader&) = delete;
    Mpg123Reader& operator=(const Mpg123Reader&) = delete;
    ~Mpg123Reader();

    // Opens path and reads up to the first audio frame. False with Error()
    // set when the file cannot be opened or holds no layer III stream.
    bool Open(const char* path);

    mpg123_handle* Handle() const { return handle_; }
    int Rate() const { return static_cast<int>(rate_); }
    int Channels() const { return channels_; }
    // Frames of the whole stream, from a length header or the file size;
    // 0 when unknown. Call before reading.
    std::uint64_t FrameEstimate() const;
    // Frames of the whole stream, counted over every frame header when no
    // header gives the length. Call before reading.
    std::uint64_t FrameCount();
    // Percent of the input consumed, by stream position.
    int InputPercent() const;

    // Reads PCM; returns the mpg123 code (MPG123_OK, MPG123_DONE, error).
    // A change of format inside the stream is reported as an error.
    int Read(unsigned char* buffer, std::size_t size, std::size_t& done);

    const std::string& Error() const { return error_; }

private:
    mpg123_handle* handle_ = nullptr;
    long rate_ = 0;
    int channels_ = 0;
    std::int64_t fileBytes_ = 0;
    std::string error_;
};

// The thread's last error text of the decoder calls.
void SetLastError(const std::string& text);
void ClearLastError();

}  // namespace vxmp3
