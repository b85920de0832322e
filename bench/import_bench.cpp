// Importing a one-minute stereo tone from MP3, FLAC and Ogg Vorbis into a work
// file, against the Debian decoding library decoding the same file into
// memory. The import also writes the 10 MB work file and removes it again;
// for MP3 and FLAC the library is also timed writing the same 16-bit
// interleaved bytes to a file, the import's own floor.
#include "document/ImportConverters.h"
#include "shell/WorkFolder.h"

#include "TempDir.h"

#include <FLAC/stream_decoder.h>
#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Media {
    TempDir dir;
    std::string mp3, flac, ogg;
    bool ok = false;
};

const Media& TestMedia()
{
    static Media m;
    static bool made = false;
    if (!made) {
        made = true;
        const std::string wav = m.dir.file("tone.wav");
        m.mp3 = m.dir.file("tone.mp3");
        m.flac = m.dir.file("tone.flac");
        m.ogg = m.dir.file("tone.ogg");
        const std::string q = " >/dev/null 2>&1";
        auto quoted = [](const std::string& path) { return "'" + path + "'"; };
        m.ok = std::system(("sox -n -r 44100 -c 2 -b 16 " + quoted(wav) + " synth 60 sine 440 sine 660 vol 0.5" + q).c_str()) == 0 &&
               std::system(("lame --quiet -b 192 " + quoted(wav) + " " + quoted(m.mp3) + q).c_str()) == 0 &&
               std::system(("flac -s -f -o " + quoted(m.flac) + " " + quoted(wav) + q).c_str()) == 0 &&
               std::system(("oggenc -Q -q 5 -o " + quoted(m.ogg) + " " + quoted(wav) + q).c_str()) == 0;
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (m.dir.path() + "/").c_str(), MAX_PATH - 1);
        m.ok = m.ok && AppWorkFolder().Set(folder) == 0;
    }
    return m;
}

bool Ready(benchmark::State& state)
{
    if (TestMedia().ok)
        return true;
    state.SkipWithError("sox, lame, flac and oggenc are needed");
    return false;
}

void Mp3Library(benchmark::State& state)
{
    if (!Ready(state))
        return;
    std::vector<unsigned char> pcm(64 * 1024);
    for (auto _ : state) {
        mpg123_handle* h = mpg123_new(nullptr, nullptr);
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
        mpg123_open(h, TestMedia().mp3.c_str());
        std::size_t done = 0, total = 0;
        int rc = MPG123_OK;
        do {
            rc = mpg123_read(h, pcm.data(), pcm.size(), &done);
            total += done;
        } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
        benchmark::DoNotOptimize(total);
        mpg123_close(h);
        mpg123_delete(h);
    }
}

// mpg123 decoding into a file of the same PCM bytes the import writes.
void Mp3LibraryToFile(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const std::string target = TestMedia().dir.file("mpg123.pcm");
    std::vector<unsigned char> pcm(64 * 1024);
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        mpg123_handle* h = mpg123_new(nullptr, nullptr);
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
        mpg123_open(h, TestMedia().mp3.c_str());
        std::size_t done = 0;
        int rc = MPG123_OK;
        do {
            rc = mpg123_read(h, pcm.data(), pcm.size(), &done);
            std::fwrite(pcm.data(), 1, done, out);
        } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
        mpg123_close(h);
        mpg123_delete(h);
        std::fclose(out);
        state.PauseTiming();
        std::remove(target.c_str());
        state.ResumeTiming();
    }
}

FLAC__StreamDecoderWriteStatus FlacSink(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                        const FLAC__int32* const buffer[], void* sum)
{
    *static_cast<long long*>(sum) += buffer[0][0] + frame->header.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FlacNoMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}
void FlacNoError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

void FlacLibrary(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        long long sum = 0;
        FLAC__StreamDecoder* d = FLAC__stream_decoder_new();
        FLAC__stream_decoder_init_file(d, TestMedia().flac.c_str(), FlacSink, FlacNoMetadata, FlacNoError, &sum);
        FLAC__stream_decoder_process_until_end_of_stream(d);
        FLAC__stream_decoder_delete(d);
        benchmark::DoNotOptimize(sum);
    }
}

