// File conversion: into new files, into existing files at a sample, into
// memory, with rate, channel and width changes; the published progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

#include "ChunkImage.h"
#include "PcmFormat.h"
#include "PcmWaveFiles.h"
#include "TempDir.h"
#include "VxWaveCore/FileConversion.h"
#include "win32/heap.h"

namespace {

// ChunkImage.h has a PcmFormat of its own that gives the record's bytes.
WAVEFORMATEX Fmt(int channels, int rate, int bits)
{
    return PcmFormat(static_cast<WORD>(channels), static_cast<DWORD>(rate), static_cast<WORD>(bits));
}

// Every sample of every frame at one value, in the WAVE layout.
PcmBytes Constant(const WAVEFORMATEX& format, std::int64_t frames, std::int32_t value)
{
    PcmBytes out;
    const int bytes = format.wBitsPerSample / 8;
    for (std::int64_t i = 0; i < frames * format.nChannels; ++i) {
        const std::int32_t stored = bytes == 1 ? value + 128 : value;
        for (int b = 0; b < bytes; ++b)
            out.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(stored) >> (8 * b)));
    }
    return out;
}

// Sample `index` as a fraction of full scale.
double SampleAt(const PcmBytes& data, const WAVEFORMATEX& format, std::int64_t index)
{
    const int bytes = format.wBitsPerSample / 8;
    const unsigned char* at = data.data() + index * bytes;
    if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        float value;
        std::memcpy(&value, at, 4);
        return value;
    }
    std::uint32_t raw = 0;
    for (int b = 0; b < bytes; ++b)
        raw |= static_cast<std::uint32_t>(at[b]) << (8 * b);
    if (bytes == 1)
        return (static_cast<int>(raw) - 128) / 128.0;
    const int shift = 32 - 8 * bytes;
    return static_cast<double>(static_cast<std::int32_t>(raw << shift)) / 2147483648.0;
}

std::int64_t Frames(const PcmWave& wave)
{
    return wave.format.nBlockAlign ? static_cast<std::int64_t>(wave.data.size()) / wave.format.nBlockAlign : 0;
}

class FileConversion : public ::testing::Test {
protected:
    std::string Source(const WAVEFORMATEX& format, const PcmBytes& data, const char* name = "source.wav")
    {
        const std::string path = dir_.file(name);
        EXPECT_TRUE(WritePcmWave(path, format, data));
        return path;
    }

    TempDir dir_;
};

TEST_F(FileConversion, AnUnchangedFormatIsCopiedByteForByte)
{
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const std::string source = Source(format, NumberedFrames(0, 3000));
    const std::string out = dir_.file("copy.wav");
    CONVERTFILEINFOSTRUCT info{};
    std::int64_t bytes = 0;
    EXPECT_EQ(wvConvert(out.c_str(), 0, 44100, 2, 16, 0, source.c_str(), 1, &info, &bytes, 0), 1u);
    EXPECT_EQ(ReadAllBytes(out), ReadAllBytes(source));
    EXPECT_EQ(bytes, 12000);
    EXPECT_EQ(info.i64TotalSamples, 3000);
    EXPECT_EQ(info.dwSampleCode, 0u);
    EXPECT_EQ(std::memcmp(&info.wfx, &format, sizeof format), 0);
}

