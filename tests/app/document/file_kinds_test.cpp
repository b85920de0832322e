// File kinds by content and extension, and the size gates.
#include "OddFiles.h"
#include "TempDir.h"
#include "document/FileKinds.h"
#include "VxMP3/Mp3Decoder.h"
#include "VxOggVorbis/VxOggVorbis.h"
#include "VxWaveCore/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Tag(std::vector<unsigned char>& b, const char* t)
{
    b.insert(b.end(), t, t + 4);
}

void U32(std::vector<unsigned char>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void U16(std::vector<unsigned char>& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// A RIFF WAVE with the tag, a "fact" chunk and dataBytes of data; with
// withData false the file ends after "fmt ", so its header cannot be read.
std::vector<unsigned char> Wave(WORD tag, std::uint32_t dataBytes, bool withData = true, WORD bits = 16,
                                WORD channels = 2)
{
    const std::uint32_t align = std::max(1u, channels * bits / 8u);
    std::vector<unsigned char> b;
    Tag(b, "RIFF");
    U32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    U32(b, 18);
    U16(b, tag);
    U16(b, channels);
    U32(b, 8000);
    U32(b, 8000u * align);
    U16(b, align);
    U16(b, bits);
    U16(b, 0);
    if (withData) {
        Tag(b, "fact");
        U32(b, 4);
        U32(b, dataBytes / align);
        Tag(b, "data");
        U32(b, dataBytes);
        b.resize(b.size() + (dataBytes < 4096 ? dataBytes : 0));
    }
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8 + (dataBytes < 4096 ? 0 : dataBytes));
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

std::vector<unsigned char> Bytes(const std::string& text, std::size_t size = 32)
{
    std::vector<unsigned char> b(text.begin(), text.end());
    b.resize(std::max(size, b.size()));
    return b;
}

// A wave file written by the engine (RF64 or the 64-bit layout).
void EngineWave(const std::string& path, int mode64, int rf64)
{
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    MMCKINFO_D container, chunk;
    unsigned char ds64[28] = {};
    const HFILE_D file =
        wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format, MMIO_CREATE | MMIO_WRITE, 1, mode64, nullptr, nullptr, rf64,
                              rf64 ? ds64 : nullptr);
    ASSERT_NE(file, 0u);
    std::vector<unsigned char> samples(4000, 1);
    mmioWrite_D(file, samples.data(), static_cast<std::int64_t>(samples.size()));
    ASSERT_EQ(wvClose_D(path.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr), 1);
}

// Stand-ins for the outside libraries and the 0.x services.
struct Fake {
    static inline int mp3 = 0;
    static inline double mp3Seconds = 0;
    static inline int ogg = 0;
    static inline std::int64_t oggSamples = 0;
    static inline int wma = 0;
    static inline std::uint64_t dsdSamples = 0;
    static inline std::uint64_t wave64Frames = 0;

    static int IsMp3(const char*, MP3FileInfo* info)
    {
        if (mp3 && info)
            *info = MP3FileInfo{1, 2, 44100, 128, mp3Seconds};
        return mp3;
    }
    static int IsOgg(const char*, OggVorbisInfo* info)
    {
        if (ogg && info) {
            *info = OggVorbisInfo{};
            info->channels = 2;
            info->totalSamples = oggSamples;
        }
        return ogg;
    }
    static int Wma() { return wma; }
    static int Dsd(LPCSTR, DSD_INFO* info)
    {
        *info = DSD_INFO{DSD_FILE_DSF, 2, 2822400, 1, static_cast<std::int64_t>(dsdSamples), "", 4096};
        return 0;
    }
    static int Header64(LPCSTR, WAVEFORMATEX* f, std::uint64_t* frames, std::uint64_t*, std::uint64_t*)
    {
        *f = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 16};
        *frames = wave64Frames;
        return 1;
    }
    static FileKindServices Services()
    {
        FileKindServices s = DefaultFileKindServices();
        s.isMp3 = &IsMp3;
        s.isOgg = &IsOgg;
        s.wmaAvailable = &Wma;
        s.dsdInfo = &Dsd;
        return s;
    }
};

class FileKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fake::mp3 = Fake::ogg = Fake::wma = 0;
    }
    std::string Put(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string path = dir.file(name);
        WriteAllBytes(path, bytes);
        return path;
    }
    TempDir dir;
};

