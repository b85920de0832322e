// AIFF and AU files against independent tools: sox and ffmpeg decode what we
// write to the samples we wrote, and we read what they write.
#include <gtest/gtest.h>

#include "PcmFormat.h"
#include "TempDir.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "VxWaveCore/WaveFile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFrames = 1000;
constexpr int kChannels = 2;

bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

bool RunTool(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// Signed samples of the given size: the extremes and zero first, then a
// spread that reaches every byte of the sample.
std::vector<std::int32_t> TestSamples(int bits)
{
    const std::int64_t max = (std::int64_t{1} << (bits - 1)) - 1;
    const std::int64_t min = -max - 1;
    std::vector<std::int32_t> samples = {static_cast<std::int32_t>(max), static_cast<std::int32_t>(min), 0, -1, 1};
    std::uint64_t x = 12345;
    while (samples.size() < kFrames * kChannels) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        samples.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(x >> (64 - bits)) + min));
    }
    return samples;
}

// Samples in the WAVE layout: little-endian, 8-bit unsigned.
std::vector<unsigned char> WaveBytes(const std::vector<std::int32_t>& samples, int bits)
{
    std::vector<unsigned char> bytes;
    for (const std::int32_t s : samples) {
        if (bits == 8) {
            bytes.push_back(static_cast<unsigned char>(s + 128));
            continue;
        }
        for (int b = 0; b < bits / 8; ++b)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(s) >> (8 * b)));
    }
    return bytes;
}

// Signed little-endian raw samples, the tools' input.
std::vector<unsigned char> RawBytes(const std::vector<std::int32_t>& samples, int bits)
{
    std::vector<unsigned char> bytes;
    for (const std::int32_t s : samples)
        for (int b = 0; b < bits / 8; ++b)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(s) >> (8 * b)));
    return bytes;
}

std::vector<std::int32_t> LoadS32(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    std::vector<std::int32_t> samples(bytes.size() / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int32_t>(bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                                               (static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24));
    return samples;
}

std::string DecodeCommand(const std::string& tool, const std::string& in, const std::string& out)
{
    if (tool == "sox")
        return "sox " + Quoted(in) + " -t raw -e signed-integer -b 32 -L " + Quoted(out);
    return "ffmpeg -nostdin -v error -y -i " + Quoted(in) + " -f s32le -acodec pcm_s32le " + Quoted(out);
}

struct OursCase {
    const char* name;
    int kind;
    int bits;
};

class PeersReadOurs : public ::testing::TestWithParam<const char*> {};

TEST_P(PeersReadOurs, LinearFilesDecodeToTheSamplesWritten)
{
    const std::string tool = GetParam();
    if (!HaveTool(tool))
        GTEST_SKIP() << tool << " missing";
    const OursCase cases[] = {
        {"aif", QVTAMFIO_AIFF, 8},  {"aif", QVTAMFIO_AIFF, 16}, {"aif", QVTAMFIO_AIFF, 24},
        {"aif", QVTAMFIO_AIFF, 32}, {"au", QVTAMFIO_AU, 8},     {"au", QVTAMFIO_AU, 16},
        {"au", QVTAMFIO_AU, 24},
    };
    TempDir dir;
    for (const OursCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.bits << "-bit");
        const std::string path = dir.file(std::string("ours.") + c.name);
        const std::vector<std::int32_t> samples = TestSamples(c.bits);
        std::vector<unsigned char> block = WaveBytes(samples, c.bits);
        const WAVEFORMATEX f = PcmFormat(kChannels, 44100, static_cast<WORD>(c.bits));
        QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
        ASSERT_EQ(wvCreateEmptyMultiFile_D(&writer, path.c_str(), &f, 69650, TRUE, 0, c.kind, 65536, 0, FALSE,
                                           nullptr),
                  1);
        ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())),
                  static_cast<std::int64_t>(block.size()));
        ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);

        const std::string raw = dir.file("decoded.raw");
        ASSERT_TRUE(RunTool(DecodeCommand(tool, path, raw)));
        const std::vector<std::int32_t> decoded = LoadS32(raw);
        ASSERT_EQ(decoded.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(decoded[i], static_cast<std::int32_t>(static_cast<std::uint32_t>(samples[i]) << (32 - c.bits)))
                << "sample " << i;
    }
}