TEST_F(FileConversion, ANewFileCarriesDisplayAndPlaylistChunksThenFmtFactData)
{
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const Bytes disp = {1, 0, 0, 0, 'h', 'i', 0};
    const Bytes plst = {1, 0, 0, 0, 2, 0, 0, 0};
    const Bytes junk = {9, 9, 9, 9};
    const Bytes fmt(reinterpret_cast<const unsigned char*>(&format), reinterpret_cast<const unsigned char*>(&format) + 16);
    const std::string source = dir_.file("source.wav");
    WriteAllBytes(source, Container(Form::Classic, "RIFF", "WAVE",
                                    {Chunk(Form::Classic, "DISP", disp), Chunk(Form::Classic, "fmt ", fmt),
                                     Chunk(Form::Classic, "JUNK", junk),
                                     Chunk(Form::Classic, "data", Constant(format, 44100, 0x4000)),
                                     Chunk(Form::Classic, "plst", plst)}));
    const std::string out = dir_.file("small.wav");
    std::int64_t bytes = 0;
    ASSERT_EQ(wvConvert(out.c_str(), 0, 22050, 1, 8, 0, source.c_str(), 1, nullptr, &bytes, 0), 1u);
    EXPECT_EQ(bytes, 22050);

    const WAVEFORMATEX small = Fmt(1, 22050, 8);
    const Bytes smallFmt(reinterpret_cast<const unsigned char*>(&small),
                         reinterpret_cast<const unsigned char*>(&small) + 16);
    const Bytes head = Container(Form::Classic, "RIFF", "WAVE",
                                 {Chunk(Form::Classic, "DISP", disp), Chunk(Form::Classic, "plst", plst),
                                  Chunk(Form::Classic, "fmt ", smallFmt), Chunk(Form::Classic, "fact", {0x22, 0x56, 0, 0}),
                                  Chunk(Form::Classic, "data", Bytes(22050))});
    const Bytes written = ReadAllBytes(out);
    ASSERT_EQ(written.size(), head.size());
    // Everything up to the samples, sizes and fact included, is as laid out.
    const std::size_t dataAt = head.size() - 22050;
    EXPECT_EQ(Bytes(written.begin(), written.begin() + dataAt), Bytes(head.begin(), head.begin() + dataAt));
    // Half scale stays half scale away from the ends.
    EXPECT_NEAR(written[dataAt + 11025], 192, 2);
}

TEST_F(FileConversion, RateChannelAndWidthChangesKeepLengthAndLevel)
{
    struct Case {
        WAVEFORMATEX from;
        DWORD rate;
        WORD channels;
        WORD bits;
        int isFloat;
    };
    const Case cases[] = {
        {Fmt(2, 44100, 16), 48000, 2, 16, 0}, {Fmt(2, 48000, 24), 44100, 1, 16, 0},
        {Fmt(1, 8000, 8), 44100, 2, 24, 0},   {Fmt(2, 44100, 16), 44100, 1, 32, 0},
        {Fmt(1, 22050, 16), 44100, 2, 32, 1}, {Fmt(2, 44100, 32), 44100, 2, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.nSamplesPerSec << "/" << c.from.nChannels << "/"
                                        << c.from.wBitsPerSample << " -> " << c.rate << "/" << c.channels << "/"
                                        << c.bits << (c.isFloat ? "f" : ""));
        const std::int32_t half = c.from.wBitsPerSample == 8 ? 64 : 1 << (c.from.wBitsPerSample - 2);
        const std::string source = Source(c.from, Constant(c.from, c.from.nSamplesPerSec, -half));
        const std::string out = dir_.file("out.wav");
        std::filesystem::remove(out);
        ASSERT_EQ(wvConvert(out.c_str(), 0, c.rate, c.channels, c.bits, c.isFloat, source.c_str(), 1, nullptr,
                            nullptr, 0),
                  1u);
        const PcmWave wave = ReadPcmWave(out);
        EXPECT_EQ(wave.format.wFormatTag, c.isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM);
        EXPECT_EQ(wave.format.nChannels, c.channels);
        EXPECT_EQ(wave.format.wBitsPerSample, c.bits);
        EXPECT_EQ(wave.format.nSamplesPerSec, c.rate);
        EXPECT_EQ(Frames(wave), static_cast<std::int64_t>(c.rate)); // one second in, one second out
        const std::int64_t middle = Frames(wave) / 2 * c.channels;
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(SampleAt(wave.data, wave.format, middle + ch), -0.5, 0.01);
    }
}

