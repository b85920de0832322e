// The best audio stream of a media file with an opened decoder.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qvtextract {

class MediaInput {
public:
    MediaInput() = default;
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;
    ~MediaInput();

    // False when the file is no media file or holds no decodable audio.
    bool Open(const char* path);

    AVFormatContext* Format() const { return format_; }
    AVCodecContext* Codec() const { return codec_; }
    int StreamIndex() const { return stream_; }
    // Duration of the audio in microseconds, 0 when unknown.
    long long DurationUs() const;
    // Position of a packet of the stream in microseconds from the start.
    long long PositionUs(const AVPacket* packet) const;

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    int stream_ = -1;
};

}  // namespace qvtextract
