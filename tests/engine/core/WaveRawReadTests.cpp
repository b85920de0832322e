// Raw sample reads: the layout conversions by sample code and reading into
// another format.
#include <gtest/gtest.h>

#include "WaveTestFiles.h"

namespace {

class WaveRawRead : public ::testing::Test {
protected:
    HFILE_D OpenBytes(const Bytes& bytes)
    {
        const std::string path = dir_.file("raw.bin");
        WriteAllBytes(path, bytes);
        return mmioOpenRead_D(path.c_str(), nullptr, MMIO_READ, 0);
    }

    TempDir dir_;
};

TEST_F(WaveRawRead, SampleCodeTurnsFileBytesIntoWaveLayout)
{
    struct Case {
        DWORD code;
        Bytes in;
        Bytes out;
    };
    const Case cases[] = {
        {0x20001, {0x12, 0x34}, {0x34, 0x12}},
        // A trailing partial sample stays as it came.
        {0x20002, {0x12, 0x34, 0x56}, {0x34, 0x12, 0x56}},
        {0x10001, {0x00, 0x7F, 0xFF}, {0x80, 0xFF, 0x7F}},
        {0x10002, {0x80}, {0x00}},
        {0x10003, {0x00, 0x80}, {0x00, 0x80}},
        {0x20003, {0x12, 0x34}, {0x34, 0x92}},
        {0x30001, {0x01, 0x02, 0x03, 0x04}, {0x03, 0x02, 0x01, 0x04}},
        {0x30003, {0x01, 0x02, 0x03}, {0x03, 0x02, 0x81}},
        {0x40002, {0x01, 0x02, 0x03, 0x04}, {0x04, 0x03, 0x02, 0x01}},
        {0x40003, {0x81, 0x02, 0x03, 0x04}, {0x04, 0x03, 0x02, 0x01}},
        {0x20000, {0x12, 0x34}, {0x12, 0x34}},
        {0x00005, {0x12, 0x34}, {0x12, 0x34}},
        {0x20004, {0x12, 0x34}, {0x12, 0x34}},
    };
    for (const Case& c : cases) {
        OpenWave file(OpenBytes(c.in));
        Bytes buffer(c.in.size() + 4, 0xEE);
        int bits = -1;
        const auto count = static_cast<std::int64_t>(c.in.size());
        EXPECT_EQ(__wvRead_D(file.get(), c.code, nullptr, buffer.data(), &bits, count + 4), count) << c.code;
        EXPECT_EQ(bits, 0);
        buffer.resize(c.in.size());
        EXPECT_EQ(buffer, c.out) << std::hex << c.code;

        OpenWave again(OpenBytes(c.in));
        Bytes second(c.in.size());
        EXPECT_EQ(_wvRead_D(again.get(), c.code, nullptr, second.data(), &bits, count), count);
        EXPECT_EQ(second, c.out) << std::hex << c.code;
    }
}

TEST_F(WaveRawRead, MulawExpandsIntoScratchOrComesBackAsEightBit)
{
    const Bytes codes = {0x00, 0x80, 0xFF, 0x7F};
    OpenWave file(OpenBytes(codes));
    Bytes buffer(4);
    Bytes scratch(8, 0xEE);
    int bits = 0;
    EXPECT_EQ(__wvRead_D(file.get(), 0x10004, scratch.data(), buffer.data(), &bits, 4), 4);
    EXPECT_EQ(bits, 16);
    auto sample = [&](int i) { return static_cast<std::int16_t>(scratch[2 * i] | (scratch[2 * i + 1] << 8)); };
    EXPECT_EQ(sample(0), -32124);
    EXPECT_EQ(sample(1), 32124);
    EXPECT_EQ(sample(2), 0);
    EXPECT_EQ(sample(3), 0);

    // The caller's layout is the 8-bit one the opener reported; no scratch needed.
    OpenWave again(OpenBytes(codes));
    bits = -1;
    EXPECT_EQ(_wvRead_D(again.get(), 0x10004, nullptr, buffer.data(), &bits, 4), 4);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(buffer, (Bytes{2, 253, 128, 128}));
}

TEST_F(WaveRawRead, ShortReadFillsTheRestWithSilence)
{
    // Three 16-bit mono frames where five were asked for.
    const Bytes samples = {0x00, 0x10, 0x00, 0xF0, 0xFF, 0x7F};
    const WAVEFORMATEX source = Pcm(1, 8000, 16);
    struct Case {
        WAVEFORMATEX destination;
        Bytes expected;
    };
    const Case cases[] = {
        {Pcm(1, 8000, 8), {0x90, 0x70, 0xFF, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {Pcm(2, 8000, 16), {0x00, 0x10, 0x00, 0x10, 0x00, 0xF0, 0x00, 0xF0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        OpenWave file(OpenBytes(samples));
        Bytes read(10, 0xEE);
        Bytes destination(c.expected.size(), 0xEE);
        EXPECT_EQ(wvRead(file.get(), 0, &c.destination, destination.data(), &source, read.data(),
                         static_cast<int>(destination.size()), 5, 10),
                  6);
        EXPECT_EQ(destination, c.expected) << c.destination.wBitsPerSample;
    }
}

TEST_F(WaveRawRead, FullReadConvertsNoMoreThanTheDestinationHolds)
{
    const Bytes samples = {0x00, 0x10, 0x00, 0xF0, 0xFF, 0x7F, 0x00, 0x80};
    const WAVEFORMATEX source = Pcm(1, 8000, 16);
    const WAVEFORMATEX destination = Pcm(1, 8000, 8);
    OpenWave file(OpenBytes(samples));
    Bytes read(8);
    Bytes out(3, 0xEE);
    // Four frames asked for, room for three.
    EXPECT_EQ(wvRead(file.get(), 0, &destination, out.data(), &source, read.data(), 3, 4, 8), 8);
    EXPECT_EQ(out, (Bytes{0x90, 0x70, 0xFF}));

    const WAVEFORMATEX sixChannels = Pcm(6, 8000, 16);
    EXPECT_EQ(wvRead(file.get(), 0, &destination, out.data(), &sixChannels, read.data(), 3, 1, 8), 0);
}

} // namespace