TEST_F(FileConversion, SameRateSkipAndRefusedSources)
{
    const std::string source = Source(Fmt(2, 44100, 16), NumberedFrames(0, 100));
    const std::string out = dir_.file("out.wav");
    EXPECT_EQ(wvConvert(out.c_str(), 0, 44100, 1, 8, 0, source.c_str(), 1, nullptr, nullptr, 1), WVCONVERT_SAME_RATE);
    EXPECT_FALSE(std::filesystem::exists(out));

    WAVEFORMATEX floats = Fmt(1, 44100, 32);
    floats.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    const std::string floatSource = Source(floats, PcmBytes(400), "float.wav");
    EXPECT_EQ(wvConvert(out.c_str(), 0, 22050, 1, 16, 0, floatSource.c_str(), 1, nullptr, nullptr, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(out));
    const std::string missing = dir_.file("missing.wav");
    EXPECT_EQ(wvConvert(out.c_str(), 0, 22050, 1, 16, 0, missing.c_str(), 1, nullptr, nullptr, 0), 0u);

    HANDLE heap = HeapCreate(0, 0, 0);
    void* raw = &raw;
    void* aligned = &aligned;
    CONVERTFILEINFOSTRUCT info{};
    std::int64_t bytes = -1;
    WAVEFORMATEX format{};
    EXPECT_EQ(wvConvertToMemory(heap, &raw, &aligned, 0, 0, 0, 0, 0, floatSource.c_str(), &info, &bytes, &format, 0,
                                nullptr),
              0);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(aligned, nullptr);
    HeapDestroy(heap);
}

TEST_F(FileConversion, IntoAnExistingFileFromASampleOrAfterItsData)
{
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const std::string source = Source(format, NumberedFrames(1000, 20));
    for (const auto& [start, frames] : {std::pair<std::int64_t, std::int64_t>{30, 50}, {INT64_MAX, 120}}) {
        SCOPED_TRACE(start);
        const std::string out = dir_.file("existing.wav");
        ASSERT_TRUE(WritePcmWave(out, format, NumberedFrames(0, 100)));
        std::int64_t bytes = 0;
        ASSERT_EQ(wvConvert(out.c_str(), start, 44100, 2, 16, 0, source.c_str(), 0, nullptr, &bytes, 0), 1u);
        EXPECT_EQ(bytes, 80);
        const PcmWave wave = ReadPcmWave(out);
        const std::int64_t at = frames - 20;
        PcmBytes expected = NumberedFrames(0, at);
        const PcmBytes converted = NumberedFrames(1000, 20);
        expected.insert(expected.end(), converted.begin(), converted.end());
        EXPECT_EQ(wave.frames, frames);
        EXPECT_EQ(wave.data, expected);
    }
    // A file of another format is not written into.
    const std::string mono = dir_.file("mono.wav");
    ASSERT_TRUE(WritePcmWave(mono, Fmt(1, 44100, 16), PcmBytes(200)));
    const PcmBytes before = ReadAllBytes(mono);
    EXPECT_EQ(wvConvert(mono.c_str(), 0, 44100, 2, 16, 0, source.c_str(), 0, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(ReadAllBytes(mono), before);
}

TEST_F(FileConversion, StartSamplesBeyondThirtyTwoBitsReachTheirPlace)
{
    // A sparse QRIF file of 2^32 + 64 mono 8-bit frames; only the converted
    // frames are ever written.
    const WAVEFORMATEX format = Fmt(1, 8000, 8);
    const std::string out = dir_.file("big.qrw");
    constexpr std::int64_t kFrames = (std::int64_t{1} << 32) + 64;
    constexpr std::int64_t kStart = (std::int64_t{1} << 32) + 16;
    {
        MMCKINFO_D container;
        MMCKINFO_D chunk;
        const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, out.c_str(), &format,
                                                   MMIO_CREATE | MMIO_READWRITE, 1, 1, nullptr, nullptr);
        ASSERT_NE(file, 0u);
        const unsigned char last = 0x80;
        ASSERT_EQ(mmioSeek_D(file, kFrames - 1, SEEK_CUR_MMIO) > 0, true);
        ASSERT_EQ(mmioWrite_D(file, &last, 1), 1);
        ASSERT_EQ(wvClose_D(out.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr), 1);
    }
    PcmBytes ramp(8);
    for (int i = 0; i < 8; ++i)
        ramp[i] = static_cast<unsigned char>(10 + i);
    const std::string source = Source(format, ramp);
    ASSERT_EQ(wvConvert(out.c_str(), kStart, 8000, 1, 8, 0, source.c_str(), 0, nullptr, nullptr, 0), 1u);

    std::int64_t frames = 0;
    std::int64_t dataPosition = 0;
    int status = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(out.c_str(), kStart, nullptr, &frames, &dataPosition, MMIO_READ, nullptr,
                                             nullptr, nullptr, &status);
    ASSERT_NE(file, 0u);
    PcmBytes got(8);
    EXPECT_EQ(mmioRead_D(file, got.data(), 8), 8);
    mmioClose_D(file, 0);
    EXPECT_EQ(got, ramp);
    EXPECT_EQ(frames, kStart + 8); // the data now ends with the converted frames
    EXPECT_EQ(ReadBytesAt(out, dataPosition + 16, 8), PcmBytes(8, 0)); // sample 16 was not touched
}

struct ProgressCall {
    int phase;
    std::int64_t done;
    std::int64_t total;
};
std::vector<ProgressCall> g_calls;
std::string g_publishedPath;

void Record(int phase, std::int64_t done, std::int64_t total)
{
    g_calls.push_back({phase, done, total});
    char path[MAX_PATH] = {};
    std::int64_t bytesDone = -1;
    std::int64_t bytesTotal = -1;
    wvGetConvertingFileNameAndProgressSample(path, &bytesDone, &bytesTotal);
    g_publishedPath = path;
    // Bytes of the source read so far, frames x 4 here.
    if (phase == 1) {
        EXPECT_EQ(bytesDone, done * 4);
    }
    EXPECT_EQ(bytesTotal, total * 4);
}

TEST_F(FileConversion, IntoMemoryAsAnExactCopyOrConverted)
{
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const PcmBytes frames = NumberedFrames(0, 50000);
    const std::string source = Source(format, frames);
    HANDLE heap = HeapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);

    void* raw = nullptr;
    void* aligned = nullptr;
    CONVERTFILEINFOSTRUCT info{};
    std::int64_t bytes = 0;
    WAVEFORMATEX out{};
    g_calls.clear();
    ASSERT_EQ(wvConvertToMemory(heap, &raw, &aligned, 0, 0, 0, 0, 0, source.c_str(), &info, &bytes, &out, 1, Record),
              1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 16, 0u);
    EXPECT_LT(static_cast<char*>(aligned) - static_cast<char*>(raw), 16);
    ASSERT_EQ(bytes, static_cast<std::int64_t>(frames.size()));
    EXPECT_EQ(PcmBytes(static_cast<unsigned char*>(aligned), static_cast<unsigned char*>(aligned) + bytes), frames);
    EXPECT_EQ(std::memcmp(&out, &format, sizeof format), 0);
    EXPECT_EQ(info.i64TotalSamples, 50000);
    EXPECT_EQ(g_publishedPath, source);
    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(std::make_tuple(g_calls.front().phase, g_calls.front().done), std::make_tuple(0, std::int64_t{0}));
    EXPECT_EQ(std::make_tuple(g_calls.back().phase, g_calls.back().done), std::make_tuple(2, std::int64_t{50000}));
    EXPECT_EQ(std::make_tuple(g_calls[g_calls.size() - 2].phase, g_calls[g_calls.size() - 2].done),
              std::make_tuple(1, std::int64_t{50000}));
    EXPECT_TRUE(HeapFree(heap, 0, raw));

    // Another rate, one channel, floats.
    const std::string dc = Source(format, Constant(format, 44100, 0x4000), "dc.wav");
    ASSERT_EQ(wvConvertToMemory(heap, &raw, &aligned, 0, 48000, 1, 32, 1, dc.c_str(), &info, &bytes, &out, 0,
                                nullptr),
              1);
    EXPECT_EQ(bytes, 48000 * 4);
    EXPECT_EQ(out.wFormatTag, WAVE_FORMAT_IEEE_FLOAT);
    EXPECT_EQ(out.nChannels, 1);
    EXPECT_EQ(out.nSamplesPerSec, 48000u);
    EXPECT_EQ(out.nBlockAlign, 4);
    EXPECT_EQ(out.nAvgBytesPerSec, 192000u);
    EXPECT_NEAR(static_cast<float*>(aligned)[24000], 0.5f, 0.005f);
    EXPECT_TRUE(HeapFree(heap, 0, raw));

    // A source rate of its own stretches the data.
    ASSERT_EQ(wvConvertToMemory(heap, &raw, &aligned, 22050, 44100, 0, 0, 0, dc.c_str(), &info, &bytes, &out, 0,
                                nullptr),
              1);
    EXPECT_EQ(bytes, 88200 * 4);
    EXPECT_EQ(info.wfx.nSamplesPerSec, 22050u);
    HeapDestroy(heap);
}

TEST_F(FileConversion, MemoryBeyondFourGiBIsRefusedWithTheFinalCallback)
{
    // A sparse QRIF file claiming 2^30 + 1 stereo 16-bit frames.
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const std::string source = dir_.file("huge.qrw");
    constexpr std::int64_t kFrames = (std::int64_t{1} << 30) + 1;
    {
        MMCKINFO_D container;
        MMCKINFO_D chunk;
        const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, source.c_str(), &format,
                                                   MMIO_CREATE | MMIO_READWRITE, 1, 1, nullptr, nullptr);
        ASSERT_NE(file, 0u);
        const PcmBytes last(4);
        ASSERT_GT(mmioSeek_D(file, kFrames * 4 - 4, SEEK_CUR_MMIO), 0);
        ASSERT_EQ(mmioWrite_D(file, last.data(), 4), 4);
        ASSERT_EQ(wvClose_D(source.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr), 1);
    }
    HANDLE heap = HeapCreate(0, 0, 0);
    void* raw = nullptr;
    void* aligned = nullptr;
    std::int64_t bytes = -1;
    g_calls.clear();
    EXPECT_EQ(wvConvertToMemory(heap, &raw, &aligned, 0, 0, 0, 0, 0, source.c_str(), nullptr, &bytes, nullptr, 0,
                                [](int phase, std::int64_t done, std::int64_t total) {
                                    g_calls.push_back({phase, done, total});
                                }),
              0);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].phase, 2);
    EXPECT_EQ(g_calls[1].done, kFrames);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(bytes, 0);
    HeapDestroy(heap);
}