TEST_F(FileKindsTest, ContentDecidesBeforeTheExtension)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int editor;
        int exact;
        const char* extension; // what the editor variant names
    } const cases[] = {
        {"a.mp3", Bytes(".snd"), EDFILE_AU, EDFILE_AU, ".au"},
        {"b.wav", Bytes(std::string("FORM\0\0\0\0AIFF", 12)), EDFILE_AIFF, EDFILE_AIFF, ".aif"},
        {"c.aif", Wave(1, 400), EDFILE_WAVE, EDFILE_WAVE, ".wav"},
        {"d.wav", Wave(2, 400), EDFILE_MSADPCM, EDFILE_MSADPCM, ".wav"},
        {"e.wav", Wave(100, 400, true, 4, 1), EDFILE_G726, EDFILE_G726, ".wav"},
        {"f.wav", Wave(64, 400, true, 4, 1), EDFILE_G721, EDFILE_G721, ".wav"},
        {"g.wav", Wave(17, 400, true, 4, 1), EDFILE_IMAADPCM, EDFILE_IMAADPCM, ".wav"},
        {"h.wav", Wave(85, 400), EDFILE_MP3, EDFILE_MP3, ".mp3"},
        {"i.wav", Wave(3, 400, true, 32), EDFILE_FLOAT, EDFILE_FLOAT, "keep"},
        {"j.wav", Wave(7, 400, true, 8), EDFILE_MULAW, EDFILE_WAVE, "keep"},
        {"k.wav", Wave(6, 400, true, 8), EDFILE_ALAW, EDFILE_WAVE, "keep"},
        {"l.wav", Wave(85, 0, false), EDFILE_MP3, EDFILE_MP3, ".mp3"},
        {"m.wav", Wave(3, 0, false, 32), EDFILE_FLOAT, EDFILE_FLOAT, "keep"},
        {"n.wav", Wave(1, 0, false), EDFILE_UNREADABLE, EDFILE_UNREADABLE, "keep"},
        {"o.oma", Bytes("ea3"), EDFILE_RAW, EDFILE_ATRAC, ".raw"},
        {"p.aif", Bytes(std::string("FORM\0\0\0\0AIFC", 12)), EDFILE_RAW, EDFILE_RAW, ".raw"},
        // Movie containers by signature go to the movie import, whatever the name.
        {"q.mp3", Bytes(std::string("FLV\x01\x05\0\0\0\x09", 9)), EDFILE_MP4, EDFILE_RAW, ".mp4"},
        {"r.wav", Bytes("\x1A\x45\xDF\xA3 matroska"), EDFILE_MP4, EDFILE_RAW, ".mp4"},
        {"s.wav", Bytes(std::string("RIFF\0\0\0\0AVI LIST", 16)), EDFILE_MP4, EDFILE_RAW, ".mp4"},
        {"t.mov", Bytes(std::string("\0\0\0\x14" "ftypqt  ", 12)), EDFILE_MP4, EDFILE_RAW, ".mp4"},
        {"u.m4a", Bytes(std::string("\0\0\0\x14" "ftypM4A ", 12)), EDFILE_M4A, EDFILE_M4A, ".m4a"},
        {"v.opus", Bytes("OggS\0\x02 opus stream"), EDFILE_MP4, EDFILE_RAW, ".mp4"},
        {"w.flv", Bytes("FLX is not a movie"), EDFILE_RAW, EDFILE_RAW, ".raw"},
    };
    for (const Case& c : cases) {
        const std::string path = Put(c.name, c.bytes);
        char editorExt[16] = "keep";
        char exactExt[16] = "keep";
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), editorExt), c.editor) << c.name;
        EXPECT_EQ(DetectAudioFileKindExact(path.c_str(), exactExt), c.exact) << c.name;
        EXPECT_STREQ(editorExt, c.extension) << c.name;
    }
}

TEST_F(FileKindsTest, RF64AndThe64BitLayoutAreWaveOnlyToTheEditor)
{
    const std::string rf64 = dir.file("big.wav");
    const std::string qrif = dir.file("work.qrw");
    EngineWave(rf64, 0, 1);
    EngineWave(qrif, 1, 0);
    EXPECT_EQ(DetectEditorFileKind(rf64.c_str(), nullptr), EDFILE_WAVE);
    EXPECT_EQ(DetectAudioFileKindExact(rf64.c_str(), nullptr), EDFILE_RF64);
    EXPECT_EQ(DetectEditorFileKind(qrif.c_str(), nullptr), EDFILE_WAVE);
    EXPECT_EQ(DetectAudioFileKindExact(qrif.c_str(), nullptr), EDFILE_QRIF);
    // A broken 64-bit header is unreadable, not raw.
    auto bytes = ReadAllBytes(qrif);
    bytes.resize(24);
    const std::string broken = Put("broken.qrw", bytes);
    EXPECT_EQ(DetectEditorFileKind(broken.c_str(), nullptr), EDFILE_UNREADABLE);
}

