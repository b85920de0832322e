// Sends a frame (null drains the encoder) and writes every packet that comes
// out into its stream of the container.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

inline bool EncodeAndWrite(AVCodecContext* encoder, const AVFrame* frame, AVFormatContext* out, AVStream* stream,
                           AVPacket* packet)
{
    if (avcodec_send_frame(encoder, frame) < 0)
        return false;
    while (avcodec_receive_packet(encoder, packet) >= 0) {
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out, packet) < 0)
            return false;
    }
    return true;
}
