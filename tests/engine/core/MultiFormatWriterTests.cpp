// The multi-format writer: every kind's file layout and sample conversion,
// and the failures that must leave nothing behind.
#include <gtest/gtest.h>

#include "PcmFormat.h"
#include "BigEndianImage.h"
#include "TempDir.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "win32/taskmem.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr DWORD kOpenFlags = 69650;  // allocated buffer, create, exclusive, read/write

class MultiFormatWriter : public ::testing::Test {
protected:
    int Create(QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, const std::string& name, const WAVEFORMATEX& format,
               int kind, DWORD outBufferSize = 65536)
    {
        path_ = dir_.file(name);
        return wvCreateEmptyMultiFile_D(&writer, path_.c_str(), &format, kOpenFlags, TRUE, 0, kind, outBufferSize, 0,
                                        FALSE, nullptr);
    }
    bool Exists() const { return std::filesystem::exists(path_); }
    ByteImage Bytes() const { return ReadAllBytes(path_); }

    TempDir dir_;
    std::string path_;
};

TEST_F(MultiFormatWriter, FreshRecordIsEmpty)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    EXPECT_EQ(writer.GetFileHandle(), 0u);
    EXPECT_EQ(writer.dwSampleCode, 0u);
    EXPECT_EQ(writer.llTotalBytes, 0);
    EXPECT_EQ(writer.pOutBuffer, nullptr);
    EXPECT_FALSE(writer.IsCompressedAudio());
    EXPECT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
}

TEST_F(MultiFormatWriter, KindsPastTheLastCreateNothing)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    EXPECT_EQ(Create(writer, "none.wav", f, 6), 1);
    EXPECT_EQ(writer.GetFileHandle(), 0u);
    EXPECT_FALSE(Exists());
    unsigned char block[4] = {1, 2, 3, 4};
    EXPECT_EQ(wvWriteMultiFile_D(&writer, block, 4), 0);
    EXPECT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
}

struct ConversionCase {
    const char* name;
    int kind;
    WORD bits;
    ByteImage in;
    ByteImage out;
};

TEST_F(MultiFormatWriter, BlocksTakeTheFileLayoutOfTheirKind)
{
    const ConversionCase cases[] = {
        {"AIFF 8-bit", QVTAMFIO_AIFF, 8, {0x80, 0x00, 0xFF}, {0x00, 0x80, 0x7F}},
        {"AIFF unsigned 8-bit", QVTAMFIO_AIFF_UNSIGNED, 8, {0x80, 0x00, 0xFF}, {0x80, 0x00, 0xFF}},
        {"AIFF 16-bit", QVTAMFIO_AIFF, 16, {0x34, 0x12, 0xFF, 0x7F}, {0x12, 0x34, 0x7F, 0xFF}},
        {"AIFF unsigned 16-bit", QVTAMFIO_AIFF_UNSIGNED, 16, {0x34, 0x12, 0x00, 0x80}, {0x92, 0x34, 0x00, 0x00}},
        {"AIFF 24-bit", QVTAMFIO_AIFF, 24, {0x01, 0x02, 0x03}, {0x03, 0x02, 0x01}},
        {"AIFF unsigned 24-bit", QVTAMFIO_AIFF_UNSIGNED, 24, {0x01, 0x02, 0x03}, {0x83, 0x02, 0x01}},
        {"AIFF 32-bit", QVTAMFIO_AIFF, 32, {0x01, 0x02, 0x03, 0x04}, {0x04, 0x03, 0x02, 0x01}},
        {"AIFF unsigned 32-bit", QVTAMFIO_AIFF_UNSIGNED, 32, {0x01, 0x02, 0x03, 0x04}, {0x84, 0x03, 0x02, 0x01}},
        {"AU 8-bit", QVTAMFIO_AU, 8, {0x80, 0x00, 0xFF}, {0x00, 0x80, 0x7F}},
        {"AU 16-bit", QVTAMFIO_AU, 16, {0x34, 0x12}, {0x12, 0x34}},
        {"AU 24-bit", QVTAMFIO_AU, 24, {0x01, 0x02, 0x83}, {0x83, 0x02, 0x01}},
        // Only whole samples are converted; a cut one goes out as it came.
        {"AIFF 16-bit cut sample", QVTAMFIO_AIFF, 16, {0x34, 0x12, 0x56}, {0x12, 0x34, 0x56}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
        const bool aiff = c.kind != QVTAMFIO_AU;
        ASSERT_EQ(Create(writer, aiff ? "c.aif" : "c.au", PcmFormat(1, 44100, c.bits), c.kind), 1);
        const DWORD low = aiff ? (c.kind == QVTAMFIO_AIFF ? 1u : 3u) : 2u;
        EXPECT_EQ(writer.dwSampleCode, (static_cast<DWORD>(c.bits / 8) << 16) | low);
        EXPECT_FALSE(writer.IsCompressedAudio());
        ByteImage block = c.in;
        EXPECT_EQ(wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())),
                  static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(block, c.out) << "converted in the caller's buffer";
        ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
        EXPECT_EQ(writer.GetFileHandle(), 0u);
        const ByteImage file = Bytes();
        const std::size_t header = aiff ? 54 : 24;
        ASSERT_EQ(file.size(), header + c.out.size());
        EXPECT_EQ(ByteImage(file.begin() + header, file.end()), c.out);
    }
}

