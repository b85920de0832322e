// DSD-native documents render from their DSD file, decoded to PCM: a DSF
// file of known tones, modulated here and written by the engine's DSF
// writer, is rendered through a
// document whose proxy is silent, and what reaches the wave file is compared
// with the tones' closed form, frame for frame where the segments put them.
#include "PlaybackFixture.h"

#include "playback/DsdBlockReader.h"

#include "VxWaveCore/DSDRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = kRate;
constexpr int kDsdRate = 64 * kRate;
// Idle, first sample in bit 7: what a DSF file padded with 0x69 reads as.
constexpr unsigned char kDsdIdle = 0x96;

// Left 1 kHz at half scale, right 440 Hz at a quarter, at a (fractional) frame.
double ToneAt(int channel, double frame)
{
    return channel == 0 ? 0.5 * std::sin(2 * M_PI * 1000.0 * frame / kRate)
                        : 0.25 * std::sin(2 * M_PI * 440.0 * frame / kRate);
}

class DsdRenderTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        // A second-order sigma-delta modulator turns the tones into one-bit
        // samples; the decoder's full scale is a modulation of one half.
        for (int c = 0; c < 2; ++c) {
            double first = 0, second = 0, bit = 0;
            bytes[c].assign(static_cast<std::size_t>(kFrames) * 8, 0);
            for (std::int64_t k = 0; k < static_cast<std::int64_t>(kFrames) * 64; ++k) {
                const double x = 0.5 * ToneAt(c, static_cast<double>(k) / 64.0);
                first += x - bit;
                second += first - bit;
                bit = second >= 0 ? 1.0 : -1.0;
                // DSF keeps the earliest sample of a byte in bit 0.
                if (bit > 0)
                    bytes[c][static_cast<std::size_t>(k / 8)] |= static_cast<char>(1 << (k % 8));
            }
        }
        CDSDRenderer writer(1);
        ASSERT_NE(writer.CreateEmptyDSFFile(Path("tones.dsf").c_str(), kDsdRate, 2), 0);
        ASSERT_EQ(writer.WriteData(bytes[0].data(), bytes[1].data(), static_cast<int>(bytes[0].size())), 1);
        ASSERT_GT(writer.CloseWite(), 0);
        // The proxy is silent: whatever sounds came from the DSD file.
        WritePlainWave(Path("proxy.wav"), 2, kRate, 16, std::vector<std::int32_t>(2 * kFrames, 0));
    }

    // A DSD-native document of the proxy's ranges (first, end) in both
    // lists, the left list reading the proxy's channel leftIndex.
    std::unique_ptr<WaveDocument> NativeDocument(const std::vector<std::pair<int, int>>& ranges, int leftIndex,
                                                 const std::string& dsdPath)
    {
        auto document = std::make_unique<WaveDocument>("", 0, kRate, 16, 2);
        std::int64_t length = 0;
        for (int c = 0; c < 2; ++c) {
            WaveSegment* head = nullptr;
            WaveSegment** tail = &head;
            length = 0;
            for (const auto& [first, end] : ranges) {
                const bool silence = first < 0;
                *tail = new WaveSegment(silence ? "" : Path("proxy.wav").c_str(), silence ? end : kFrames, kRate,
                                        silence ? 0 : first, end, 16, silence ? 1 : 2,
                                        static_cast<DWORD>(c == 0 ? leftIndex : 1), nullptr, false, nullptr);
                length += (*tail)->Length();
                tail = &(*tail)->next;
            }
            document->ReplaceList(c, head);
        }
        document->SetLength(length);
        WaveDocumentDsd& dsd = document->Dsd();
        dsd.dsdRate = kDsdRate / 16;
        dsd.dsdLength = static_cast<std::uint64_t>(kFrames) * 64;
        dsd.text = dsdPath;
        return document;
    }

    // The DSF bytes of the tones, earliest sample in bit 0.
    std::vector<char> bytes[2];

    int Render(WaveDocument* document, std::int64_t start, std::int64_t end, const std::string& target)
    {
        const WAVEFORMATEX format = Pcm(2, kRate, 16);
        return controller.RenderDocument(target.c_str(), &format, document, 0, 1, start, end, 204, 204, nullptr, 204,
                                         204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
    }
};