TEST_F(FileConversion, PublishedProgressIsReadAsOneConsistentRecord)
{
    // Two sources of different lengths converted in turn while another
    // thread reads: a path always comes with its own total.
    const WAVEFORMATEX format = Fmt(2, 44100, 16);
    const std::string a = Source(format, NumberedFrames(0, 3000), "a.wav");
    const std::string b = Source(format, NumberedFrames(0, 7000), "b_longer_name.wav");
    std::atomic<bool> running{true};
    std::atomic<int> mismatches{0};
    std::thread reader([&] {
        while (running) {
            char path[MAX_PATH];
            std::int64_t done = 0;
            std::int64_t total = 0;
            wvGetConvertingFileNameAndProgressSample(path, &done, &total);
            const std::string name = path;
            if ((name == a && total != 12000) || (name == b && total != 28000) || done > total)
                ++mismatches;
        }
    });
    HANDLE heap = HeapCreate(0, 0, 0);
    for (int i = 0; i < 40; ++i) {
        void* raw = nullptr;
        void* aligned = nullptr;
        std::int64_t bytes = 0;
        ASSERT_EQ(wvConvertToMemory(heap, &raw, &aligned, 0, 0, 0, 0, 0, (i % 2 ? b : a).c_str(), nullptr, &bytes,
                                    nullptr, 0, nullptr),
                  1);
        HeapFree(heap, 0, raw);
    }
    running = false;
    reader.join();
    HeapDestroy(heap);
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(InternalFilterKind, TheTableGivesOneToTwentyTwoAndZeroOtherwise)
{
    const char* const ids[] = {
        "D616F390-D622-11CE-AAC5-0020AF0B99A3", "D616F3B0-D622-11CE-AAC5-0020AF0B99A3",
        "D616F380-D622-11CE-AAC5-0020AF0B99A3", "D616F370-D622-11CE-AAC5-0020AF0B99A3",
        "8C242600-D869-11D1-8455-00804C09124E", "DBFF3AA0-B516-11D1-936C-00804C09124E",
        "D616F360-D622-11CE-AAC5-0020AF0B99A3", "6DF3FF40-C42B-11D1-8455-00804C09124E",
        "6EBE27E0-B5F0-11D2-8455-0CC905C14908", "6FC97500-9B23-11D2-8455-00804C09124E",
        "F8F1AFCE-56BA-4B86-BF19-4823C2747271", "4015AA9E-92C2-4E01-873B-F50DEDC60DAF",
        "49E683EA-C9AB-47B2-B3C2-3055C7C33A22", "3B2D04C1-F9C6-48B7-A82D-D2D9F76244FC",
        "DF14CE56-966D-4923-BB57-1F4840341EFD", "624BD7A9-DA47-4C05-B8AF-936FA0FDCFC2",
        "01AC6426-B274-4941-BE2F-9D6E19B92A26", "8860704F-C9D2-4EB2-9795-6D65CEF50514",
        "32F95702-4532-476F-999F-A61C0D4E1F73", "DA3EABC6-B41B-4A13-A6B1-55B7810D79B9",
        "28392E58-9715-4CE0-B544-09E1615E64BC", "4216E672-1690-4BCF-9B00-D9A93F399703",
    };
    // The text form: Data1-Data2-Data3 as numbers, then the eight bytes in order.
    auto parse = [](const std::string& text) {
        GUID id{};
        id.Data1 = static_cast<DWORD>(std::stoul(text.substr(0, 8), nullptr, 16));
        id.Data2 = static_cast<WORD>(std::stoul(text.substr(9, 4), nullptr, 16));
        id.Data3 = static_cast<WORD>(std::stoul(text.substr(14, 4), nullptr, 16));
        const std::string tail = text.substr(19, 4) + text.substr(24, 12);
        for (int i = 0; i < 8; ++i)
            id.Data4[i] = static_cast<BYTE>(std::stoul(tail.substr(2 * i, 2), nullptr, 16));
        return id;
    };
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(CheckInternalFilterKind(parse(ids[i])), i + 1) << ids[i];
    EXPECT_EQ(CheckInternalFilterKind(parse("32F95702-4532-476F-999F-A61C0D4E1F73")), FILTERKIND_TIME_SCALER);
    EXPECT_EQ(CheckInternalFilterKind(GUID{}), FILTERKIND_NONE);
    GUID near = parse(ids[10]);
    near.Data4[7] ^= 1;
    EXPECT_EQ(CheckInternalFilterKind(near), FILTERKIND_NONE);
}

TEST(CopyMemory, CopiesTheBytesAndToleratesOverlap)
{
    char buffer[] = "abcdefgh";
    wvCopyMemory(buffer + 2, buffer, 4);
    EXPECT_STREQ(buffer, "ababcdgh");
    wvCopyMemory(buffer, nullptr, 4);
    EXPECT_STREQ(buffer, "ababcdgh");
}

} // namespace