TEST_F(MultiFormatWriter, AuCloseStoresTheBytesWritten)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "n.au", PcmFormat(2, 8000, 16), QVTAMFIO_AU), 1);
    ByteImage block(500, 0);
    EXPECT_EQ(wvWriteMultiFile(&writer, block.data(), 500), 500);
    EXPECT_EQ(wvWriteMultiFile(&writer, block.data(), 500), 500);
    EXPECT_EQ(writer.llTotalBytes, 1000);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(BEAt(Bytes(), 8, 4), 1000u);
}

TEST_F(MultiFormatWriter, AiffCloseCountsFramesOverEveryBlock)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "n.aif", PcmFormat(2, 44100, 16), QVTAMFIO_AIFF), 1);
    ByteImage block(1000, 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), 1000), 1000);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    const ByteImage file = Bytes();
    EXPECT_EQ(BEAt(file, 4, 4), file.size() - 8);
    EXPECT_EQ(BEAt(file, 22, 4), 1000u);
    EXPECT_EQ(BEAt(file, 42, 4), 4008u);
}

ByteImage Samples16(std::initializer_list<int> samples)
{
    ByteImage bytes;
    for (const int s : samples) {
        bytes.push_back(static_cast<unsigned char>(s & 0xFF));
        bytes.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
    }
    return bytes;
}

TEST_F(MultiFormatWriter, MulawKindWritesOneCodePerInputSample)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "m.au", PcmFormat(1, 8000, 8), QVTAMFIO_AU_MULAW), 1);
    EXPECT_EQ(writer.dwSampleCode, 0x10004u);
    EXPECT_TRUE(writer.IsCompressedAudio());
    ByteImage block = Samples16({0, 1000, -1000, 32767, -32768});
    EXPECT_EQ(wvWriteMultiFile_D(&writer, block.data(), 10), 5);
    ByteImage four = Samples16({0, 0, 0, 0});
    EXPECT_EQ(wvWriteMultiFile_D(&writer, four.data(), 8), 4);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);

    const ByteImage file = Bytes();
    ASSERT_EQ(file.size(), 24u + 9u);
    EXPECT_EQ(BEAt(file, 8, 4), 9u);
    EXPECT_EQ(BEAt(file, 12, 4), 1u) << "G.711 µ-law encoding";
    EXPECT_EQ(ByteImage(file.begin() + 24, file.begin() + 29), (ByteImage{0xFE, 0xCE, 0x4E, 0x80, 0x00}));
}

