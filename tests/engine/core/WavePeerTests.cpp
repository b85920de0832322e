// Our wave files against two independent tools: they read what we write and
// we read what they write, sample for sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "WaveTestFiles.h"

namespace {

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns its standard output; the exit status goes to *status.
Bytes Run(const std::string& command, int* status)
{
    Bytes out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    unsigned char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    *status = pclose(pipe);
    return out;
}

Bytes RunOk(const std::string& command)
{
    int status = 0;
    Bytes out = Run(command, &status);
    EXPECT_EQ(status, 0) << command;
    return out;
}

// ffmpeg's raw sample format for a WAVE layout.
std::string RawName(int bits, bool isFloat)
{
    if (isFloat)
        return bits == 64 ? "f64le" : "f32le";
    switch (bits) {
    case 8:
        return "u8";
    case 16:
        return "s16le";
    case 24:
        return "s24le";
    default:
        return "s32le";
    }
}

// Samples both tools carry through unchanged: integers of any bit pattern,
// floats on a 2^-15 grid inside (-1, 1).
Bytes Samples(int bits, bool isFloat, int values)
{
    Bytes out;
    std::uint32_t seed = 12345;
    for (int i = 0; i < values; ++i) {
        seed = seed * 1103515245u + 12345u;
        if (isFloat) {
            const double value = static_cast<int>((seed >> 8) % 65535u - 32767) / 32768.0;
            if (bits == 64) {
                unsigned char bytes[8];
                std::memcpy(bytes, &value, 8);
                out.insert(out.end(), bytes, bytes + 8);
            } else {
                const auto single = static_cast<float>(value);
                unsigned char bytes[4];
                std::memcpy(bytes, &single, 4);
                out.insert(out.end(), bytes, bytes + 4);
            }
        } else {
            for (int b = 0; b < bits / 8; ++b)
                out.push_back(static_cast<unsigned char>(seed >> (8 * b + 5)));
        }
    }
    return out;
}

struct Layout {
    const char* name;
    int bits;
    bool isFloat;
    bool extensible;
    bool rf64;
};

const Layout kLayouts[] = {
    {"u8", 8, false, false, false},    {"s16", 16, false, false, false},  {"s24", 24, false, false, false},
    {"s32", 32, false, false, false},  {"f32", 32, true, false, false},   {"f64", 64, true, false, false},
    {"ext24", 24, false, true, false}, {"ext16", 16, false, true, false}, {"rf64", 16, false, false, true},
    {"rf64f", 32, true, false, true},
};

std::string WriteOurs(const TempDir& dir, const Layout& layout, const Bytes& samples)
{
    WAVEFORMATEXTENSIBLE format{};
    format.Format = Pcm(2, 44100, static_cast<WORD>(layout.bits),
                        layout.isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM);
    if (layout.extensible) {
        format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
        format.Format.cbSize = 22;
        format.Samples.wValidBitsPerSample = static_cast<WORD>(layout.bits);
        format.dwChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
        format.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    }
    const std::string path = dir.file(std::string("ours-") + layout.name + ".wav");
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    const Bytes ds64(28, 0);
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format.Format,
                                               MMIO_CREATE | MMIO_WRITE, 1, 0, nullptr, nullptr,
                                               layout.rf64 ? 1 : 0, ds64.data());
    EXPECT_NE(file, 0u);
    chunk.bRF64Data = layout.rf64 ? 1 : 0;
    EXPECT_EQ(mmioWrite_D(file, samples.data(), static_cast<std::int64_t>(samples.size())),
              static_cast<std::int64_t>(samples.size()));
    std::string title = "Peer test";
    const QVTFILECHUNKINFO tag{mmioFOURCC('I', 'N', 'A', 'M'), static_cast<DWORD>(title.size()), title.data()};
    EXPECT_EQ(wvClose_D(path.c_str(), file, &container, &chunk, 0, &tag, 1, nullptr, 0, nullptr, nullptr), 1);
    return path;
}

// Everything the engine reads from the file, or status and nothing.
Bytes ReadOurs(const std::string& path, int* status, WAVEFORMATEX* format)
{
    std::int64_t total = 0;
    DWORD code = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(path.c_str(), 0, format, &total, nullptr, MMIO_READ, nullptr, nullptr,
                                             &code, status);
    if (!file)
        return {};
    OpenWave close(file);
    Bytes out(static_cast<std::size_t>(total * format->nBlockAlign));
    int bits = 0;
    EXPECT_EQ(_wvRead_D(file, code, nullptr, out.data(), &bits, static_cast<std::int64_t>(out.size())),
              static_cast<std::int64_t>(out.size()));
    return out;
}

// The reference both peers are held to: we read our own files back unchanged.
TEST(WavePeers, WeReadBackWhatWeWrite)
{
    TempDir dir;
    for (const Layout& layout : kLayouts) {
        const Bytes samples = Samples(layout.bits, layout.isFloat, 2 * 1001);
        int status = -1;
        WAVEFORMATEX format{};
        EXPECT_EQ(ReadOurs(WriteOurs(dir, layout, samples), &status, &format), samples) << layout.name;
        EXPECT_EQ(status, WAVEEDOPEN_OK) << layout.name;
        EXPECT_EQ(format.wFormatTag, layout.isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM) << layout.name;
        EXPECT_EQ(format.wBitsPerSample, layout.bits) << layout.name;
    }
}

