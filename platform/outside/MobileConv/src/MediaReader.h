// A media file's best audio and video streams, decoded frame by frame from a
// start position, each frame handed to a sink in stream order.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // False stops the reading.
    virtual bool audioFrame(const AVFrame* frame) = 0;
    virtual bool videoFrame(const AVFrame* frame) = 0;
    // Seconds read so far; false stops the reading.
    virtual bool position(double seconds) = 0;
};

class MediaReader {
public:
    MediaReader() = default;
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;
    ~MediaReader();

    bool open(const char* path);
    // Decoders for the streams wanted; false when a wanted one is missing.
    bool openDecoders(bool audio, bool video);
    AVCodecContext* audio() const { return audio_; }
    AVCodecContext* video() const { return video_; }
    AVStream* audioStream() const { return audioIndex_ < 0 ? nullptr : format_->streams[audioIndex_]; }
    AVStream* videoStream() const { return videoIndex_ < 0 ? nullptr : format_->streams[videoIndex_]; }
    double durationSeconds() const;
    // Frames before the start are dropped.
    void seek(double seconds);
    // 0 at the end, 1 when the sink stopped, negative on a read error.
    int run(FrameSink& sink);

private:
    bool openDecoder(int index, AVCodecContext*& context);
    bool deliver(AVCodecContext* context, int index, FrameSink& sink, AVFrame* frame);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVCodecContext* video_ = nullptr;
    int audioIndex_ = -1;
    int videoIndex_ = -1;
    double startSeconds_ = 0;
};