TEST_F(MultiFormatWriter, MulawBlocksLargerThanTheOutputBufferGoInPieces)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "m.au", PcmFormat(1, 8000, 8), QVTAMFIO_AU_MULAW, 4), 1);
    ByteImage block = Samples16({0, 1000, -1000, 32767, -32768, 0, 1000, -1000, 32767, -32768});
    EXPECT_EQ(wvWriteMultiFile_D(&writer, block.data(), 20), 10);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    const ByteImage file = Bytes();
    EXPECT_EQ(ByteImage(file.begin() + 24, file.end()),
              (ByteImage{0xFE, 0xCE, 0x4E, 0x80, 0x00, 0xFE, 0xCE, 0x4E, 0x80, 0x00}));
}

// µ-law codes in the order of the levels they stand for: 0x00 (most negative)
// up to 0x7F (negative zero), then 0xFF (zero) up to 0x80 (most positive).
int MulawRank(unsigned char code)
{
    return code >= 0x80 ? 128 + (0xFF - code) : code;
}

TEST_F(MultiFormatWriter, MulawCodesRiseWithTheSampleAndReachEveryLevel)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "all.au", PcmFormat(1, 8000, 8), QVTAMFIO_AU_MULAW), 1);
    ByteImage block;
    for (int s = -32768; s <= 32767; ++s) {
        block.push_back(static_cast<unsigned char>(s & 0xFF));
        block.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
    }
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size())), 65536);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    const ByteImage file = Bytes();
    ASSERT_EQ(file.size(), 24u + 65536u);
    std::vector<bool> seen(256, false);
    for (std::size_t i = 24; i < file.size(); ++i) {
        seen[file[i]] = true;
        if (i > 24) {
            ASSERT_GE(MulawRank(file[i]), MulawRank(file[i - 1])) << "sample " << static_cast<int>(i) - 24 - 32768;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

TEST_F(MultiFormatWriter, FormatsTheKindCannotHoldLeaveNoFile)
{
    const struct {
        const char* name;
        int kind;
        WAVEFORMATEX format;
    } cases[] = {
        {"32-bit AU", QVTAMFIO_AU, PcmFormat(2, 44100, 32)},
        {"16-bit µ-law file", QVTAMFIO_AU_MULAW, PcmFormat(1, 8000, 16)},
        {"12-bit AIFF", QVTAMFIO_AIFF, PcmFormat(1, 44100, 12)},
        {"AIFF without channels", QVTAMFIO_AIFF, PcmFormat(0, 44100, 16)},
        {"12-bit MP3", QVTAMFIO_MP3, PcmFormat(2, 44100, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
        EXPECT_EQ(Create(writer, "refused.out", c.format, c.kind), 0);
        EXPECT_EQ(writer.GetFileHandle(), 0u);
        EXPECT_EQ(writer.pOutBuffer, nullptr);
        EXPECT_FALSE(Exists());
    }
}

TEST_F(MultiFormatWriter, UnopenablePathFailsWithoutLeaks)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    EXPECT_EQ(Create(writer, "missing/dir/x.au", PcmFormat(1, 8000, 8), QVTAMFIO_AU_MULAW), 0);
    EXPECT_EQ(writer.GetFileHandle(), 0u);
    EXPECT_EQ(writer.pOutBuffer, nullptr);
}

// A write-only file cannot have its header read back, so the close fails:
// the record keeps the open file and its buffer for another attempt.
TEST_F(MultiFormatWriter, FailedCloseKeepsTheFileAndBuffer)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    path_ = dir_.file("wo.au");
    const WAVEFORMATEX f = PcmFormat(1, 8000, 8);
    ASSERT_EQ(wvCreateEmptyMultiFile(&writer, path_.c_str(), &f, MMIO_CREATE | MMIO_WRITE, TRUE, QVTAMFIO_AU_MULAW,
                                     16, 0),
              1);
    ByteImage block = Samples16({0, 1000});
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), 4), 2);
    EXPECT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 0);
    ASSERT_NE(writer.GetFileHandle(), 0u);
    ASSERT_NE(writer.pOutBuffer, nullptr);
    block = Samples16({-1000});
    EXPECT_EQ(wvWriteMultiFile_D(&writer, block.data(), 2), 1);
    EXPECT_EQ(mmioClose_D(writer.GetFileHandle(), 0), 0u);
    CoTaskMemFree(writer.pOutBuffer);
    const ByteImage file = Bytes();
    EXPECT_EQ(ByteImage(file.begin() + 24, file.end()), (ByteImage{0xFE, 0xCE, 0x4E}));
}