TEST_P(PeersReadOurs, MulawFileDecodesCloseToTheInput)
{
    const std::string tool = GetParam();
    if (!HaveTool(tool))
        GTEST_SKIP() << tool << " missing";
    TempDir dir;
    const std::string path = dir.file("ours.au");
    const std::vector<std::int32_t> samples = TestSamples(16);
    std::vector<unsigned char> block = WaveBytes(samples, 16);
    const WAVEFORMATEX f = PcmFormat(kChannels, 8000, 8);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(wvCreateEmptyMultiFile_D(&writer, path.c_str(), &f, 69650, TRUE, 0, QVTAMFIO_AU_MULAW, 65536, 0,
                                       FALSE, nullptr),
              1);
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())),
              static_cast<std::int64_t>(samples.size()));
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);

    const std::string raw = dir.file("decoded.raw");
    ASSERT_TRUE(RunTool(DecodeCommand(tool, path, raw)));
    const std::vector<std::int32_t> decoded = LoadS32(raw);
    ASSERT_EQ(decoded.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int x = samples[i];
        const int d = decoded[i] >> 16;
        // A µ-law step is at most a sixteenth of the level; the top clips at 32124.
        ASSERT_LE(std::abs(d - x), std::abs(x) / 16 + 40) << "sample " << i << " in " << x << " out " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, PeersReadOurs, ::testing::Values("sox", "ffmpeg"),
                         [](const auto& info) { return std::string(info.param); });

struct TheirsCase {
    const char* name;
    const char* extension;
    // What the tool is asked to write, from raw input of `bits`.
    const char* soxOptions;
    int bits;
    DWORD sampleCode;
};

std::vector<unsigned char> ReadAllSamples(const std::string& path, WAVEFORMATEX* format, DWORD* code)
{
    DWORD total = 0;
    int status = -1;
    const HFILE_D file =
        wvOpenFileAndSeek(path.c_str(), 0, format, &total, nullptr, MMIO_READ, nullptr, nullptr, code, &status);
    if (!file)
        return {};
    const std::size_t bytes = static_cast<std::size_t>(total) * format->nBlockAlign;
    std::vector<unsigned char> buffer(bytes);
    std::vector<unsigned char> scratch(2 * bytes);
    int bitsOut = -1;
    const std::int64_t read =
        _wvRead_D(file, *code, scratch.data(), buffer.data(), &bitsOut, static_cast<std::int64_t>(bytes));
    mmioClose_D(file, 0);
    if (read != static_cast<std::int64_t>(bytes) || bitsOut != 0)
        return {};
    return buffer;
}

TEST(OursReadPeers, SoxLinearFilesReadAsTheirSamples)
{
    if (!HaveTool("sox"))
        GTEST_SKIP() << "sox missing";
    const TheirsCase cases[] = {
        {"AIFF 8-bit", "aif", "-e signed-integer -b 8", 8, 0x10001},
        {"AIFF 16-bit", "aiff", "-e signed-integer -b 16", 16, 0x20001},
        {"AIFF 24-bit", "aif", "-e signed-integer -b 24", 24, 0x30001},
        {"AIFF 32-bit", "aif", "-e signed-integer -b 32", 32, 0x40001},
        {"AU 8-bit linear", "au", "-e signed-integer -b 8", 8, 0x10002},
        {"AU 16-bit linear", "snd", "-e signed-integer -b 16", 16, 0x20002},
        {"AU 24-bit linear", "au", "-e signed-integer -b 24", 24, 0x30002},
    };
    TempDir dir;
    for (const TheirsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> samples = TestSamples(c.bits);
        const std::string raw = dir.file("in.raw");
        WriteAllBytes(raw, RawBytes(samples, c.bits));
        const std::string path = dir.file(std::string("sox.") + c.extension);
        ASSERT_TRUE(RunTool("sox -t raw -r 22050 -c 2 -e signed-integer -b " + std::to_string(c.bits) + " -L " +
                        Quoted(raw) + " " + c.soxOptions + " " + Quoted(path)));
        WAVEFORMATEX format{};
        DWORD code = 0;
        const std::vector<unsigned char> read = ReadAllSamples(path, &format, &code);
        EXPECT_EQ(code, c.sampleCode);
        EXPECT_EQ(format.nChannels, kChannels);
        EXPECT_EQ(format.nSamplesPerSec, 22050u);
        EXPECT_EQ(format.wBitsPerSample, c.bits);
        EXPECT_EQ(read, WaveBytes(samples, c.bits));
    }
}

