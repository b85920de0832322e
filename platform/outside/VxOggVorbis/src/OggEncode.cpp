#include "VxOggVorbis/VxOggVorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>

namespace {

bool WritePages(ogg_stream_state& stream, std::FILE* out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) != static_cast<std::size_t>(page.body_len))
            return false;
    return true;
}

// Analyses what the encoder holds and writes its packets out.
bool Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* out)
{
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            if (!WritePages(stream, out, false))
                return false;
        }
    }
    return true;
}

} // namespace

int OggEncodePcm(const char* target, const float* samples, std::int64_t frames, int channels, int samplingRate,
                 int quality, int bitRateKbps)
{
    if (!target || (!samples && frames > 0) || frames < 0 || channels < 1 || channels > 2 || samplingRate <= 0)
        return 0;
    vorbis_info info;
    vorbis_info_init(&info);
    const int setup = bitRateKbps > 0
                          ? vorbis_encode_init(&info, channels, samplingRate, -1, bitRateKbps * 1000L, -1)
                          : vorbis_encode_init_vbr(&info, channels, samplingRate, std::clamp(quality, 0, 10) / 10.0f);
    std::FILE* out = setup == 0 ? std::fopen(target, "wb") : nullptr;
    if (!out) {
        vorbis_info_clear(&info);
        return 0;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(std::time(nullptr) & 0x7FFFFFFF));

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    bool done = WritePages(stream, out, true);

    constexpr std::int64_t kBlock = 4096;
    for (std::int64_t at = 0; done && at < frames; at += kBlock) {
        const int count = static_cast<int>(std::min(kBlock, frames - at));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[(at + i) * channels + c];
        vorbis_analysis_wrote(&dsp, count);
        done = Drain(dsp, block, stream, out);
    }
    vorbis_analysis_wrote(&dsp, 0);
    done = done && Drain(dsp, block, stream, out) && WritePages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    done = std::fclose(out) == 0 && done;
    if (!done)
        std::remove(target);
    return done ? 1 : 0;
}
