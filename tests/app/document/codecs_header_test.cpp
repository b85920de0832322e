// The two RIFF header readers: results, the overrun question and the errors.
#include "CodecFixtures.h"

#include "document/WaveHeaderReaders.h"
#include "resource_codecs.h"

#include <gtest/gtest.h>

namespace {

struct HeaderResult {
    int ok = 0;
    WAVEFORMATEX format{};
    std::uint64_t frames = 0, dataSize = 0, dataOffset = 0;
};

HeaderResult Read32(const std::string& path, std::vector<unsigned char>* whole = nullptr)
{
    HeaderResult r;
    std::vector<unsigned char> buffer(65554, 0xCC);
    DWORD frames = 0, size = 0, offset = 0;
    r.ok = ReadWaveHeader(path.c_str(), reinterpret_cast<WAVEFORMATEX*>(buffer.data()),
                          static_cast<DWORD>(buffer.size()), &frames, &size, &offset);
    std::memcpy(&r.format, buffer.data(), sizeof r.format);
    r.frames = frames;
    r.dataSize = size;
    r.dataOffset = offset;
    if (whole)
        *whole = buffer;
    return r;
}

HeaderResult Read64(const std::string& path)
{
    HeaderResult r;
    r.ok = ReadWaveHeader64(path.c_str(), &r.format, &r.frames, &r.dataSize, &r.dataOffset);
    return r;
}

const Bytes kPcmFmt = FmtBody(1, 2, 44100, 176400, 4, 16, {}, false);
const Bytes kImaFmt = FmtBody(17, 1, 8000, 4055, 256, 4, {0xF9, 0x01});

class HeaderTest : public ::testing::Test {
protected:
    std::string Write(const Bytes& bytes)
    {
        const std::string path = dir.file("h" + std::to_string(count++) + ".wav");
        WriteAllBytes(path, bytes);
        return path;
    }
    TempDir dir;
    int count = 0;
};

TEST_F(HeaderTest, PcmWithoutFactCountsFramesFromTheBlockAlign)
{
    MessageRecorder messages;
    const std::string path = Write(BuildRiff({{"fmt ", kPcmFmt}, {"data", Bytes(4000, 1)}}));
    for (const HeaderResult& r : {Read32(path), Read64(path)}) {
        ASSERT_EQ(r.ok, 1);
        EXPECT_EQ(r.frames, 1000u);
        EXPECT_EQ(r.dataSize, 4000u);
        EXPECT_EQ(r.dataOffset, 12u + 8 + 16 + 8);
        EXPECT_EQ(r.format.cbSize, 16); // not the chunk's own (absent) count
        EXPECT_EQ(r.format.nSamplesPerSec, 44100u);
    }
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(HeaderTest, CompressedFormatsReportExtraSize18AndKeepTheirExtraBytes)
{
    const std::string path =
        Write(BuildRiff({{"fmt ", kImaFmt}, {"fact", Le32Body(1234)}, {"data", Bytes(512, 0)}}));
    std::vector<unsigned char> whole;
    const HeaderResult r32 = Read32(path, &whole);
    ASSERT_EQ(r32.ok, 1);
    EXPECT_EQ(r32.format.cbSize, 18);
    EXPECT_EQ(r32.frames, 1234u);
    EXPECT_EQ(whole[18], 0xF9); // samples per block, copied with the chunk
    EXPECT_EQ(whole[19], 0x01);
    const HeaderResult r64 = Read64(path);
    ASSERT_EQ(r64.ok, 1);
    EXPECT_EQ(r64.format.cbSize, 18);
    EXPECT_EQ(r64.frames, 1234u);
}

TEST_F(HeaderTest, CompressedWithoutFactFailsOnlyInThe64BitReader)
{
    const std::string path = Write(BuildRiff({{"fmt ", kImaFmt}, {"data", Bytes(512, 0)}}));
    const HeaderResult r32 = Read32(path);
    EXPECT_EQ(r32.ok, 1); // an ADPCM-type tag passes the format check
    EXPECT_EQ(r32.frames, 2u);
    EXPECT_EQ(Read64(path).ok, 0);
    // mu-law is no ADPCM type: without "fact" neither reader takes it.
    const std::string mulaw = Write(BuildRiff({{"fmt ", FmtBody(7, 1, 8000, 8000, 1, 8)}, {"data", Bytes(10, 0)}}));
    EXPECT_EQ(Read32(mulaw).ok, 0);
    EXPECT_EQ(Read64(mulaw).ok, 0);
}

TEST_F(HeaderTest, BrokenFilesGiveZero)
{
    const Bytes good = BuildRiff({{"fmt ", kPcmFmt}, {"data", Bytes(40, 0)}});
    Bytes notWave = good;
    std::memcpy(&notWave[8], "AVI ", 4);
    const std::vector<Bytes> cases = {
        {},
        Bytes(good.begin(), good.begin() + 30),     // cut inside "fmt "
        notWave,                                    // another form type
        BuildRiff({{"fmt ", kPcmFmt}}),             // no "data"
        BuildRiff({{"data", Bytes(40, 0)}}),        // no "fmt "
        BuildRiff({{"fmt ", Bytes(6, 1)}, {"data", Bytes(40, 0)}}), // no room for a format
        BuildRiff({{"fmt ", kPcmFmt}, {"data", Bytes(4, 0)}, {"fact", Bytes(2, 0)}}), // "fact" cut short
    };
    MessageRecorder messages(false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = Write(cases[i]);
        EXPECT_EQ(Read32(path).ok, 0) << "case " << i;
        EXPECT_EQ(Read64(path).ok, 0) << "case " << i;
    }
    EXPECT_EQ(Read32(dir.file("missing.wav")).ok, 0);
    EXPECT_EQ(Read64(dir.file("missing.wav")).ok, 0);
}

TEST_F(HeaderTest, ChunkPastTheFormAfterFmtAndDataEndsTheWalkWithoutAQuestion)
{
    MessageRecorder messages;
    Bytes file = BuildRiff({{"fmt ", kPcmFmt}, {"data", Bytes(400, 0)}, {"LIST", Bytes(8, 0), 1000}});
    const std::string path = Write(file);
    for (const HeaderResult& r : {Read32(path), Read64(path)}) {
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.dataSize, 400u);
    }
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(HeaderTest, DataPastTheFormAsksAndOkKeepsItsStoredSize)
{
    // The form claims less than its chunks hold.
    const std::string path = Write(BuildRiff({{"fmt ", kPcmFmt}, {"data", Bytes(400, 0)}}, 4 + 24 + 100));
    {
        MessageRecorder ok(true);
        for (const HeaderResult& r : {Read32(path), Read64(path)}) {
            EXPECT_EQ(r.ok, 1);
            EXPECT_EQ(r.dataSize, 400u);
        }
        // One open reads the header twice and asks once.
        EXPECT_EQ(ok.questions, (std::vector<unsigned>{IDS_WAVE_DATA_PROBLEMS}));
    }
    ForgetWaveHeaderAnswers();
    MessageRecorder cancel(false);
    EXPECT_EQ(Read32(path).ok, 0);
    EXPECT_EQ(Read64(path).ok, 0);
}

TEST_F(HeaderTest, Rf64NeverAsksAndTakesTheDataSizeFromDs64)
{
    Bytes ds64;
    PutLe(ds64, 0, 8);    // form size
    PutLe(ds64, 4000, 8); // data size
    PutLe(ds64, 1000, 8); // frames
    PutLe(ds64, 0, 4);
    MessageRecorder messages(false);
    const std::string path = Write(BuildRiff(
        {{"ds64", ds64}, {"fmt ", kPcmFmt}, {"data", Bytes(4000, 0), 0xFFFFFFFF}}, 0xFFFFFFFF, "RF64"));
    const HeaderResult r = Read64(path);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.dataSize, 4000u);
    EXPECT_EQ(r.frames, 1000u);
    EXPECT_TRUE(messages.questions.empty());
}

} // namespace
