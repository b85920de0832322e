#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

struct Streamed {
    std::vector<std::vector<unsigned char>> chunks;
    std::vector<unsigned char> all;
};

Streamed ReadStream(void* handle)
{
    Streamed s;
    std::vector<unsigned char> buffer(8192 + 32);
    for (;;) {
        const int n = decode_3gpp(handle, buffer.data());
        if (n <= 0)
            break;
        s.chunks.emplace_back(buffer.begin(), buffer.begin() + n);
        s.all.insert(s.all.end(), buffer.begin(), buffer.begin() + n);
    }
    return s;
}

}  // namespace

TEST(StreamDecode, AdtsGivesTheHeaderAloneThenWholeFramesMatchingTheFileDecode)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 2.0, "-c:a aac -b:a 128k -f adts"));
    WAVEFORMATEX format{};
    int chunk = 0;
    void* handle = init_3gpp(source.c_str(), &format, &chunk);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(chunk, 8192);
    EXPECT_EQ(format.wFormatTag, 1);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_EQ(format.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(format.nBlockAlign, 4);
    EXPECT_EQ(format.cbSize, 18);
    const Streamed s = ReadStream(handle);
    EXPECT_EQ(decode_3gpp(handle, nullptr), 0);
    EXPECT_EQ(exit_3gp(handle), 0);

    ASSERT_GE(s.chunks.size(), 2u);
    ASSERT_EQ(s.chunks[0].size(), 44u);
    EXPECT_EQ(Le32At(s.chunks[0], 4), 36u);
    EXPECT_EQ(Le32At(s.chunks[0], 40), 0u);
    for (std::size_t i = 1; i < s.chunks.size(); ++i)
        EXPECT_EQ(s.chunks[i].size(), 4096u) << i;
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("file.wav").c_str(), 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(WavSamples(s.all, 44), WavSamples(ReadAllBytes(dir.file("file.wav")), 44));
}

TEST(StreamDecode, FiveOneFramesArriveAsTwoChunks)
{
    TempDir dir;
    const std::string source = dir.file("six.aac");
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -f lavfi -i 'sine=f=440:d=1' -af 'pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0' "
                         "-c:a aac -b:a 384k -f adts " + Quoted(source)));
    WAVEFORMATEX format{};
    int chunk = 0;
    void* handle = init_3gpp(source.c_str(), &format, &chunk);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(format.nChannels, 6);
    const Streamed s = ReadStream(handle);
    exit_3gp(handle);
    ASSERT_GE(s.chunks.size(), 3u);
    EXPECT_EQ(s.chunks[0].size(), 68u);
    for (std::size_t i = 1; i + 1 < s.chunks.size(); i += 2) {
        EXPECT_EQ(s.chunks[i].size(), 8192u);
        EXPECT_EQ(s.chunks[i + 1].size(), 4096u);
    }
}

TEST(StreamDecode, Mp4GoesThroughTheConverterAndTouchesNothingInTheCurrentFolder)
{
    TempDir dir;
    const std::string source = dir.file("s.m4a");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 2.0, "-c:a aac -b:a 128k"));
    const auto previous = std::filesystem::current_path();
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{previous};
    std::filesystem::current_path(dir.path());
    WriteAllBytes("nul.wav", {'m', 'i', 'n', 'e'});

    WAVEFORMATEX format{};
    int chunk = 0;
    void* handle = init_3gpp(source.c_str(), &format, &chunk);
    ASSERT_NE(handle, nullptr);
    const Streamed s = ReadStream(handle);
    EXPECT_EQ(decode_3gpp(handle, nullptr), 0);
    exit_3gp(handle);
    EXPECT_EQ(ReadAllBytes("nul.wav"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2u);  // the source and our own nul.wav

    ASSERT_GE(s.all.size(), 44u);
    EXPECT_EQ(std::string(s.all.begin(), s.all.begin() + 4), "RIFF");
    EXPECT_EQ(Le16At(s.all, 22), 2);
    const auto reference = FfmpegDecode(source, dir.file("ref.raw"));
    EXPECT_EQ(WavSamples(s.all, 44), reference);
    // The converter hands over whole chunks: only the last one is short.
    ASSERT_FALSE(s.chunks.empty());
    for (std::size_t i = 0; i + 1 < s.chunks.size(); ++i)
        EXPECT_EQ(s.chunks[i].size(), 8192u) << i;
    EXPECT_LE(s.chunks.back().size(), 8192u);
}