TEST_F(DsdRenderTest, TheDsdFileIsDecodedWhereTheSegmentsPutIt)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ranges; // proxy frames; first -1: silence of end frames
        int leftIndex;
        std::int64_t start, end;
    } cases[] = {
        {"whole file", {{0, kFrames}}, 0, 0, kOpenEnd},
        {"a range from inside", {{0, kFrames}}, 0, 4410, 40001},
        {"cut and reordered, with silence", {{30000, 40000}, {-1, 3000}, {2000, 12000}}, 0, 0, kOpenEnd},
        {"the right channel in the left list", {{0, kFrames}}, 1, 1000, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NativeDocument(c.ranges, c.leftIndex, Path("tones.dsf"));
        const std::string target = Path("out.wav");
        ASSERT_EQ(Render(document.get(), c.start, c.end, target), kOperationStarted);
        const std::int64_t end = c.end == kOpenEnd ? document->GetLength() : c.end;
        ASSERT_EQ(Soxi("-s", target), std::to_string(end - c.start)) << "the length is exact";
        const std::vector<std::int16_t> got = SoxSamples16(target);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(2 * (end - c.start)));

        // The source frame of each document frame, and how far it lies from a
        // splice or an end of the file, where the filter blurs what it joins.
        struct Sample {
            double value;
            int channel;
            std::int64_t source;
        };
        std::vector<Sample> sounding;
        for (std::int64_t frame = c.start; frame < end; ++frame) {
            std::int64_t at = 0;
            std::int64_t source = -1;
            std::int64_t margin = INT64_MAX;
            for (const auto& [first, rangeEnd] : c.ranges) {
                const std::int64_t length = first < 0 ? rangeEnd : rangeEnd - first;
                if (frame >= at && frame < at + length) {
                    source = first < 0 ? -1 : first + (frame - at);
                    margin = std::min(frame - at, at + length - 1 - frame);
                }
                at += length;
            }
            for (int channel = 0; channel < 2; ++channel) {
                const double value = got[static_cast<std::size_t>(2 * (frame - c.start) + channel)] / 32768.0;
                if (source < 0 && margin > 64)
                    EXPECT_NEAR(value, 0.0, 0.002) << "silence at frame " << frame;
                if (source >= 64 && source < kFrames - 64 && margin >= 64)
                    sounding.push_back({value, channel == 0 ? c.leftIndex : 1, source});
            }
        }
        EXPECT_GT(static_cast<std::int64_t>(sounding.size()), end - c.start);
        // The filter's delay comes off in whole frames: the tones line up
        // within half a frame, and there match their closed form closely.
        double best = 1;
        for (double lag = -0.5; lag <= 0.5; lag += 0.05) {
            double worst = 0;
            for (const Sample& x : sounding)
                worst = std::max(worst, std::fabs(x.value - ToneAt(x.channel, static_cast<double>(x.source) + lag)));
            best = std::min(best, worst);
        }
        EXPECT_LT(best, 0.004) << "decoded tones against their closed form";
    }
}

TEST_F(DsdRenderTest, WithoutItsDsdFileTheDocumentRendersItsProxy)
{
    auto document = NativeDocument({{0, kFrames}}, 0, Path("gone.dsf"));
    ASSERT_EQ(Render(document.get(), 0, kOpenEnd, Path("out.wav")), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(2 * kFrames));
    EXPECT_EQ(*std::max_element(got.begin(), got.end()), 0);
    EXPECT_EQ(*std::min_element(got.begin(), got.end()), 0);
}

