#include "FlvInfoParser.h"

#include "BoxBuilder.h"
#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

struct FlvProbe {
    int result = -9, width = -9, height = -9, channels = -9, rate = -9;
    float frameRate = -9;
    double seconds = -9;
};

FlvProbe GetFlv(const std::string& path)
{
    FlvProbe p;
    p.result = get_flv(path.c_str(), &p.width, &p.height, &p.frameRate, &p.channels, &p.rate, &p.seconds);
    return p;
}

// A red 320 x 240 picture at 25 frames a second with a stereo sine.
bool MakeFlv(const std::string& path, const std::string& extra = "", double seconds = 2.0)
{
    const std::string d = std::to_string(seconds);
    return RunQuiet("ffmpeg -nostdin -y -f lavfi -i color=c=red:s=320x240:r=25:d=" + d +
                    " -f lavfi -i sine=f=1000:sample_rate=44100:d=" + d +
                    " -ac 2 -c:v flv1 -c:a aac -b:a 128k " + extra + " " + Quoted(path));
}

Bytes FlvTag(int type, std::uint32_t time, const Bytes& data)
{
    Bytes tag;
    AppendBe(tag, 0, 4);  // previous tag size
    tag.push_back(static_cast<unsigned char>(type));
    AppendBe(tag, data.size(), 3);
    AppendBe(tag, time & 0xFFFFFF, 3);
    tag.push_back(static_cast<unsigned char>(time >> 24));
    AppendBe(tag, 0, 3);
    tag.insert(tag.end(), data.begin(), data.end());
    return tag;
}

Bytes FlvHeader()
{
    return {'F', 'L', 'V', 1, 5, 0, 0, 0, 9};
}

Bytes MetaNumber(const std::string& name, double value)
{
    Bytes out;
    AppendBe(out, name.size(), 2);
    AppendText(out, name);
    out.push_back(0);
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    AppendBe(out, bits, 8);
    return out;
}

// An H.263 picture header with the given 3-bit size code.
Bytes H263Tag(unsigned sizeCode)
{
    Bytes data = {0x12};  // key frame, codec 2
    // 17-bit start code, 5-bit version, 8-bit temporal reference: 30 bits of
    // zeros and ones that do not matter here, then the size code.
    const std::uint64_t bits = (std::uint64_t{1} << 29 | std::uint64_t{sizeCode}) << 31;
    AppendBe(data, bits, 8);
    data.push_back(0);
    return data;
}

}  // namespace

TEST(FlvInfo, MetadataAndPictureHeader)
{
    Bytes meta = {2, 0, 10};
    AppendText(meta, "onMetaData");
    meta.push_back(8);
    AppendBe(meta, 6, 4);
    const Bytes numbers = Join({MetaNumber("duration", 30.0), MetaNumber("width", 320), MetaNumber("height", 240),
                                MetaNumber("framerate", 25.0)});
    meta.insert(meta.end(), numbers.begin(), numbers.end());
    // A string and a boolean are skipped by their type.
    const Bytes extra = {0, 7, 'e', 'n', 'c', 'o', 'd', 'e', 'r', 2, 0, 2, 'h', 'i',
                         0, 6, 's', 't', 'e', 'r', 'e', 'o', 1, 1};
    meta.insert(meta.end(), extra.begin(), extra.end());
    const Bytes file = Join({FlvHeader(), FlvTag(18, 0, meta), FlvTag(9, 0, H263Tag(5)), FlvTag(8, 0, {0x2F, 0})});
    MemoryByteSource source(file.data(), file.size());
    FlvInfo info;
    EXPECT_EQ(ParseFlvInfo(source, info), 0);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_FLOAT_EQ(info.frameRate, 25.0f);
    EXPECT_DOUBLE_EQ(info.seconds, 30.0);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 44100);
}