TEST(OursReadPeers, FfmpegFilesReadAsTheirSamples)
{
    if (!HaveTool("ffmpeg"))
        GTEST_SKIP() << "ffmpeg missing";
    TempDir dir;
    const std::vector<std::int32_t> samples = TestSamples(16);
    const std::string raw = dir.file("in.raw");
    WriteAllBytes(raw, RawBytes(samples, 16));
    for (const char* extension : {"aif", "au"}) {
        SCOPED_TRACE(extension);
        const std::string path = dir.file(std::string("ffmpeg.") + extension);
        ASSERT_TRUE(RunTool("ffmpeg -nostdin -v error -y -f s16le -ar 48000 -ac 2 -i " + Quoted(raw) + " " +
                        Quoted(path)));
        WAVEFORMATEX format{};
        DWORD code = 0;
        EXPECT_EQ(ReadAllSamples(path, &format, &code), WaveBytes(samples, 16));
        EXPECT_EQ(format.nSamplesPerSec, 48000u);
    }
}

TEST(OursReadPeers, SoxMulawExpandsAsSoxDecodesIt)
{
    if (!HaveTool("sox"))
        GTEST_SKIP() << "sox missing";
    TempDir dir;
    const std::vector<std::int32_t> samples = TestSamples(16);
    const std::string raw = dir.file("in.raw");
    WriteAllBytes(raw, RawBytes(samples, 16));
    const std::string path = dir.file("sox.au");
    ASSERT_TRUE(RunTool("sox -t raw -r 8000 -c 2 -e signed-integer -b 16 -L " + Quoted(raw) + " -e mu-law " +
                    Quoted(path)));
    const std::string decodedPath = dir.file("decoded.raw");
    ASSERT_TRUE(RunTool("sox " + Quoted(path) + " -t raw -e signed-integer -b 16 -L " + Quoted(decodedPath)));
    const std::vector<unsigned char> decoded = ReadAllBytes(decodedPath);
    ASSERT_EQ(decoded.size(), samples.size() * 2);

    WAVEFORMATEX format{};
    DWORD code = 0;
    DWORD total = 0;
    const HFILE_D file =
        wvOpenFileAndSeek(path.c_str(), 0, &format, &total, nullptr, MMIO_READ, nullptr, nullptr, &code, nullptr);
    ASSERT_NE(file, 0u);
    EXPECT_EQ(code, 0x10004u);
    EXPECT_EQ(format.wBitsPerSample, 8);
    ASSERT_EQ(total, kFrames);
    std::vector<unsigned char> buffer(samples.size());
    std::vector<unsigned char> scratch(2 * samples.size());
    int bitsOut = 0;
    ASSERT_EQ(__wvRead_D(file, code, scratch.data(), buffer.data(), &bitsOut, static_cast<std::int64_t>(buffer.size())),
              static_cast<std::int64_t>(buffer.size()));
    mmioClose_D(file, 0);
    EXPECT_EQ(bitsOut, 16);
    EXPECT_EQ(scratch, decoded) << "the G.711 expansion matches the peer's";
}

} // namespace
