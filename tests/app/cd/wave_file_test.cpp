// Work wave files written and read in blocks of any size, across the large
// pieces the reader and writer move underneath.
#include "cdmodel/CdWaveFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(CdWaveFileTest, SamplesComeBackWhateverTheBlockSizes)
{
    TempDir dir;
    const struct {
        int channels, bits;
        std::int64_t frames;
    } cases[] = {{2, 16, 300007}, {1, 8, 1100003}, {2, 24, 200003}, {1, 32, 270001}};
    for (const auto& c : cases) {
        const std::string path = dir.file("round.wav");
        const std::int32_t top = SampleTop(c.bits), bottom = SampleBottom(c.bits);
        std::vector<std::int32_t> samples(static_cast<std::size_t>(c.frames * c.channels));
        // Spread over the whole range, with both ends now and then.
        const std::uint64_t span = std::uint64_t{1} << c.bits;
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = i % 1001 == 0   ? top
                         : i % 1003 == 0 ? bottom
                                         : static_cast<std::int32_t>(bottom + static_cast<std::int64_t>(
                                                                                  i * 2654435761u % span));
        CdWaveWriter writer;
        ASSERT_TRUE(writer.Create(path, 44100, c.channels, c.bits));
        for (std::int64_t at = 0, n = 1; at < c.frames; at += n, n = n * 3 % 5000 + 1) {
            n = std::min(n, c.frames - at);
            ASSERT_TRUE(writer.Write(samples.data() + at * c.channels, n));
        }
        ASSERT_TRUE(writer.Finish());

        CdWaveReader reader;
        ASSERT_TRUE(reader.Open(path));
        ASSERT_EQ(reader.Frames(), c.frames);
        EXPECT_EQ(reader.Channels(), c.channels);
        EXPECT_EQ(reader.Bits(), c.bits);
        std::vector<std::int32_t> back(samples.size() + 16);
        std::int64_t at = 0;
        for (std::int64_t n = 7, got; (got = reader.Read(back.data() + at * c.channels, n)) > 0; n = n * 7 % 9000 + 1)
            at += got;
        ASSERT_EQ(at, c.frames) << c.bits << " bits";
        back.resize(samples.size());
        EXPECT_TRUE(back == samples) << c.channels << " channels, " << c.bits << " bits";
        EXPECT_EQ(reader.Read(back.data(), 1), 0); // the end stays the end
    }
}

} // namespace