TEST_F(MultiFormatWriter, AReusedRecordStartsCountingAgain)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ByteImage block(400, 0);
    ASSERT_EQ(Create(writer, "first.aif", PcmFormat(1, 44100, 16), QVTAMFIO_AIFF), 1);
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), 400), 400);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);

    ASSERT_EQ(Create(writer, "second.au", PcmFormat(1, 8000, 8), QVTAMFIO_AU), 1);
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), 100), 100);
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(BEAt(Bytes(), 8, 4), 100u);
}

TEST_F(MultiFormatWriter, WaveKindWritesSamplesAsTheyCome)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(Create(writer, "w.wav", PcmFormat(2, 44100, 16), QVTAMFIO_WAVE), 1);
    EXPECT_NE(writer.GetFileHandle(), 0u);
    EXPECT_EQ(writer.dwSampleCode, 0u);
    ByteImage block = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    ASSERT_EQ(wvWriteMultiFile_D(&writer, block.data(), 8), 8);
    EXPECT_EQ(block, (ByteImage{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
    char name[] = "abc";
    const QVTFILECHUNKINFO tag = {mmioFOURCC('I', 'N', 'A', 'M'), 3, name};
    ASSERT_EQ(wvCloseMultiFile(&writer, &tag, 1, nullptr, 0, nullptr), 1);
    EXPECT_EQ(writer.GetFileHandle(), 0u);

    const ByteImage file = Bytes();
    const std::string text(file.begin(), file.end());
    ASSERT_GE(file.size(), 52u);
    EXPECT_EQ(text.substr(0, 4), "RIFF");
    EXPECT_EQ(text.substr(36, 4), "data");
    EXPECT_EQ(ByteImage(file.begin() + 44, file.begin() + 52), block);
    EXPECT_EQ(text.substr(52, 4), "LIST");
    EXPECT_NE(text.find("INFOINAM"), std::string::npos);
}

TEST_F(MultiFormatWriter, WaveKindForms)
{
    const struct {
        int mode64;
        BOOL rf64;
        const char* container;
    } cases[] = {{0, FALSE, "RIFF"}, {1, FALSE, "QRIF"}, {0, TRUE, "RF64"}};
    const unsigned char ds64[28] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container);
        QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
        path_ = dir_.file("form.wav");
        const WAVEFORMATEX f = PcmFormat(1, 8000, 16);
        ASSERT_EQ(wvCreateEmptyMultiFile_D(&writer, path_.c_str(), &f, kOpenFlags, TRUE, c.mode64, QVTAMFIO_WAVE,
                                           65536, 0, c.rf64, ds64),
                  1);
        ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
        const ByteImage file = Bytes();
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), c.container);
    }
}

// Without keep-open the wave file is finished at once; the record must not
// keep the closed handle, or later writes would go to whatever reuses it.
TEST_F(MultiFormatWriter, WaveKindWithoutKeepOpenHoldsNoHandle)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    path_ = dir_.file("done.wav");
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    ASSERT_EQ(wvCreateEmptyMultiFile(&writer, path_.c_str(), &f, kOpenFlags, FALSE, QVTAMFIO_WAVE, 65536, 0), 1);
    EXPECT_EQ(writer.GetFileHandle(), 0u);
    EXPECT_EQ(Bytes().size(), 44u);
    unsigned char block[4] = {};
    EXPECT_EQ(wvWriteMultiFile_D(&writer, block, 4), 0);
    EXPECT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(Bytes().size(), 44u);
}