TEST(FlvInfo, WithoutMetadataTheTagsGiveLengthAndRate)
{
    Bytes file = FlvHeader();
    for (int i = 0; i < 250; ++i) {
        const Bytes tag = FlvTag(9, static_cast<std::uint32_t>(i * 40), H263Tag(6));
        file.insert(file.end(), tag.begin(), tag.end());
    }
    MemoryByteSource source(file.data(), file.size());
    FlvInfo info;
    EXPECT_EQ(ParseFlvInfo(source, info), 0);
    EXPECT_DOUBLE_EQ(info.seconds, 9.96);
    EXPECT_NEAR(info.frameRate, 25.0f, 1e-4);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);

    const Bytes audioOnly = Join({FlvHeader(), FlvTag(8, 0, {0x2E, 0}), FlvTag(8, 1000, {0x2E, 0})});
    MemoryByteSource audio(audioOnly.data(), audioOnly.size());
    EXPECT_EQ(ParseFlvInfo(audio, info), -1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 44100);
}

TEST(FlvInfo, Vp6SizeFromItsMacroblockRowsAndColumns)
{
    // Flags, adjustment, two header bytes, then 15 rows and 20 columns of
    // 16-pixel macroblocks: 320 x 240, not the other way round.
    const Bytes vp6 = {0x14, 0x00, 0x00, 0x46, 15, 20, 15, 20};
    const Bytes file = Join({FlvHeader(), FlvTag(9, 0, vp6), FlvTag(9, 40, vp6)});
    MemoryByteSource source(file.data(), file.size());
    FlvInfo info;
    EXPECT_EQ(ParseFlvInfo(source, info), 0);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
}

TEST(FlvInfo, FilesFfmpegMade)
{
    TempDir dir;
    ASSERT_TRUE(MakeFlv(dir.file("m.flv")));
    const FlvProbe p = GetFlv(dir.file("m.flv"));
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 240);
    EXPECT_FLOAT_EQ(p.frameRate, 25.0f);
    EXPECT_EQ(p.channels, 2);
    EXPECT_EQ(p.rate, 44100);
    EXPECT_NEAR(p.seconds, 2.0, 0.05);

    ASSERT_TRUE(MakeFlv(dir.file("bare.flv"), "-flvflags no_metadata"));
    const FlvProbe bare = GetFlv(dir.file("bare.flv"));
    EXPECT_EQ(bare.result, 0);
    EXPECT_EQ(bare.width, 320);
    EXPECT_NEAR(bare.seconds, 1.96, 0.05);
    EXPECT_NEAR(bare.frameRate, 25.0f, 0.7f);

    // Audio alone and other movie files go to the converter.
    ASSERT_TRUE(MakeSineFile(dir.file("a.flv"), 1000, 22050, 1, 1.5, "-c:a aac"));
    const FlvProbe a = GetFlv(dir.file("a.flv"));
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.width, 0);
    EXPECT_EQ(a.channels, 1);
    EXPECT_EQ(a.rate, 22050);
    EXPECT_NEAR(a.seconds, 1.5, 0.1);
    ASSERT_TRUE(MakeFlv(dir.file("m.mp4"), "-c:v mpeg4", 1.0));
    const FlvProbe mp4 = GetFlv(dir.file("m.mp4"));
    EXPECT_EQ(mp4.result, 0);
    EXPECT_EQ(mp4.width, 320);
    EXPECT_FLOAT_EQ(mp4.frameRate, 25.0f);

    WriteAllBytes(dir.file("t.txt"), {'n', 'o'});
    EXPECT_EQ(GetFlv(dir.file("t.txt")).result, -1);
    EXPECT_EQ(GetFlv(dir.file("missing.flv")).result, -1);
}