TEST_F(FileKindsTest, TheExtensionDecidesUnknownContent)
{
    Fake::mp3 = 1;
    Fake::ogg = 1;
    Fake::wma = 1;
    const FileKindServices services = Fake::Services();
    struct Case {
        const char* name;
        int editor;
        int exact;
        const char* editorExt;
        const char* exactExt;
    } const cases[] = {
        {"a.mp3", EDFILE_MP3, EDFILE_MP3, ".mp3", ".mp3"},   {"a.RMP", EDFILE_MP3, EDFILE_MP3, ".mp3", ".mp3"},
        {"a.wma", EDFILE_WMA, EDFILE_WMA, ".wma", ".wma"},   {"a.asf", EDFILE_WMA, EDFILE_WMA, ".wma", ".wma"},
        {"a.ogg", EDFILE_OGG, EDFILE_OGG, ".ogg", ".ogg"},   {"a.m4a", EDFILE_M4A, EDFILE_M4A, ".m4a", "keep"},
        {"clip.aac", EDFILE_M4A, EDFILE_RAW, ".m4a", ".raw"}, {"a.3gp", EDFILE_3GP, EDFILE_3GP, ".3gp", "keep"},
        {"a.3g2", EDFILE_3G2, EDFILE_3G2, ".3g2", "keep"},   {"A.FLAC", EDFILE_FLAC, EDFILE_FLAC, ".flac", ".flac"},
        {"a.dsf", EDFILE_DSF, EDFILE_DSF, "keep", ".dsf"},   {"a.dff", EDFILE_DSDIFF, EDFILE_DSDIFF, "keep", ".dff"},
        {"a.wsd", EDFILE_WSD, EDFILE_WSD, "keep", ".wsd"},   {"clip.mp4", EDFILE_MP4, EDFILE_RAW, ".mp4", ".raw"},
        {"a.pcm", EDFILE_RAW, EDFILE_RAW, ".raw", ".raw"},   {"noext", EDFILE_RAW, EDFILE_RAW, ".raw", ".raw"},
    };
    for (const Case& c : cases) {
        const std::string path = Put(c.name, Bytes("\x01\x02 not a known header"));
        char editorExt[16] = "keep";
        char exactExt[16] = "keep";
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), editorExt, services), c.editor) << c.name;
        EXPECT_EQ(DetectAudioFileKindExact(path.c_str(), exactExt, services), c.exact) << c.name;
        EXPECT_STREQ(editorExt, c.editorExt) << c.name;
        EXPECT_STREQ(exactExt, c.exactExt) << c.name;
    }
}

TEST_F(FileKindsTest, LibrariesAndRuntimesThatSayNoLeaveRawData)
{
    // The real libraries: neither takes this data.
    for (const char* name : {"song.mp3", "song.ogg"}) {
        const std::string path = Put(name, Bytes("plain bytes, no audio header at all", 64));
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), nullptr), EDFILE_RAW) << name;
    }
    // With the Windows Media runtime present the extension alone decides.
    const std::string wma = Put("song.wma", Bytes("plain bytes, no audio header at all", 64));
    EXPECT_EQ(DetectEditorFileKind(wma.c_str(), nullptr), EDFILE_WMA);
}

TEST_F(FileKindsTest, ShortAndMissingFiles)
{
    const std::string shortFile = Put("short.wav", std::vector<unsigned char>(15, 'R'));
    char ext[16] = "keep";
    EXPECT_EQ(DetectEditorFileKind(shortFile.c_str(), ext), EDFILE_UNREADABLE);
    EXPECT_STREQ(ext, "keep");
    EXPECT_EQ(DetectAudioFileKindExact(dir.file("missing.wav").c_str(), ext), EDFILE_CANNOTOPEN);
    EXPECT_EQ(DetectEditorFileKind(nullptr, nullptr), EDFILE_CANNOTOPEN);
}

TEST_F(FileKindsTest, WhatIsNoRegularFileCannotBeOpenedAndIsNeverWaitedFor)
{
    const OddFiles odd(dir.path(), "x.wav");
    ASSERT_TRUE(odd.Made());
    std::vector<std::string> paths = odd.All();
    paths.push_back(dir.path()); // a folder
    for (const std::string& path : paths) {
        auto detected = std::async(std::launch::async, [&] {
            return std::vector<int>{DetectEditorFileKind(path.c_str(), nullptr),
                                    DetectAudioFileKindExact(path.c_str(), nullptr),
                                    CheckFileSizeForOpen(path.c_str(), -1)};
        });
        if (detected.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << path << " held the detection";
            odd.ReleasePipeReaders();
            continue;
        }
        EXPECT_EQ(detected.get(), (std::vector<int>{EDFILE_CANNOTOPEN, EDFILE_CANNOTOPEN, 1})) << path;
    }
}

