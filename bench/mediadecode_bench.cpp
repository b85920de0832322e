// Decoding a 10-minute stereo AAC-LC M4A to 16-bit PCM: the media decoder
// streamed into memory and into a WAV file, beside FFmpeg's AAC decoder (the
// one the M4A path runs, through the converter library) with the same
// conversion to interleaved 16-bit samples, into memory, in one run. Before
// the timings it is printed whether the streamed bytes equal the peer's. The
// raw ADTS form of the same audio runs through the library's own FAAD2 loop
// beside FAAD2 alone, both reading the file and writing a 16-bit WAV file. CPU is that of the whole process, the worker threads included.
#include "MediaDecode/MediaDecode.h"

#include "TempDir.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}
#include <benchmark/benchmark.h>
#include <neaacdec.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    state.SetLabel("into a WAV file");
}

// The streamed decode into memory: the PCM bytes after the WAV header.
std::vector<unsigned char> StreamM4a(const std::string& path)
{
    std::vector<unsigned char> pcm;
    WAVEFORMATEX format{};
    int chunkSize = 0;
    void* stream = init_3gpp(path.c_str(), &format, &chunkSize);
    if (stream == nullptr)
        return pcm;
    std::vector<unsigned char> chunk(static_cast<std::size_t>(chunkSize));
    std::size_t header = 44;
    for (int got; (got = decode_3gpp(stream, chunk.data())) > 0;) {
        const std::size_t skip = std::min<std::size_t>(header, static_cast<std::size_t>(got));
        header -= skip;
        pcm.insert(pcm.end(), chunk.begin() + static_cast<std::ptrdiff_t>(skip), chunk.begin() + got);
    }
    exit_3gp(stream);
    return pcm;
}

// FFmpeg's decoder and resampler as the converter library sets them up, the
// interleaved 16-bit samples appended to pcm.
void FfmpegDecodeToS16(const std::string& path, std::vector<unsigned char>& pcm)
{
    AVFormatContext* format = OpenDemuxer(path);
    const AVStream* stream = format->streams[0];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, stream->codecpar);
    context->pkt_timebase = stream->time_base;
    avcodec_open2(context, codec, nullptr);
    SwrContext* swr = nullptr;
    swr_alloc_set_opts2(&swr, &context->ch_layout, AV_SAMPLE_FMT_S16, context->sample_rate, &context->ch_layout,
                        context->sample_fmt, context->sample_rate, 0, nullptr);
    swr_init(swr);
    const auto channels = static_cast<std::size_t>(context->ch_layout.nb_channels);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto take = [&](const AVFrame* from) {
        const int room = swr_get_out_samples(swr, from ? from->nb_samples : 0);
        if (room <= 0)
            return;
        const std::size_t at = pcm.size();
        pcm.resize(at + static_cast<std::size_t>(room) * channels * 2);
        auto* target = pcm.data() + at;
        const int got = swr_convert(swr, &target, room, from ? const_cast<const std::uint8_t**>(from->extended_data)
                                                             : nullptr, from ? from->nb_samples : 0);
        pcm.resize(at + static_cast<std::size_t>(got > 0 ? got : 0) * channels * 2);
    };
    while (av_read_frame(format, packet) >= 0) {
        if (avcodec_send_packet(context, packet) >= 0)
            while (avcodec_receive_frame(context, frame) >= 0)
                take(frame);
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    while (avcodec_receive_frame(context, frame) >= 0)
        take(frame);
    take(nullptr);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&context);
    avformat_close_input(&format);
}

void MediaDecodeM4aStreamed(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamM4a(media->m4a).size());
    state.SetLabel("into memory");
}

void FfmpegM4a(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    std::vector<unsigned char> pcm;
    for (auto _ : state) {
        pcm.clear();
        FfmpegDecodeToS16(media->m4a, pcm);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.SetLabel("into memory");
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

// A canonical 44-byte header for 16-bit PCM.
void WriteWavHeader(std::FILE* file, unsigned long rate, unsigned channels, std::uint32_t dataBytes)
{
    const std::uint32_t riff = dataBytes + 36, fmt = 16, byteRate = static_cast<std::uint32_t>(rate * channels * 2);
    const std::uint32_t rate32 = static_cast<std::uint32_t>(rate);
    const std::uint16_t tag = 1, channels16 = static_cast<std::uint16_t>(channels),
                        align = static_cast<std::uint16_t>(channels * 2), bits = 16;
    std::fwrite("RIFF", 1, 4, file);
    std::fwrite(&riff, 4, 1, file);
    std::fwrite("WAVEfmt ", 1, 8, file);
    std::fwrite(&fmt, 4, 1, file);
    std::fwrite(&tag, 2, 1, file);
    std::fwrite(&channels16, 2, 1, file);
    std::fwrite(&rate32, 4, 1, file);
    std::fwrite(&byteRate, 4, 1, file);
    std::fwrite(&align, 2, 1, file);
    std::fwrite(&bits, 2, 1, file);
    std::fwrite("data", 1, 4, file);
    std::fwrite(&dataBytes, 4, 1, file);
}

std::vector<unsigned char> ReadWhole(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[1 << 16];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(file);
    }
    return bytes;
}

// FAAD2 alone from the ADTS file to a WAV file, as the library's loop does.
void Faad2Adts(benchmark::State& state)
{
    const Media* media = ReadyMedia(state);
    if (media == nullptr)
        return;
    const Media& m = *media;
    const std::string wav = m.wav + ".faad2.wav";
    for (auto _ : state) {
        const std::vector<unsigned char> bytes = ReadWhole(m.adts);
        std::FILE* out = std::fopen(wav.c_str(), "wb");
        if (bytes.empty() || out == nullptr) {
            state.SkipWithError("cannot read the ADTS file or write the WAV file");
            if (out)
                std::fclose(out);
            break;
        }
        NeAACDecHandle decoder = OpenFaad2();
        unsigned long rate = 0;
        unsigned char channels = 0;
        std::size_t at = static_cast<std::size_t>(
            NeAACDecInit(decoder, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                         &rate, &channels));
        WriteWavHeader(out, rate, channels, 0);
        std::uint32_t dataBytes = 0;
        while (at < bytes.size()) {
            NeAACDecFrameInfo info{};
            void* pcm = NeAACDecDecode(decoder, &info, const_cast<unsigned char*>(bytes.data()) + at,
                                       static_cast<unsigned long>(bytes.size() - at));
            if (pcm == nullptr || info.bytesconsumed == 0)
                break;
            at += info.bytesconsumed;
            std::fwrite(pcm, 2, info.samples, out);
            dataBytes += static_cast<std::uint32_t>(info.samples * 2);
        }
        NeAACDecClose(decoder);
        std::rewind(out);
        WriteWavHeader(out, rate, channels, dataBytes);
        std::fclose(out);
    }
    std::remove(wav.c_str());
}

}  // namespace

BENCHMARK(MediaDecodeM4aStreamed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(FfmpegM4a)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(MediaDecodeM4a)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(MediaDecodeAdts)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Faad2Adts)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Media& m = TestMedia();
    if (m.ok) {
        std::vector<unsigned char> peer;
        FfmpegDecodeToS16(m.m4a, peer);
        const std::vector<unsigned char> ours = StreamM4a(m.m4a);
        const bool same = ours.size() == peer.size() && std::memcmp(ours.data(), peer.data(), ours.size()) == 0;
        std::printf("M4A streamed PCM %zu bytes, FFmpeg's %zu bytes: %s\n", ours.size(), peer.size(),
                    same ? "identical" : "DIFFERENT");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