TEST(StreamDecode, StoppingEarlyAndFailingToStart)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 10.0, "-c:a aac -f adts"));
    WAVEFORMATEX format{};
    int chunk = 0;
    // The worker waits on its second chunk; the stop releases it.
    void* handle = init_3gpp(source.c_str(), &format, &chunk);
    ASSERT_NE(handle, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(exit_3gp(handle), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    for (const std::string& bad : {dir.file("missing.aac"), dir.file("text.txt")}) {
        if (bad.find("text") != std::string::npos)
            WriteAllBytes(bad, {'h', 'e', 'l', 'l', 'o'});
        WAVEFORMATEX f{};
        f.nChannels = 9;
        int size = 0;
        EXPECT_EQ(init_3gpp(bad.c_str(), &f, &size), nullptr) << bad;
        EXPECT_EQ(f.wFormatTag, 1);
        EXPECT_EQ(f.nChannels, 2);
        EXPECT_EQ(f.nSamplesPerSec, 44100u);
        EXPECT_EQ(f.nAvgBytesPerSec, 176400u);
        EXPECT_EQ(f.nBlockAlign, 4);
        EXPECT_EQ(f.wBitsPerSample, 16);
        EXPECT_EQ(f.cbSize, 18);
        EXPECT_EQ(size, 8192);
    }
}

TEST(StreamDecode, SeveralStreamsSideBySide)
{
    TempDir dir;
    const std::string adts = dir.file("a.aac");
    const std::string mp4 = dir.file("b.m4a");
    ASSERT_TRUE(MakeSineFile(adts, 500, 44100, 2, 1.0, "-c:a aac -f adts"));
    ASSERT_TRUE(MakeSineFile(mp4, 700, 48000, 2, 1.0, "-c:a aac"));
    WAVEFORMATEX fa{}, fb{};
    int ca = 0, cb = 0;
    void* a = init_3gpp(adts.c_str(), &fa, &ca);
    void* b = init_3gpp(mp4.c_str(), &fb, &cb);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<unsigned char> da, db;
    std::vector<unsigned char> buffer(8192);
    for (bool more = true; more;) {
        const int na = decode_3gpp(a, buffer.data());
        da.insert(da.end(), buffer.begin(), buffer.begin() + std::max(na, 0));
        const int nb = decode_3gpp(b, buffer.data());
        db.insert(db.end(), buffer.begin(), buffer.begin() + std::max(nb, 0));
        more = na > 0 || nb > 0;
    }
    exit_3gp(a);
    exit_3gp(b);
    EXPECT_EQ(Le32At(da, 24), 44100u);
    EXPECT_EQ(Le32At(db, 24), 48000u);
    EXPECT_EQ(WavSamples(db, 44), FfmpegDecode(mp4, dir.file("ref.raw")));
}

TEST(StreamDecode, TheAnnouncedFormatIsTheStreams)
{
    // ffmpeg's 3GP sample entry says two channels for this mono file.
    TempDir dir;
    const std::string source = dir.file("mono.3gp");
    ASSERT_TRUE(MakeSineFile(source, 1000, 16000, 1, 1.0, "-c:a aac -ar 16000"));
    WAVEFORMATEX format{};
    int chunk = 0;
    void* handle = init_3gpp(source.c_str(), &format, &chunk);
    ASSERT_NE(handle, nullptr);
    const Streamed s = ReadStream(handle);
    exit_3gp(handle);
    ASSERT_GE(s.all.size(), 44u);
    EXPECT_EQ(format.nChannels, Le16At(s.all, 22));
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.nSamplesPerSec, 16000u);
    EXPECT_EQ(format.nAvgBytesPerSec, 32000u);
}
