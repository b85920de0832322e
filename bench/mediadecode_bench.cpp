// Decoding a 10-minute stereo AAC-LC M4A to PCM: the media decoder (into a
// WAV file) against FAAD2 called directly on the same file's frames and
// against FFmpeg's native AAC decoder (both into memory), in one run. The
// raw ADTS form of the same audio runs through the library's own FAAD2 loop
// beside FAAD2 alone.
#include "MediaDecode/MediaDecode.h"

#include "TempDir.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <benchmark/benchmark.h>
#include <neaacdec.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Media {
    TempDir dir;
    std::string m4a, adts, wav;
    bool ok = false;
};

const Media& TestMedia()
{
    static Media m;
    static bool made = false;
    if (!made) {
        made = true;
        m.m4a = m.dir.file("tone.m4a");
        m.adts = m.dir.file("tone.aac");
        m.wav = m.dir.file("out.wav");
        const std::string source = "ffmpeg -nostdin -v error -y -f lavfi -i 'sine=f=440:d=600' -f lavfi -i "
                                   "'sine=f=660:d=600' -filter_complex amerge -c:a aac -b:a 128k ";
        m.ok = std::system((source + "'" + m.m4a + "'").c_str()) == 0 &&
               std::system(("ffmpeg -nostdin -v error -y -i '" + m.m4a + "' -c copy -f adts '" + m.adts + "'").c_str()) == 0;
    }
    return m;
}

// The test media, or null with the benchmark marked skipped.
const Media* ReadyMedia(benchmark::State& state)
{
    const Media& m = TestMedia();
    if (!m.ok)
        state.SkipWithError("ffmpeg could not make the test file");
    return m.ok ? &m : nullptr;
}

AVFormatContext* OpenDemuxer(const std::string& path)
{
    AVFormatContext* format = nullptr;
    avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    avformat_find_stream_info(format, nullptr);
    return format;
}

// FAAD2 with 16-bit output, as the library sets it up.
NeAACDecHandle OpenFaad2()
{
    NeAACDecHandle decoder = NeAACDecOpen();
    NeAACDecConfigurationPtr config = NeAACDecGetCurrentConfiguration(decoder);
    config->outputFormat = FAAD_FMT_16BIT;
    NeAACDecSetConfiguration(decoder, config);
    return decoder;
}

void MediaDecodeM4a(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    for (auto _ : state)
        benchmark::DoNotOptimize(dec_3gpp(m.m4a.c_str(), m.wav.c_str(), 0, 0, nullptr, nullptr));
    std::remove(m.wav.c_str());
}

// Demuxing is part of what the library does, so FAAD2 reads the file here too.
void Faad2M4a(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    for (auto _ : state) {
        AVFormatContext* format = OpenDemuxer(m.m4a);
        const AVCodecParameters* par = format->streams[0]->codecpar;
        NeAACDecHandle decoder = OpenFaad2();
        unsigned long rate = 0;
        unsigned char channels = 0;
        NeAACDecInit2(decoder, par->extradata, static_cast<unsigned long>(par->extradata_size), &rate, &channels);
        AVPacket* packet = av_packet_alloc();
        std::size_t samples = 0;
        while (av_read_frame(format, packet) >= 0) {
            NeAACDecFrameInfo info{};
            benchmark::DoNotOptimize(
                NeAACDecDecode(decoder, &info, packet->data, static_cast<unsigned long>(packet->size)));
            samples += info.samples;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        NeAACDecClose(decoder);
        avformat_close_input(&format);
        benchmark::DoNotOptimize(samples);
    }
}

void FfmpegM4a(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    for (auto _ : state) {
        AVFormatContext* format = OpenDemuxer(m.m4a);
        const AVCodec* codec = avcodec_find_decoder(format->streams[0]->codecpar->codec_id);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[0]->codecpar);
        avcodec_open2(context, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::size_t samples = 0;
        while (av_read_frame(format, packet) >= 0) {
            avcodec_send_packet(context, packet);
            while (avcodec_receive_frame(context, frame) >= 0)
                samples += static_cast<std::size_t>(frame->nb_samples);
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
        benchmark::DoNotOptimize(samples);
    }
}

void MediaDecodeAdts(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    for (auto _ : state)
        benchmark::DoNotOptimize(dec_3gpp(m.adts.c_str(), m.wav.c_str(), 0, 0, nullptr, nullptr));
    std::remove(m.wav.c_str());
}

void Faad2Adts(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    std::FILE* file = std::fopen(m.adts.c_str(), "rb");
    std::vector<unsigned char> bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    for (auto _ : state) {
        NeAACDecHandle decoder = OpenFaad2();
        unsigned long rate = 0;
        unsigned char channels = 0;
        std::size_t at = static_cast<std::size_t>(
            NeAACDecInit(decoder, bytes.data(), static_cast<unsigned long>(bytes.size()), &rate, &channels));
        std::size_t samples = 0;
        while (at < bytes.size()) {
            NeAACDecFrameInfo info{};
            void* out = NeAACDecDecode(decoder, &info, bytes.data() + at, static_cast<unsigned long>(bytes.size() - at));
            if (out == nullptr || info.bytesconsumed == 0)
                break;
            at += info.bytesconsumed;
            samples += info.samples;
        }
        NeAACDecClose(decoder);
        benchmark::DoNotOptimize(samples);
    }
}

}  // namespace

BENCHMARK(MediaDecodeM4a)->Unit(benchmark::kMillisecond);
BENCHMARK(Faad2M4a)->Unit(benchmark::kMillisecond);
BENCHMARK(FfmpegM4a)->Unit(benchmark::kMillisecond);
BENCHMARK(MediaDecodeAdts)->Unit(benchmark::kMillisecond);
BENCHMARK(Faad2Adts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
