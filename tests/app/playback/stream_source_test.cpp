// File sources that only decode forwards: A-law and mu-law waves through the
// ACM and AAC through the media decoder's stream, with their ranges and loops,
// checked against sox's and the decoder's own whole-file decodes.
#include "PlaybackFixture.h"

#include "MediaDecode/MediaDecode.h"

#include <filesystem>
#include <fstream>

namespace {

class StreamSourceTest : public PlaybackTest {
protected:
    int Render(const std::string& source, const std::string& target, std::int64_t start, std::int64_t end,
               int loopCount = 1, int movie = 0)
    {
        const WAVEFORMATEX format = Pcm(1, 8000, 16);
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.sourceFile = source.c_str();
        request.targetFile = target.c_str();
        request.format = formatOverride ? formatOverride : &format;
        request.deviceIndex = kNoDevice;
        request.rangeStart = start;
        request.rangeEnd = end;
        request.loopCount = loopCount;
        request.isMovie = movie;
        request.waitUntilDone = 1;
        return controller.StartOutputOperation(&request);
    }

    std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& all, std::size_t from, std::size_t to)
    {
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
    }

    const WAVEFORMATEX* formatOverride = nullptr;
};

} // namespace

TEST_F(StreamSourceTest, CompandedWavesPlayTheirRangeAsSoxDecodesThem)
{
    for (const char* encoding : {"a-law", "u-law"}) {
        const std::string source = Path(std::string(encoding) + ".wav");
        RunCommand("sox -n -r 8000 -c 1 -e " + std::string(encoding) + " '" + source + "' synth 1.5 sine 440 vol 0.7");
        ASSERT_TRUE(std::filesystem::exists(source)) << encoding;
        const std::vector<std::int16_t> reference = SoxSamples16(source);
        ASSERT_EQ(reference.size(), 12000u);

        ASSERT_EQ(Render(source, Path("range.wav"), 1000, 5000), kOperationStarted) << encoding;
        EXPECT_EQ(SoxSamples16(Path("range.wav")), Slice(reference, 1000, 5000)) << encoding;

        // A range end past the decoded end reads to the end.
        ASSERT_EQ(Render(source, Path("tail.wav"), 9000, kOpenEnd), kOperationStarted) << encoding;
        EXPECT_EQ(SoxSamples16(Path("tail.wav")), Slice(reference, 9000, 12000)) << encoding;
    }
}

TEST_F(StreamSourceTest, ALoopDecodesItsRangeAgainFromTheStart)
{
    const std::string source = Path("mu.wav");
    RunCommand("sox -n -r 8000 -c 1 -e u-law '" + source + "' synth 1 sine 300");
    const std::vector<std::int16_t> reference = SoxSamples16(source);
    ASSERT_EQ(reference.size(), 8000u);
    ASSERT_EQ(Render(source, Path("twice.wav"), 2000, 3500, 2), kOperationStarted);
    std::vector<std::int16_t> expected = Slice(reference, 2000, 3500);
    expected.insert(expected.end(), expected.begin(), expected.end());
    EXPECT_EQ(SoxSamples16(Path("twice.wav")), expected);
}

TEST_F(StreamSourceTest, AacPlaysAsTheDecoderDecodesTheWholeFile)
{
    const std::string source = Path("tone.aac");
    RunCommand("ffmpeg -nostdin -y -f lavfi -i 'sine=frequency=1000:sample_rate=44100:duration=1.5' -ac 2 "
               "-c:a aac -b:a 128k -f adts '" + source + "'");
    ASSERT_TRUE(std::filesystem::exists(source));
    ASSERT_EQ(dec_3gpp(source.c_str(), Path("whole.wav").c_str(), 0, 0, nullptr, nullptr), 0);
    const std::vector<std::int16_t> whole = SoxSamples16(Path("whole.wav"));
    ASSERT_GT(whole.size(), 2u * 60000);

    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    formatOverride = &stereo;
    ASSERT_EQ(Render(source, Path("aac.wav"), 5000, 50000), kOperationStarted);
    EXPECT_EQ(SoxSamples16(Path("aac.wav")), Slice(whole, 2 * 5000, 2 * 50000));

    // The same file named a movie comes through the same stream.
    ASSERT_EQ(Render(source, Path("movie.wav"), 0, 1000, 1, 1), kOperationStarted);
    EXPECT_EQ(SoxSamples16(Path("movie.wav")), Slice(whole, 0, 2 * 1000));
}

TEST_F(StreamSourceTest, AMovieWithoutAudioTheDecoderTakesFailsToOpen)
{
    std::ofstream(Path("notes.avi")) << "not a movie at all, only a few words of text\n";
    EXPECT_EQ(Render(Path("notes.avi"), Path("m.wav"), 0, kOpenEnd, 1, 1), kOperationFileFailed);
    EXPECT_EQ(Render(Path("missing.wav"), Path("n.wav"), 0, kOpenEnd), kOperationFileFailed);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("m.wav")));
}
