// Opening AIFF and AU files through the wave opener: what the header reports,
// where the handle stands, and that crafted headers are refused cleanly.
#include <gtest/gtest.h>

#include "BigEndianImage.h"
#include "TempDir.h"
#include "VxWaveCore/WaveFile.h"

#include <filesystem>
#include <string>

namespace {

struct Opened {
    HFILE_D file = 0;
    WAVEFORMATEX format{};
    DWORD total = 0;
    DWORD dataPosition = 0;
    DWORD sampleCode = 0;
    int status = -1;
};

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class AiffAuRead : public ::testing::Test {
protected:
    Opened Open(const std::string& name, const ByteImage& image, DWORD start = 0)
    {
        const std::string path = dir_.file(name);
        WriteAllBytes(path, image);
        Opened o;
        o.file = wvOpenFileAndSeek(path.c_str(), start, &o.format, &o.total, &o.dataPosition, MMIO_READ, nullptr,
                                   nullptr, &o.sampleCode, &o.status);
        return o;
    }
    static std::int64_t Position(HFILE_D file) { return mmioSeek_D(file, 0, SEEK_CUR_MMIO); }
    static void Close(const Opened& o)
    {
        if (o.file)
            mmioClose_D(o.file, 0);
    }

    TempDir dir_;
};

ByteImage Frames16(std::size_t frames, int channels)
{
    ByteImage data;
    for (std::size_t i = 0; i < frames * channels; ++i)
        PutBE(data, i & 0xFFFF, 2);
    return data;
}

TEST_F(AiffAuRead, AiffReportsWaveFormatAndStandsAtTheData)
{
    ByteImage chunks;
    PutComm(chunks, 2, 2, 16);
    // An odd-sized chunk with its pad byte before the sound data.
    PutTag(chunks, "NAME");
    PutBE(chunks, 3, 4);
    PutBytes(chunks, {'a', 'b', 'c', 0});
    PutSsnd(chunks, 0, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
    const Opened o = Open("odd.aif", AiffImage(chunks));

    ASSERT_NE(o.file, 0u);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(o.format.nChannels, 2);
    EXPECT_EQ(o.format.nSamplesPerSec, 44100u);
    EXPECT_EQ(o.format.wBitsPerSample, 16);
    EXPECT_EQ(o.format.nBlockAlign, 4);
    EXPECT_EQ(o.format.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(o.format.cbSize, 0);
    EXPECT_EQ(o.total, 2u);
    EXPECT_EQ(o.sampleCode, 0x20001u);
    const DWORD expectedData = 12 + 26 + 12 + 16;
    EXPECT_EQ(o.dataPosition, expectedData);
    EXPECT_EQ(Position(o.file), expectedData);
    Close(o);
}

TEST_F(AiffAuRead, AiffSampleSizesGiveTheirCodes)
{
    for (const WORD bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        ByteImage chunks;
        PutComm(chunks, 1, 0, bits);
        PutSsnd(chunks, 0, ByteImage(bits / 8 * 3, 0));
        const Opened o = Open("bits.aiff", AiffImage(chunks));
        ASSERT_NE(o.file, 0u);
        EXPECT_EQ(o.sampleCode, (static_cast<DWORD>(bits / 8) << 16) | 1u);
        EXPECT_EQ(o.format.nBlockAlign, bits / 8);
        EXPECT_EQ(o.total, 3u);
        Close(o);
    }
}

TEST_F(AiffAuRead, AiffChunksMayComeInAnyOrder)
{
    ByteImage chunks;
    PutSsnd(chunks, 4, Frames16(5, 1));
    PutComm(chunks, 1, 5, 16);
    const Opened o = Open("late.aif", AiffImage(chunks));
    ASSERT_NE(o.file, 0u);
    EXPECT_EQ(o.total, 5u);
    // The offset skips 4 bytes after the offset and block-size fields.
    EXPECT_EQ(o.dataPosition, 12u + 16u + 4u);
    Close(o);
}

TEST_F(AiffAuRead, AiffStartSampleInsideAtAndBeyondTheEnd)
{
    ByteImage chunks;
    PutComm(chunks, 2, 200, 16);
    PutSsnd(chunks, 0, Frames16(200, 2));
    const ByteImage image = AiffImage(chunks);

    const Opened inside = Open("start.aif", image, 100);
    ASSERT_NE(inside.file, 0u);
    EXPECT_EQ(Position(inside.file), inside.dataPosition + 100 * 4);
    Close(inside);

    const Opened atEnd = Open("start.aif", image, 200);
    ASSERT_NE(atEnd.file, 0u);
    EXPECT_EQ(Position(atEnd.file), atEnd.dataPosition + 200 * 4);
    Close(atEnd);

    const std::size_t before = OpenDescriptors();
    const Opened beyond = Open("start.aif", image, 201);
    EXPECT_EQ(beyond.file, 0u);
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.total, 200u);
    EXPECT_EQ(OpenDescriptors(), before);
}

ByteImage WithComm(std::uint16_t channels, std::uint16_t bits, const unsigned char (&rate)[10])
{
    ByteImage chunks;
    PutTag(chunks, "COMM");
    PutBE(chunks, 18, 4);
    PutBE(chunks, channels, 2);
    PutBE(chunks, 1, 4);
    PutBE(chunks, bits, 2);
    chunks.insert(chunks.end(), rate, rate + 10);
    PutSsnd(chunks, 0, ByteImage(8, 0));
    return AiffImage(chunks);
}

ByteImage CraftedAiff(const char* what)
{
    static const unsigned char r44100[10] = {0x40, 0x0E, 0xAC, 0x44};
    static const unsigned char zero[10] = {};
    static const unsigned char infinite[10] = {0x7F, 0xFF};
    static const unsigned char negative[10] = {0xC0, 0x0E, 0xAC, 0x44};
    static const unsigned char huge[10] = {0x40, 0x3E, 0x80};
    const std::string w = what;
    ByteImage chunks;
    if (w == "no channels")
        return WithComm(0, 16, r44100);
    if (w == "12-bit samples")
        return WithComm(1, 12, r44100);
    if (w == "rate 0")
        return WithComm(1, 16, zero);
    if (w == "rate infinite")
        return WithComm(1, 16, infinite);
    if (w == "rate negative")
        return WithComm(1, 16, negative);
    if (w == "rate beyond 32 bits")
        return WithComm(1, 16, huge);
    if (w == "frame too large")
        return WithComm(0xFFFF, 32, r44100);
    if (w == "not a FORM") {
        PutComm(chunks, 1, 1, 16);
        ByteImage image = AiffImage(chunks);
        image[0] = 'R';
        return image;
    }
    if (w == "AIFC form") {
        PutComm(chunks, 1, 1, 16);
        ByteImage image = AiffImage(chunks);
        image[11] = 'C';
        return image;
    }
    if (w == "truncated form header")
        return {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I'};
    if (w == "no COMM") {
        PutSsnd(chunks, 0, ByteImage(8, 0));
        return AiffImage(chunks);
    }
    if (w == "short COMM") {
        PutTag(chunks, "COMM");
        PutBE(chunks, 16, 4);
        PutBE(chunks, 1, 2);
        PutBE(chunks, 1, 4);
        PutBE(chunks, 16, 2);
        PutBytes(chunks, {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0});
        PutSsnd(chunks, 0, ByteImage(8, 0));
        return AiffImage(chunks);
    }
    if (w == "file ends inside COMM") {
        PutComm(chunks, 1, 1, 16);
        ByteImage image = AiffImage(chunks);
        image.resize(image.size() - 6);
        return image;
    }
    if (w == "no SSND") {
        PutComm(chunks, 1, 1, 16);
        return AiffImage(chunks);
    }
    if (w == "SSND offset beyond the chunk") {
        PutComm(chunks, 1, 1, 16);
        PutTag(chunks, "SSND");
        PutBE(chunks, 8 + 4, 4);
        PutBE(chunks, 100, 4);
        PutBE(chunks, 0, 4);
        PutBytes(chunks, {1, 2, 3, 4});
        return AiffImage(chunks);
    }
    if (w == "SSND size 0 of an unfinished file") {
        PutComm(chunks, 1, 0, 16);
        PutTag(chunks, "SSND");
        PutBE(chunks, 0, 4);
        PutBE(chunks, 0, 4);
        PutBE(chunks, 0, 4);
        PutBytes(chunks, {1, 2, 3, 4});
        return AiffImage(chunks);
    }
    if (w == "SSND beyond the file") {
        PutComm(chunks, 1, 1, 16);
        PutSsnd(chunks, 0, ByteImage(64, 0));
        ByteImage image = AiffImage(chunks);
        image.resize(image.size() - 32);
        return image;
    }
    if (w == "chunk size beyond the file") {
        PutTag(chunks, "ANNO");
        PutBE(chunks, 0xFFFFFFF0u, 4);
        PutComm(chunks, 1, 1, 16);
        PutSsnd(chunks, 0, ByteImage(8, 0));
        return AiffImage(chunks);
    }
    ADD_FAILURE() << "unknown case " << w;
    return {};
}

TEST_F(AiffAuRead, CraftedAiffHeadersAreRefused)
{
    const char* cases[] = {"no channels",
                           "12-bit samples",
                           "rate 0",
                           "rate infinite",
                           "rate negative",
                           "rate beyond 32 bits",
                           "frame too large",
                           "not a FORM",
                           "AIFC form",
                           "truncated form header",
                           "no COMM",
                           "short COMM",
                           "file ends inside COMM",
                           "no SSND",
                           "SSND offset beyond the chunk",
                           "SSND size 0 of an unfinished file",
                           "SSND beyond the file",
                           "chunk size beyond the file"};
    const std::size_t before = OpenDescriptors();
    for (const char* what : cases) {
        SCOPED_TRACE(what);
        const Opened o = Open("crafted.aif", CraftedAiff(what));
        EXPECT_EQ(o.file, 0u);
        EXPECT_EQ(o.status, 0);
        Close(o);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(AiffAuRead, SndEncodingsOpenAsPcm)
{
    const struct {
        std::uint32_t encoding;
        WORD bits;
        DWORD code;
    } cases[] = {{1, 8, 0x10004}, {2, 8, 0x10002}, {3, 16, 0x20002}, {4, 24, 0x30002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const Opened o = Open("enc.au", SndImage(24, 12, c.encoding, 8000, 2, ByteImage(12, 0)));
        ASSERT_NE(o.file, 0u);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.sampleCode, c.code);
        EXPECT_EQ(o.format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(o.format.nChannels, 2);
        EXPECT_EQ(o.format.nSamplesPerSec, 8000u);
        EXPECT_EQ(o.format.wBitsPerSample, c.bits);
        EXPECT_EQ(o.format.nBlockAlign, c.bits / 4);
        EXPECT_EQ(o.format.nAvgBytesPerSec, 8000u * c.bits / 4);
        EXPECT_EQ(o.format.cbSize, 0);
        EXPECT_EQ(o.total, 12u / (c.bits / 4u));
        EXPECT_EQ(o.dataPosition, 24u);
        EXPECT_EQ(Position(o.file), 24);
        Close(o);
    }
}

TEST_F(AiffAuRead, SndDataOffsetSizeToTheEndAndStartSample)
{
    // An annotation after the header moves the data; size 0xFFFFFFFF runs to the end.
    const Opened o = Open("toend.snd", SndImage(32, 0xFFFFFFFFu, 3, 22050, 1, ByteImage(11, 0)), 2);
    ASSERT_NE(o.file, 0u);
    EXPECT_EQ(o.dataPosition, 32u);
    EXPECT_EQ(o.total, 5u);
    EXPECT_EQ(Position(o.file), 32 + 2 * 2);
    Close(o);

    const Opened beyond = Open("toend.snd", SndImage(24, 10, 3, 22050, 1, ByteImage(10, 0)), 6);
    EXPECT_EQ(beyond.file, 0u);
    EXPECT_EQ(beyond.status, 2);
}

TEST_F(AiffAuRead, CraftedSndHeadersAreRefused)
{
    ByteImage truncated = SndImage(24, 0, 3, 8000, 1, {});
    truncated.resize(20);
    ByteImage wrongMagic = SndImage(24, 4, 3, 8000, 1, ByteImage(4, 0));
    wrongMagic[1] = 'S';
    ByteImage offsetPastEnd = SndImage(24, 0xFFFFFFFFu, 3, 8000, 1, ByteImage(4, 0));
    offsetPastEnd[7] = 200;
    const struct {
        const char* what;
        ByteImage image;
    } cases[] = {
        {"32-bit float encoding", SndImage(24, 8, 6, 8000, 1, ByteImage(8, 0))},
        {"truncated header", truncated},
        {"wrong magic", wrongMagic},
        {"data offset beyond the file", offsetPastEnd},
        {"data offset inside the header", SndImage(16, 4, 3, 8000, 1, ByteImage(4, 0))},
        {"data size beyond the file", SndImage(24, 400, 3, 8000, 1, ByteImage(4, 0))},
        {"no channels", SndImage(24, 4, 3, 8000, 0, ByteImage(4, 0))},
        {"channels beyond 16 bits", SndImage(24, 4, 3, 8000, 0x10001, ByteImage(4, 0))},
        {"rate 0", SndImage(24, 4, 3, 0, 1, ByteImage(4, 0))},
        {"byte rate beyond 32 bits", SndImage(24, 4, 3, 0xFFFFFFF0u, 2, ByteImage(4, 0))},
    };
    const std::size_t before = OpenDescriptors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = Open("crafted.au", c.image);
        EXPECT_EQ(o.file, 0u);
        EXPECT_EQ(o.status, 0);
        Close(o);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