// A sparse 16-bit stereo WAVE whose data chunk holds the given bytes.
std::string SparseWave(const TempDir& dir, const std::string& name, std::uint32_t dataBytes)
{
    const std::string path = dir.file(name);
    WriteAllBytes(path, Wave(1, dataBytes));
    EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(ReadAllBytes(path).size()) + dataBytes), 0);
    return path;
}

TEST_F(FileKindsTest, APcmWaveFitsUpToTheClassicByteLimit)
{
    const std::string fits = SparseWave(dir, "fits.wav", 0xFFFF0000u);
    const std::string over = SparseWave(dir, "over.wav", 0xFFFF0004u);
    EXPECT_EQ(FitsClassicWaveLimit(fits.c_str(), -1), 1);
    EXPECT_EQ(FitsClassicWaveLimit(over.c_str(), -1), 0);
    EXPECT_EQ(CheckFileSizeForOpen(over.c_str(), -1), 1); // read in place, whatever its size
    EXPECT_DOUBLE_EQ(EstimatePcmBytes(fits.c_str(), -1), 4294901760.0);
}

TEST_F(FileKindsTest, DecodedEstimatesAreGatedAtTwoGigabytes)
{
    FileKindServices services = Fake::Services();
    Fake::mp3 = 1;
    Fake::ogg = 1;
    const std::string mp3 = Put("long.mp3", Bytes("x"));
    const std::string ogg = Put("long.ogg", Bytes("x"));
    Fake::mp3Seconds = 12173; // 2147377200 bytes at 44.1 kHz stereo
    EXPECT_EQ(FitsClassicWaveLimit(mp3.c_str(), -1, services), 1);
    Fake::mp3Seconds = 12174;
    EXPECT_EQ(FitsClassicWaveLimit(mp3.c_str(), -1, services), 0);
    EXPECT_EQ(CheckFileSizeForOpen(mp3.c_str(), -1, services), 1);

    Fake::oggSamples = 536870911; // 2147483644 bytes
    EXPECT_EQ(FitsClassicWaveLimit(ogg.c_str(), -1, services), 1);
    Fake::oggSamples = 536870912;
    EXPECT_DOUBLE_EQ(EstimatePcmBytes(ogg.c_str(), -1, services), 2147483648.0);
    EXPECT_EQ(FitsClassicWaveLimit(ogg.c_str(), -1, services), 0);
    EXPECT_EQ(CheckFileSizeForOpen(ogg.c_str(), -1, services), 0);

    // No estimate passes.
    Fake::ogg = 0;
    const std::string atrac = Put("a.oma", Bytes("ea3"));
    EXPECT_EQ(EstimatePcmBytes(atrac.c_str(), EDFILE_ATRAC, services), -1);
    EXPECT_EQ(CheckFileSizeForOpen(atrac.c_str(), -1, services), 1);
}

TEST_F(FileKindsTest, DsdFitsByTheSizeOfItsPcmConversion)
{
    FileKindServices services = Fake::Services();
    const std::string dsf = Put("a.dsf", Bytes("x"));
    Fake::dsdSamples = 64ull * 2822400; // 64 s: 11289600 bytes of PCM
    EXPECT_EQ(FitsClassicWaveLimit(dsf.c_str(), -1, services), 1);
    Fake::dsdSamples = static_cast<std::uint64_t>(6.8 * 3600 * 2822400);
    EXPECT_EQ(FitsClassicWaveLimit(dsf.c_str(), -1, services), 0);
    EXPECT_EQ(CheckFileSizeForOpen(dsf.c_str(), -1, services), 1);
}

TEST_F(FileKindsTest, RF64AndThe64BitLayoutAlwaysOpen)
{
    FileKindServices services = DefaultFileKindServices();
    services.readWaveHeader64 = &Fake::Header64;
    Fake::wave64Frames = 0x40000000000ull;
    const std::string rf64 = dir.file("huge.wav");
    const std::string qrif = dir.file("huge.qrw");
    EngineWave(rf64, 0, 1);
    EngineWave(qrif, 1, 0);
    EXPECT_EQ(FitsClassicWaveLimit(rf64.c_str(), -1, services), 0);
    EXPECT_EQ(CheckFileSizeForOpen(rf64.c_str(), -1, services), 1);
    EXPECT_EQ(CheckFileSizeForOpen(qrif.c_str(), -1, services), 1);
}

} // namespace