TEST(WavePeers, SoxReadsWhatWeWrite)
{
    if (!HaveTool("sox"))
        GTEST_SKIP() << "sox is not installed";
    TempDir dir;
    for (const Layout& layout : kLayouts) {
        const Bytes samples = Samples(layout.bits, layout.isFloat, 2 * 1001);
        const std::string path = WriteOurs(dir, layout, samples);
        EXPECT_EQ(RunOk("sox -V1 " + path + " -t raw -"), samples) << layout.name;
    }
}

TEST(WavePeers, FfmpegReadsWhatWeWrite)
{
    if (!HaveTool("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir;
    for (const Layout& layout : kLayouts) {
        const Bytes samples = Samples(layout.bits, layout.isFloat, 2 * 1001);
        const std::string path = WriteOurs(dir, layout, samples);
        const std::string raw = RawName(layout.bits, layout.isFloat);
        EXPECT_EQ(RunOk("ffmpeg -nostdin -v error -i " + path + " -f " + raw + " -"), samples) << layout.name;
    }
}

struct PeerFile {
    const char* name;
    // Options of the tool that say what to write.
    const char* options;
    // What the engine makes of the file; refused files report status 1.
    int status;
    WORD tag;
    WORD bits;
};

// Makes the file with make(path), reads it with the engine and compares with
// what dump(path) gives.
template <class Make, class Dump>
void ExpectWeReadPeerFile(const TempDir& dir, const PeerFile& peer, Make make, Dump dump)
{
    const std::string path = dir.file(std::string(peer.name) + ".wav");
    RunOk(make(path, peer));
    int status = -1;
    WAVEFORMATEX format{};
    const Bytes ours = ReadOurs(path, &status, &format);
    EXPECT_EQ(status, peer.status) << peer.name;
    if (peer.status != WAVEEDOPEN_OK)
        return;
    EXPECT_EQ(format.wFormatTag, peer.tag) << peer.name;
    EXPECT_EQ(format.wBitsPerSample, peer.bits) << peer.name;
    EXPECT_EQ(format.nChannels, 2) << peer.name;
    EXPECT_EQ(format.nSamplesPerSec, 44100u) << peer.name;
    const Bytes theirs = RunOk(dump(path, peer));
    EXPECT_GT(theirs.size(), 1000u) << peer.name;
    EXPECT_EQ(ours, theirs) << peer.name;
}

TEST(WavePeers, WeReadWhatSoxWrites)
{
    if (!HaveTool("sox"))
        GTEST_SKIP() << "sox is not installed";
    TempDir dir;
    const PeerFile files[] = {
        {"u8", "-b 8", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 8},
        {"s16", "-b 16", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 16},
        // Both come as WAVE_FORMAT_EXTENSIBLE.
        {"s24", "-b 24", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 24},
        {"s32", "-b 32", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 32},
        {"f32", "-b 32 -e floating-point", WAVEEDOPEN_OK, WAVE_FORMAT_IEEE_FLOAT, 32},
        {"f64", "-b 64 -e floating-point", WAVEEDOPEN_OK, WAVE_FORMAT_IEEE_FLOAT, 64},
    };
    for (const PeerFile& peer : files)
        ExpectWeReadPeerFile(
            dir, peer,
            [](const std::string& path, const PeerFile& p) {
                return std::string("sox -V1 -n -r 44100 -c 2 ") + p.options + " " + path + " synth 0.1 sine 440";
            },
            [](const std::string& path, const PeerFile&) { return "sox -V1 " + path + " -t raw -"; });
}

TEST(WavePeers, WeReadWhatFfmpegWrites)
{
    if (!HaveTool("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir;
    const PeerFile files[] = {
        {"u8", "-c:a pcm_u8", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 8},
        {"s16", "-c:a pcm_s16le", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 16},
        // Everything past 16 bits comes as WAVE_FORMAT_EXTENSIBLE, floats included.
        {"s24", "-c:a pcm_s24le", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 24},
        {"s32", "-c:a pcm_s32le", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 32},
        {"f32", "-c:a pcm_f32le", WAVEEDOPEN_OK, WAVE_FORMAT_IEEE_FLOAT, 32},
        {"f64", "-c:a pcm_f64le", WAVEEDOPEN_OK, WAVE_FORMAT_IEEE_FLOAT, 64},
        {"rf64", "-c:a pcm_s16le -rf64 always", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 16},
        {"rf64s24", "-c:a pcm_s24le -rf64 always", WAVEEDOPEN_OK, WAVE_FORMAT_PCM, 24},
    };
    for (const PeerFile& peer : files)
        ExpectWeReadPeerFile(
            dir, peer,
            [](const std::string& path, const PeerFile& p) {
                return std::string("ffmpeg -nostdin -v error -y -f lavfi ") +
                       "-i sine=frequency=440:duration=0.1:sample_rate=44100 -ac 2 " + p.options + " " + path;
            },
            [](const std::string& path, const PeerFile& p) {
                return "ffmpeg -nostdin -v error -i " + path + " -f " + RawName(p.bits, p.tag == WAVE_FORMAT_IEEE_FLOAT) + " -";
            });
}

} // namespace
