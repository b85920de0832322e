#include "DocumentFixture.h"

namespace {

class DocumentRenderTest : public DocumentFixture {
protected:
    std::string Source(const std::string& name, WORD channels, WORD bits, const std::vector<std::int32_t>& samples,
                       int mode64 = 0)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(WriteEngineWave(path, channels, 44100, bits, samples, mode64));
        return path;
    }

    template <typename T>
    std::vector<T> Read(const WaveDocument& doc, std::int64_t from, std::int64_t to, int selection, bool* ok)
    {
        std::vector<T> out(static_cast<std::size_t>((to - from) * doc.GetChannels()));
        *ok = doc.ReadFrames(from, to, out.data(), static_cast<std::int64_t>(out.size() * sizeof(T)), selection);
        return out;
    }
};

TEST_F(DocumentRenderTest, TwentyFourBitStereoRendersFourByteSlots)
{
    const std::vector<std::int32_t> samples = {8388607, -8388608, -1, 1, 123456, -654321};
    const std::string path = Source("s24.wav", 2, 24, samples);
    WaveDocument doc("d.wav", 0, 44100, 24, 2);
    ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 3, 44100, 0, 3, 24, 2, true, nullptr));
    for (int selection : {1, 2, 3}) {
        bool ok = false;
        EXPECT_EQ(Read<std::int32_t>(doc, 0, 3, selection, &ok), samples) << "selection " << selection;
        EXPECT_TRUE(ok);
    }
    std::vector<unsigned char> small(3 * 8 - 1);
    EXPECT_FALSE(doc.ReadFrames(0, 3, small.data(), static_cast<std::int64_t>(small.size()), 3));
}

TEST_F(DocumentRenderTest, EightBitDocumentsRenderSignedBytes)
{
    const std::string s8 = Source("s8.wav", 1, 8, {-128, -1, 0, 1, 127});
    const std::string s16 = Source("s16.wav", 1, 16, {-32768, -300, 0, 300, 32767});
    WaveDocument doc("d.wav", 0, 44100, 8, 1);
    ASSERT_TRUE(doc.AppendFileRange(s8.c_str(), 5, 44100, 0, 5, 8, 0, true, nullptr));
    ASSERT_TRUE(doc.AppendFileRange(s16.c_str(), 5, 44100, 0, 5, 16, 0, true, nullptr));
    bool ok = false;
    const std::vector<std::int8_t> expected = {-128, -1, 0, 1, 127, -128, -1, 0, 1, 127};
    EXPECT_EQ(Read<std::int8_t>(doc, 0, 10, 3, &ok), expected);
    EXPECT_TRUE(ok);
}

TEST_F(DocumentRenderTest, ChannelSelectionMasksOnlySixteenBitStereoSources)
{
    const std::string s16 = Source("s16.wav", 2, 16, {1000, -2000});
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(doc.AppendFileRange(s16.c_str(), 1, 44100, 0, 1, 16, 2, true, nullptr));
    bool ok = false;
    EXPECT_EQ(Read<std::int16_t>(doc, 0, 1, 1, &ok), (std::vector<std::int16_t>{1000, 0}));
    EXPECT_EQ(Read<std::int16_t>(doc, 0, 1, 2, &ok), (std::vector<std::int16_t>{0, -2000}));
    EXPECT_EQ(Read<std::int16_t>(doc, 0, 1, 3, &ok), (std::vector<std::int16_t>{1000, -2000}));

    const std::string s24 = Source("s24.wav", 2, 24, {256000, -512000});
    WaveDocument doc24("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(doc24.AppendFileRange(s24.c_str(), 1, 44100, 0, 1, 24, 2, true, nullptr));
    EXPECT_EQ(Read<std::int16_t>(doc24, 0, 1, 1, &ok), (std::vector<std::int16_t>{1000, -2000}));
}

TEST_F(DocumentRenderTest, ChannelCountsConvert)
{
    const std::string mono = Source("m.wav", 1, 16, {100, -7});
    WaveDocument stereo("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(stereo.AppendFileRange(mono.c_str(), 2, 44100, 0, 2, 16, 1, true, nullptr));
    bool ok = false;
    EXPECT_EQ(Read<std::int16_t>(stereo, 0, 2, 3, &ok), (std::vector<std::int16_t>{100, 100, -7, -7}));

    const std::string pair = Source("p.wav", 2, 16, {100, 301, -5, -8});
    WaveDocument monoDoc("d.wav", 0, 44100, 16, 1);
    ASSERT_TRUE(monoDoc.AppendFileRange(pair.c_str(), 2, 44100, 0, 2, 16, 2, true, nullptr));
    EXPECT_EQ(Read<std::int16_t>(monoDoc, 0, 2, 3, &ok), (std::vector<std::int16_t>{200, -6}));
}

TEST_F(DocumentRenderTest, RangeEndsAndFailures)
{
    const std::string path = MakeSource(1, 100);
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 100, 44100, 0, 100, 16, 2, true, nullptr));
    bool ok = false;
    const auto last = Read<std::int16_t>(doc, 99, 100, 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(last, (std::vector<std::int16_t>{static_cast<std::int16_t>(SourceValue(1, 0, 99)),
                                               static_cast<std::int16_t>(SourceValue(1, 1, 99))}));

    std::vector<unsigned char> buffer(64, 0xAB);
    EXPECT_FALSE(doc.ReadFrames(90, 101, buffer.data(), 64, 3));
    EXPECT_EQ(buffer, std::vector<unsigned char>(64, 0));
    EXPECT_FALSE(doc.ReadFrames(10, 10, buffer.data(), 64, 3)) << "an empty range";

    // A source that vanished reads as silence, and the read says so.
    WaveDocument lost("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(lost.AppendFileRange(dir.file("gone.wav").c_str(), 10, 44100, 0, 10, 16, 2, true, nullptr));
    std::vector<std::int16_t> samples(20, 7);
    EXPECT_FALSE(lost.ReadFrames(0, 10, samples.data(), 40, 3));
    EXPECT_EQ(samples, std::vector<std::int16_t>(20, 0));
}

TEST_F(DocumentRenderTest, OwnSixtyFourBitLayoutReadsExactly)
{
    std::vector<std::int32_t> samples;
    for (int n = 0; n < 5000; ++n)
        samples.push_back(SourceValue(4, n % 2, n / 2));
    const std::string path = Source("own.qrw", 2, 16, samples, 1);
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 2500, 44100, 0, 2500, 16, 2, true, nullptr));
    bool ok = false;
    const auto got = Read<std::int16_t>(doc, 0, 2500, 3, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::vector<std::int32_t>(got.begin(), got.end()), samples);
}

} // namespace
