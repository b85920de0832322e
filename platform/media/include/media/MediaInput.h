// The best audio stream of a media file (any container FFmpeg opens) with an
// opened decoder, read from a path or from a caller's byte source.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>

namespace mediaplatform {

// A readable, seekable run of bytes (a file stream of the caller's).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes read, 0 at the end, negative on failure.
    virtual int Read(std::uint8_t* buffer, int count) = 0;
    // whence as for fseek; the new position, negative on failure.
    virtual std::int64_t Seek(std::int64_t offset, int whence) = 0;
    // Total bytes, negative when unknown.
    virtual std::int64_t Size() = 0;
};

class MediaInput {
public:
    MediaInput() = default;
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;
    ~MediaInput();

    // False when the file is no media file or holds no decodable audio.
    bool Open(const char* path);
    // The same over the caller's bytes, which must outlive this object.
    bool Open(ByteSource* source);

    AVFormatContext* Format() const { return format_; }
    AVCodecContext* Codec() const { return codec_; }
    int StreamIndex() const { return stream_; }
    // True when the file also holds a video stream (cover art aside).
    bool HasVideo() const;
    // Duration of the audio in microseconds, 0 when unknown.
    long long DurationUs() const;
    // Position of a packet of the stream in microseconds from the start.
    long long PositionUs(const AVPacket* packet) const;

private:
    bool OpenDecoder();

    AVFormatContext* format_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    int stream_ = -1;
};

}  // namespace mediaplatform
