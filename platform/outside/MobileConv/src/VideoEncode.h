// The picture side of an encode: decoded pictures scaled to the size asked
// for and encoded as MPEG-4 at a constant frame rate (pictures repeated or
// dropped to keep it), into a stream of the output container.
#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

class VideoEncoder {
public:
    VideoEncoder() = default;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;
    ~VideoEncoder();

    // Adds the stream; call before the container's header is written.
    bool open(AVFormatContext* out, int width, int height, double frameRate, int kbps, AVRational sourceTimeBase);
    bool picture(const AVFrame* frame);
    bool finish();

private:
    bool send(const AVFrame* frame);

    AVFormatContext* out_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    SwsContext* sws_ = nullptr;
    AVFrame* scaled_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVRational sourceTimeBase_{1, 1};
    double frameRate_ = 0;
    std::int64_t nextPts_ = 0;
};