TEST(FlvStream, AudioMatchesFfmpegsDecodeFromTheStart)
{
    TempDir dir;
    ASSERT_TRUE(MakeFlv(dir.file("m.flv")));
    global_init_flv(2);
    FLV_INFO info{};
    int chunk = 0;
    void* handle = init_flv(dir.file("m.flv").c_str(), 0.0, &info, &chunk);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(chunk, 8192);
    EXPECT_EQ(info.format.wFormatTag, 1);
    EXPECT_EQ(info.format.nChannels, 2);
    EXPECT_EQ(info.format.nSamplesPerSec, 44100u);
    EXPECT_EQ(info.format.nBlockAlign, 4);
    EXPECT_EQ(info.format.cbSize, 18);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_FLOAT_EQ(info.frameRate, 25.0f);
    std::vector<unsigned char> pcm, buffer(8192);
    for (int n; (n = decode_flvaudio(handle, buffer.data())) > 0;)
        pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(decode_flvaudio(handle, buffer.data()), 0);
    EXPECT_EQ(decode_flvvideo(handle, nullptr), 0);
    EXPECT_EQ(exit_flv(handle), 0);
    global_exit_flv();
    EXPECT_EQ(WavSamples(pcm, 0), FfmpegDecode(dir.file("m.flv"), dir.file("ref.raw")));
}

TEST(FlvStream, AudioFromAStartPosition)
{
    TempDir dir;
    ASSERT_TRUE(MakeFlv(dir.file("m.flv"), "", 3.0));
    FLV_INFO info{};
    int chunk = 0;
    void* handle = init_flv(dir.file("m.flv").c_str(), 1.0, &info, &chunk);
    ASSERT_NE(handle, nullptr);
    std::size_t bytes = 0;
    std::vector<unsigned char> buffer(8192);
    for (int n; (n = decode_flvaudio(handle, buffer.data())) > 0;)
        bytes += static_cast<std::size_t>(n);
    exit_flv(handle);
    EXPECT_NEAR(static_cast<double>(bytes) / 4 / 44100, 2.0, 0.1);
}

TEST(FlvStream, PicturesAtTheWantedSize)
{
    TempDir dir;
    ASSERT_TRUE(MakeFlv(dir.file("m.flv"), "", 1.0));
    FLV_INFO info{};
    info.width = 160;
    info.height = 120;
    // No chunk-size pointer: pictures are streamed.
    void* handle = init_flv(dir.file("m.flv").c_str(), 0.0, &info, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_EQ(decode_flvaudio(handle, nullptr), 0);
    std::vector<std::uint32_t> picture(160 * 120);
    ASSERT_EQ(decode_flvvideo(handle, picture.data()), 160 * 120 * 4);
    // Red, within the encoder's and the colour conversion's error.
    for (std::uint32_t pixel : {picture[0], picture[160 * 60 + 80], picture.back()}) {
        EXPECT_GT((pixel >> 16) & 0xFF, 230u);
        EXPECT_LT((pixel >> 8) & 0xFF, 25u);
        EXPECT_LT(pixel & 0xFF, 25u);
        EXPECT_EQ(pixel >> 24, 0u);
    }
    int pictures = 1;
    while (decode_flvvideo(handle, nullptr) == 160 * 120 * 4)
        ++pictures;
    EXPECT_EQ(pictures, 25);
    EXPECT_EQ(exit_flv(handle), 0);

    // A null record streams pictures at the source size.
    void* source = init_flv(dir.file("m.flv").c_str(), 0.0, nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(decode_flvvideo(source, nullptr), 320 * 240 * 4);
    EXPECT_EQ(exit_flv(source), 0);
}

TEST(FlvStream, FailureFillsTheDefaultsAndNoFilesAreLeft)
{
    TempDir dir;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    FLV_INFO info{};
    info.duration = 5;
    int chunk = 0;
    EXPECT_EQ(init_flv(dir.file("missing.flv").c_str(), 0.0, &info, &chunk), nullptr);
    EXPECT_EQ(info.format.nChannels, 2);
    EXPECT_EQ(info.format.nSamplesPerSec, 44100u);
    EXPECT_EQ(info.format.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(info.duration, 0.0);
    EXPECT_EQ(chunk, 8192);

    ASSERT_TRUE(MakeFlv(dir.file("m.flv"), "", 1.0));
    global_init_flv(2);
    void* handle = init_flv(dir.file("m.flv").c_str(), 0.0, &info, &chunk);
    ASSERT_NE(handle, nullptr);
    exit_flv(handle);  // stopped early, the worker blocked on its second chunk
    global_exit_flv();
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);  // only the source
}
