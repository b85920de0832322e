// The AIFF and AU headers as written and completed, byte for byte.
#include <gtest/gtest.h>

#include "PcmFormat.h"
#include "BigEndianImage.h"
#include "TempDir.h"
#include "VxWaveCore/AiffAu.h"
#include "VxWaveCore/WaveFile.h"

#include <string>

namespace {

class AiffAuWrite : public ::testing::Test {
protected:
    HFILE_D Create(const std::string& name)
    {
        path_ = dir_.file(name);
        return mmioOpenWrite_D(path_.c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, 0);
    }
    ByteImage Bytes() const { return ReadAllBytes(path_); }

    TempDir dir_;
    std::string path_;
};

TEST_F(AiffAuWrite, AiffHeaderThenCompletedSizes)
{
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    const HFILE_D file = Create("h.aif");
    ASSERT_NE(file & 0xFFFFFFFFu, 0u);
    ASSERT_EQ(wvWriteHeaderAiff(file, &f), 1);

    ByteImage expected;
    PutTag(expected, "FORM");
    PutBE(expected, 0, 4);
    PutTag(expected, "AIFF");
    PutTag(expected, "COMM");
    PutBE(expected, 18, 4);
    PutBE(expected, 2, 2);
    PutBE(expected, 0, 4);
    PutBE(expected, 16, 2);
    PutRate44100(expected);
    PutTag(expected, "SSND");
    PutBE(expected, 0, 4);
    PutBE(expected, 0, 4);
    PutBE(expected, 0, 4);
    EXPECT_EQ(Bytes(), expected);

    const ByteImage data(4000, 0x11);
    ASSERT_EQ(mmioWrite_D(file, data.data(), 4000), 4000);
    ASSERT_EQ(wvCloseAiff(file, &f, 4000), 1);
    const ByteImage closed = Bytes();
    ASSERT_EQ(closed.size(), 54u + 4000u);
    EXPECT_EQ(BEAt(closed, 4, 4), 54u + 4000u - 8u);
    EXPECT_EQ(BEAt(closed, 22, 4), 1000u);
    EXPECT_EQ(BEAt(closed, 42, 4), 4008u);
    EXPECT_EQ(BEAt(closed, 46, 8), 0u) << "offset and block size stay 0";
}

TEST_F(AiffAuWrite, AiffRatesAsExtendedNumbersReadBack)
{
    const struct {
        DWORD rate;
        unsigned char bytes[10];
    } cases[] = {
        {44100, {0x40, 0x0E, 0xAC, 0x44}}, {48000, {0x40, 0x0E, 0xBB, 0x80}}, {8000, {0x40, 0x0B, 0xFA}},
        {11025, {0x40, 0x0C, 0xAC, 0x44}}, {22050, {0x40, 0x0D, 0xAC, 0x44}}, {96000, {0x40, 0x0F, 0xBB, 0x80}},
        {192000, {0x40, 0x10, 0xBB, 0x80}}, {1, {0x3F, 0xFF, 0x80}},          {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const WAVEFORMATEX f = PcmFormat(1, c.rate, 16);
        const HFILE_D file = Create("rate.aif");
        ASSERT_EQ(wvWriteHeaderAiff(file, &f), 1);
        const ByteImage two(2, 0);
        ASSERT_EQ(mmioWrite_D(file, two.data(), 2), 2);
        ASSERT_EQ(wvCloseAiff(file, &f, 2), 1);
        const ByteImage written = Bytes();
        EXPECT_EQ(ByteImage(written.begin() + 28, written.begin() + 38), ByteImage(c.bytes, c.bytes + 10));

        WAVEFORMATEX read{};
        int status = -1;
        const HFILE_D in = wvOpenFileAndSeek(path_.c_str(), 0, &read, nullptr, nullptr, MMIO_READ, nullptr, nullptr,
                                             nullptr, &status);
        if (c.rate == 0) {
            EXPECT_EQ(in, 0u) << "a rate of 0 describes no samples";
            continue;
        }
        ASSERT_NE(in, 0u);
        EXPECT_EQ(read.nSamplesPerSec, c.rate);
        mmioClose_D(in, 0);
    }
}

TEST_F(AiffAuWrite, SndHeaderThenDataSize)
{
    const WAVEFORMATEX f = PcmFormat(1, 8000, 8);
    const HFILE_D file = Create("h.au");
    ASSERT_EQ(wvWriteHeaderSnd(file, &f), 1);
    ByteImage expected;
    PutTag(expected, ".snd");
    PutBE(expected, 24, 4);
    PutBE(expected, 0, 4);
    PutBE(expected, 2, 4);
    PutBE(expected, 8000, 4);
    PutBE(expected, 1, 4);
    EXPECT_EQ(Bytes(), expected);

    const ByteImage data(1000, 0x80);
    ASSERT_EQ(mmioWrite_D(file, data.data(), 1000), 1000);
    ASSERT_EQ(wvCloseSnd(file, &f, 1000), 1);
    const ByteImage closed = Bytes();
    ASSERT_EQ(closed.size(), 1024u);
    EXPECT_EQ(BEAt(closed, 8, 4), 1000u);
    EXPECT_EQ(BEAt(closed, 12, 4), 2u);
}

TEST_F(AiffAuWrite, SndHeaderTakesOnly8And16Bits)
{
    const HFILE_D file = Create("bits.au");
    const WAVEFORMATEX f16 = PcmFormat(2, 48000, 16);
    const WAVEFORMATEX f24 = PcmFormat(2, 48000, 24);
    const WAVEFORMATEX f32 = PcmFormat(2, 48000, 32);
    EXPECT_EQ(wvWriteHeaderSnd(file, &f24), 0);
    EXPECT_EQ(wvWriteHeaderSnd(file, &f32), 0);
    EXPECT_TRUE(Bytes().empty()) << "a refused header writes nothing";
    ASSERT_EQ(wvWriteHeaderSnd(file, &f16), 1);
    EXPECT_EQ(BEAt(Bytes(), 12, 4), 3u);
    mmioClose_D(file, 0);
}

TEST_F(AiffAuWrite, ClosersKeepTheFileOpenWhenTheHeaderCannotBeRead)
{
    const WAVEFORMATEX f = PcmFormat(1, 8000, 8);
    const HFILE_D file = Create("short.au");
    const ByteImage few(10, 0);
    ASSERT_EQ(mmioWrite_D(file, few.data(), 10), 10);
    EXPECT_EQ(wvCloseSnd(file, &f, 0), 0);
    EXPECT_EQ(wvCloseAiff(file, &f, 0), 0);
    // Still open, and back at the end, so further bytes do not land on the header.
    EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), 10);
    EXPECT_EQ(mmioClose_D(file, 0), 0u);
}

} // namespace