TEST_F(DsdRenderTest, TheOneBitBlocksFollowTheSegmentsTheRangeAndItsLoops)
{
    const std::vector<std::pair<int, int>> ranges = {{30000, 40000}, {-1, 3000}, {2000, 12000}};
    auto document = NativeDocument(ranges, 0, Path("tones.dsf"));
    DsdBlockReader reader;
    ASSERT_TRUE(reader.Open(*document, 5000, 15000, 2));
    ASSERT_EQ(reader.BytesPerFrame(), 8);
    std::vector<unsigned char> left, right;
    std::vector<unsigned char> a(1000), b(1000);
    int got = 0;
    do {
        got = reader.Read(a.data(), b.data(), 1000);
        left.insert(left.end(), a.begin(), a.begin() + got);
        right.insert(right.end(), b.begin(), b.begin() + got);
    } while (got == 1000);
    ASSERT_EQ(left.size(), 2u * 10000 * 8) << "two passes of the range";
    EXPECT_EQ(a[static_cast<std::size_t>(got)], kDsdIdle) << "the rest of the last block is idle";

    // Document frame -> the DSF byte it reads (the DSF keeps bit order reversed).
    auto expected = [&](int channel, std::int64_t byte) -> unsigned char {
        std::int64_t frame = 5000 + (byte / 8) % 10000, at = 0;
        for (const auto& [first, end] : ranges) {
            const std::int64_t length = first < 0 ? end : end - first;
            if (frame < at + length) {
                if (first < 0)
                    return kDsdIdle;
                const auto raw = static_cast<unsigned char>(
                    bytes[channel][static_cast<std::size_t>((first + frame - at) * 8 + byte % 8)]);
                unsigned char reversed = 0;
                for (int bit = 0; bit < 8; ++bit)
                    reversed |= static_cast<unsigned char>(((raw >> bit) & 1) << (7 - bit));
                return reversed;
            }
            at += length;
        }
        return 0;
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        ASSERT_EQ(left[i], expected(0, static_cast<std::int64_t>(i))) << "left byte " << i;
        ASSERT_EQ(right[i], expected(1, static_cast<std::int64_t>(i))) << "right byte " << i;
    }
}

TEST_F(DsdRenderTest, ADsdFileGoneMidwayReadsIdleAndIsReported)
{
    auto document = NativeDocument({{30000, 40000}, {2000, 12000}}, 0, Path("tones.dsf"));
    DsdBlockReader reader;
    ASSERT_TRUE(reader.Open(*document, 5000, 15000, 1));
    EXPECT_FALSE(reader.Failed());
    std::filesystem::remove(Path("tones.dsf"));
    std::vector<unsigned char> left(4000), right(4000);
    EXPECT_EQ(reader.Read(left.data(), right.data(), 4000), 4000);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(std::count(left.begin(), left.end(), kDsdIdle), 4000);
}

} // namespace

namespace {

// A silence segment and a recorded idle DSF file (the byte its writer pads
// with) give the same one-bit stream, and so does the tail after the range.
TEST_F(DsdRenderTest, SilenceSegmentsAndAnIdleFileReadAlike)
{
    const std::vector<char> idle(static_cast<std::size_t>(kFrames) * 8, 0x69);
    CDSDRenderer writer(1);
    ASSERT_NE(writer.CreateEmptyDSFFile(Path("idle.dsf").c_str(), kDsdRate, 2), 0);
    ASSERT_EQ(writer.WriteData(idle.data(), idle.data(), static_cast<int>(idle.size())), 1);
    ASSERT_GT(writer.CloseWite(), 0);
    auto document = NativeDocument({{-1, 1000}, {0, 1000}}, 0, Path("idle.dsf"));
    DsdBlockReader reader;
    ASSERT_TRUE(reader.Open(*document, 0, 2000, 1));
    std::vector<unsigned char> left(2000 * 8 + 100), right(left.size());
    EXPECT_EQ(reader.Read(left.data(), right.data(), static_cast<int>(left.size())), 2000 * 8);
    EXPECT_EQ(left, std::vector<unsigned char>(left.size(), kDsdIdle));
    EXPECT_EQ(right, std::vector<unsigned char>(right.size(), kDsdIdle));
}

} // namespace