// Each decoded block interleaved into 16-bit samples and written.
FLAC__StreamDecoderWriteStatus FlacFileSink(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                            const FLAC__int32* const buffer[], void* file)
{
    const unsigned frames = frame->header.blocksize;
    const unsigned channels = frame->header.channels;
    static thread_local std::vector<std::int16_t> pcm;
    pcm.resize(static_cast<std::size_t>(frames) * channels);
    for (unsigned i = 0; i < frames; ++i)
        for (unsigned c = 0; c < channels; ++c)
            pcm[i * channels + c] = static_cast<std::int16_t>(buffer[c][i]);
    std::fwrite(pcm.data(), 2, pcm.size(), static_cast<std::FILE*>(file));
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FlacLibraryToFile(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const std::string target = TestMedia().dir.file("libflac.pcm");
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        FLAC__StreamDecoder* d = FLAC__stream_decoder_new();
        FLAC__stream_decoder_init_file(d, TestMedia().flac.c_str(), FlacFileSink, FlacNoMetadata, FlacNoError, out);
        FLAC__stream_decoder_process_until_end_of_stream(d);
        FLAC__stream_decoder_delete(d);
        std::fclose(out);
        state.PauseTiming();
        std::remove(target.c_str());
        state.ResumeTiming();
    }
}

void OggLibrary(benchmark::State& state)
{
    if (!Ready(state))
        return;
    std::vector<char> pcm(64 * 1024);
    for (auto _ : state) {
        OggVorbis_File vf;
        ov_fopen(TestMedia().ogg.c_str(), &vf);
        int section = 0;
        long got = 0, total = 0;
        while ((got = ov_read(&vf, pcm.data(), static_cast<int>(pcm.size()), 0, 2, 1, &section)) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
        ov_clear(&vf);
    }
}

template <typename Import>
void RunImport(benchmark::State& state, Import import)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        std::string workPath;
        int status = 0;
        if (!import(workPath, status))
            state.SkipWithError("import failed");
        state.PauseTiming();
        std::remove(workPath.c_str());
        state.ResumeTiming();
    }
}

void Mp3Import(benchmark::State& state)
{
    RunImport(state, [](std::string& path, int& status) {
        std::string error;
        return DecodeMp3File(TestMedia().mp3.c_str(), path, &status, nullptr, false, error) != 0;
    });
}

void Mp3StreamImport(benchmark::State& state)
{
    RunImport(state, [](std::string& path, int& status) {
        std::string error;
        return DecodeMp3Stream(TestMedia().mp3.c_str(), path, &status, nullptr, false, error) != 0;
    });
}

// The FLAC layer alone writing the same work file: what the converter adds
// on top of it is the difference to FlacImport.
void FlacLayer(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const std::string target = TestMedia().dir.file("layer.wav");
    for (auto _ : state) {
        if (!FLAC_Decode(TestMedia().flac.c_str(), target.c_str(), nullptr, nullptr, nullptr))
            state.SkipWithError("decode failed");
        state.PauseTiming();
        std::remove(target.c_str());
        state.ResumeTiming();
    }
}

void FlacImport(benchmark::State& state)
{
    RunImport(state, [](std::string& path, int& status) {
        return DecodeFlacFile(TestMedia().flac.c_str(), path, nullptr, &status, nullptr) != 0;
    });
}

void OggImport(benchmark::State& state)
{
    RunImport(state, [](std::string& path, int& status) {
        return DecodeOggFile(TestMedia().ogg.c_str(), path, &status, nullptr) != 0;
    });
}

BENCHMARK(Mp3Library)->Unit(benchmark::kMillisecond);
BENCHMARK(Mp3LibraryToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(Mp3Import)->Unit(benchmark::kMillisecond);
BENCHMARK(Mp3StreamImport)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacLibraryToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacImport)->Unit(benchmark::kMillisecond);
BENCHMARK(OggLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(OggImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