TEST_F(MultiFormatWriter, Mp3KindEncodesTheStream)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    ASSERT_EQ(Create(writer, "tone.mp3", f, QVTAMFIO_MP3), 1);
    EXPECT_EQ(writer.dwSampleCode, 5u);
    EXPECT_TRUE(writer.IsCompressedAudio());
    ByteImage block(7680);
    std::int64_t written = 0;
    for (int n = 0; n < 23; ++n) {  // 1920 frames a block, about one second
        for (std::size_t i = 0; i < block.size() / 2; ++i) {
            const std::size_t frame = (n * block.size() / 2 + i) / 2;
            const auto s = static_cast<std::int16_t>(10000 * std::sin(frame * 0.0627));
            block[2 * i] = static_cast<unsigned char>(s & 0xFF);
            block[2 * i + 1] = static_cast<unsigned char>((s >> 8) & 0xFF);
        }
        written += wvWriteMultiFile_D(&writer, block.data(), 7680);
    }
    ASSERT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
    const ByteImage file = Bytes();
    EXPECT_GT(static_cast<std::int64_t>(file.size()), written) << "the flush adds the last frames";
    EXPECT_EQ(writer.llTotalBytes, static_cast<std::int64_t>(file.size()));
    ASSERT_GT(file.size(), 2u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1] & 0xE0, 0xE0) << "an MPEG frame starts the file";
    EXPECT_NEAR(static_cast<double>(file.size()), 16000.0, 1500.0);
}

// A 24- or 32-bit document encodes as its samples rounded to 16 bits would.
TEST_F(MultiFormatWriter, WideSamplesEncodeAsTheirSixteenBitRounding)
{
    auto encode = [&](const std::string& name, WORD bits, int low) {
        QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
        EXPECT_EQ(Create(writer, name, PcmFormat(2, 44100, bits), QVTAMFIO_MP3), 1);
        const std::size_t width = bits / 8;
        ByteImage block(1920 * 2 * width);
        for (int n = 0; n < 23; ++n) {
            for (std::size_t i = 0; i < block.size() / width; ++i) {
                const std::size_t frame = (n * block.size() / width + i) / 2;
                const auto s = static_cast<std::int16_t>(10000 * std::sin(frame * 0.0627));
                // Below the 16-bit step: a value that rounds to s, from either side.
                const std::int64_t wide = (static_cast<std::int64_t>(s) << (bits - 16)) + (i % 2 ? low : -low);
                for (std::size_t b = 0; b < width; ++b)
                    block[i * width + b] = static_cast<unsigned char>((wide >> (8 * b)) & 0xFF);
            }
            wvWriteMultiFile_D(&writer, block.data(), static_cast<std::int64_t>(block.size()));
        }
        EXPECT_EQ(wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr), 1);
        return Bytes();
    };
    const ByteImage sixteen = encode("16.mp3", 16, 0);
    ASSERT_GT(sixteen.size(), 10000u);
    EXPECT_EQ(encode("24.mp3", 24, 127), sixteen);
    EXPECT_EQ(encode("32.mp3", 32, 32767), sixteen);
}

TEST_F(MultiFormatWriter, SecondMp3OutputIsRefusedWhileOneIsOpen)
{
    QVTAUDIOMULTIFORMATFILEIOSTRUCT first;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT second;
    const WAVEFORMATEX f = PcmFormat(1, 22050, 16);
    ASSERT_EQ(Create(first, "first.mp3", f, QVTAMFIO_MP3), 1);
    const std::string firstPath = path_;

    EXPECT_EQ(Create(second, "second.mp3", f, QVTAMFIO_MP3), 0);
    EXPECT_EQ(second.GetFileHandle(), 0u);
    EXPECT_EQ(second.pOutBuffer, nullptr);
    EXPECT_FALSE(Exists()) << "the refused output's file is deleted";

    ByteImage block(4410 * 2, 0);
    EXPECT_GE(wvWriteMultiFile_D(&first, block.data(), static_cast<std::int64_t>(block.size())), 0);
    ASSERT_EQ(wvCloseMultiFile(&first, nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_GT(std::filesystem::file_size(firstPath), 0u);

    // The stream is free again once the first output is closed.
    ASSERT_EQ(Create(second, "second.mp3", f, QVTAMFIO_MP3), 1);
    EXPECT_EQ(wvCloseMultiFile(&second, nullptr, 0, nullptr, 0, nullptr), 1);
}

} // namespace
