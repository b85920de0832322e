#include "Bytes.h"
#include "DecimationPlan.h"
#include "DsdSignals.h"
#include "PcmToDsdFixtures.h"
#include "SineFit.h"
#include "TempDir.h"

#include "win32/files.h"
#include "win32/mmreg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sched.h>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

using vxdsd::InterpolationPath;

TEST(InterpolationPlan, Configurations)
{
    struct Case {
        int pcm, dsd, l, m, b;
        InterpolationPath path;
    };
    const Case cases[] = {
        {44100, 2822400, 512, 8, 320, InterpolationPath::Polyphase},
        {88200, 2822400, 256, 8, 320, InterpolationPath::Polyphase},
        {705600, 5644800, 128, 16, 620, InterpolationPath::Polyphase},
        {48000, 2822400, 294, 5, 80, InterpolationPath::Polyphase},
        {96000, 5644800, 294, 5, 320, InterpolationPath::Polyphase},
        {44100, 3072000, 10240, 147, 1176, InterpolationPath::Polyphase},
        {176400, 12288000, 10240, 147, 1176, InterpolationPath::Polyphase},
        {32000, 2822400, 704, 8, 320, InterpolationPath::Multistage},
        {2822400, 2822400, 1, 1, 320, InterpolationPath::Unity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pcm) + " to " + std::to_string(c.dsd));
        const auto p = vxdsd::MakeInterpolationPlan(c.dsd, c.pcm);
        EXPECT_EQ(p.l, c.l);
        EXPECT_EQ(p.m, c.m);
        EXPECT_EQ(p.blockFrames, c.b);
        EXPECT_EQ(p.path, c.path);
    }
    const auto p = vxdsd::MakeInterpolationPlan(2822400, 44100);
    EXPECT_EQ(p.tapCount, 8192);
    EXPECT_EQ(p.History(), 16);
    EXPECT_EQ(p.entries.size(), 20480u);
    EXPECT_EQ(p.SkipBytes(), 64);
    EXPECT_EQ(p.ZeroTailFrames(), 8);
    // The response falls inside the audio band as designed.
    const double dc = InterpolationResponse(p, 0);
    EXPECT_NEAR(20 * std::log10(InterpolationResponse(p, 5000) / dc), -0.9, 0.2);
    EXPECT_NEAR(20 * std::log10(InterpolationResponse(p, 10000) / dc), -3.4, 0.3);
    EXPECT_NEAR(20 * std::log10(InterpolationResponse(p, 20000) / dc), -14, 1.0);
}

// The mean of the one-bit stream follows the input: full-scale PCM is half
// modulation on every path. The fit runs on the +-1 samples themselves, whose
// shaped noise lies far above 1 kHz.
TEST(PcmToDsd, FullScaleBecomesHalfModulation)
{
    const std::pair<int, int> pairs[] = {{44100, 2822400},  {48000, 2822400}, {88200, 2822400}, {96000, 2822400},
                                         {176400, 2822400}, {88200, 5644800}, {44100, 11289600}, {48000, 3072000},
                                         {44100, 3072000},  {32000, 2822400}};
    for (const auto& [pcm, dsd] : pairs) {
        SCOPED_TRACE(std::to_string(pcm) + " to " + std::to_string(dsd));
        const auto sine = MakeSine(static_cast<std::size_t>(pcm) / 5, 1000.0 / pcm, 0.5);
        const auto bytes = EncodeStereo({sine, sine}, pcm, dsd);
        std::vector<double> bits(bytes.size() / 2 * 8);
        for (std::size_t i = 0; i < bits.size(); ++i)
            bits[i] = bytes[i / 8 * 2] >> (7 - i % 8) & 1 ? 1.0 : -1.0;
        const auto fit = FitSines(bits, {1000.0 / dsd}, bits.size() / 10, bits.size() - bits.size() / 10);
        EXPECT_NEAR(20 * std::log10(fit.amplitudes[0] / 0.25), 0.0, 0.1);
    }
}

struct RoundTrip {
    double level = 0; // dB against the input
    double thdN = 0;  // dB
};

RoundTrip SineRoundTrip(int pcmRate, int dsdRate, double amplitude)
{
    const std::size_t frames = static_cast<std::size_t>(pcmRate) / 2;
    const auto left = MakeSine(frames, 1000.0 / pcmRate, amplitude);
    const auto right = MakeSine(frames, 1000.0 / pcmRate, amplitude / 2);
    const auto dsd = EncodeStereo({left, right}, pcmRate, dsdRate);
    const auto y = DecodeStereo(dsd, dsdRate, pcmRate);
    const std::size_t n = y[0].size();
    const auto fit = FitSines(y[0], {1000.0 / pcmRate}, n / 10, n - n / 10);
    const auto fitRight = FitSines(y[1], {1000.0 / pcmRate}, n / 10, n - n / 10);
    EXPECT_NEAR(fitRight.amplitudes[0] / fit.amplitudes[0], 0.5, 0.005);
    return {20 * std::log10(fit.amplitudes[0] / amplitude),
            20 * std::log10(fit.residualRms * std::sqrt(2.0) / fit.amplitudes[0])};
}

TEST(PcmToDsd, SineRoundTripKeepsLevelAndFrequency)
{
    // THD+N bounds 6 dB above what is measured; 32 kHz comes back through the plain direct decode.
    for (auto [pcm, dsd, thdN] : {std::tuple{44100, 2822400, -86.0}, {48000, 2822400, -83.0}, {88200, 5644800, -86.0},
                                  {32000, 2822400, -58.0}}) {
        SCOPED_TRACE(std::to_string(pcm) + " to " + std::to_string(dsd));
        const RoundTrip r = SineRoundTrip(pcm, dsd, 0.5);
        EXPECT_NEAR(r.level, 0.0, 0.1);
        EXPECT_LT(r.thdN, thdN);
        RecordProperty("thdn_" + std::to_string(pcm), std::to_string(r.thdN));
    }
}

TEST(PcmToDsd, OutputLengthIsExact)
{
    for (std::size_t frames : {0u, 1u, 7u, 100u, 4410u, 12345u}) {
        SCOPED_TRACE(frames);
        const std::vector<double> silence(frames, 0.0);
        EXPECT_EQ(EncodeStereo({silence, silence}, 44100, 2822400).size(), 2 * ((frames * 64 + 7) / 8));
        EncodeStereo({silence, silence}, 48000, 2822400);
        EncodeStereo({silence, silence}, 44100, 2822400, 24);
    }
    // The multistage path, whose output comes out of its own flush.
    for (std::size_t frames : {0u, 12345u}) {
        const std::vector<double> silence(frames, 0.0);
        EncodeStereo({silence, silence}, 32000, 2822400);
    }
}

// Several filter workers per channel finish blocks out of order; the rings
// put them back in order, so the stream is the one a single worker makes.
TEST(PcmToDsd, BlocksKeepTheirOrderWhateverTheWorkerCount)
{
    const auto a = MakeSine(44100, 1000.0 / 44100, 0.5);
    const auto b = MakeSine(44100, 3000.0 / 44100, 0.3);
    const auto all = EncodeStereo({a, b}, 44100, 2822400);
    cpu_set_t saved, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &saved)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const auto single = EncodeStereo({a, b}, 44100, 2822400);
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(all, single);
}

TEST(PcmToDsd, ConversionsSideBySideDoNotDisturbEachOther)
{
    const auto a = MakeSine(22050, 1000.0 / 44100, 0.5);
    const auto b = MakeSine(22050, 3000.0 / 44100, 0.3);
    const auto aloneA = EncodeStereo({a, a}, 44100, 2822400);
    const auto aloneB = EncodeStereo({b, b}, 44100, 2822400);
    std::vector<unsigned char> togetherA, togetherB;
    std::thread first([&] { togetherA = EncodeStereo({a, a}, 44100, 2822400); });
    std::thread second([&] { togetherB = EncodeStereo({b, b}, 44100, 2822400); });
    first.join();
    second.join();
    EXPECT_EQ(togetherA, aloneA);
    EXPECT_EQ(togetherB, aloneB);
}

struct PcmSource {
    TempDir dir;
    std::string path;
    HANDLE handle = nullptr;
    WAVEFORMATEX format{};
    std::int64_t bytes = 0;

    PcmSource(double seconds, int channels = 2, int rate = 44100)
    {
        path = dir.file("src.pcm");
        std::vector<std::vector<double>> ch;
        for (int c = 0; c < channels; ++c)
            ch.push_back(MakeSine(static_cast<std::size_t>(seconds * rate), (1000.0 + 500 * c) / rate, 0.5));
        const auto data = EncodeSamples(ch, 2, false);
        WriteAllBytes(path, data);
        bytes = static_cast<std::int64_t>(data.size());
        format.wFormatTag = 1;
        format.nChannels = static_cast<WORD>(channels);
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = static_cast<WORD>(2 * channels);
        format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
        Reopen();
    }
    ~PcmSource() { CloseHandle(handle); }
    void Reopen()
    {
        if (handle)
            CloseHandle(handle);
        handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    int Convert(int kind, const std::string& out, const DSD_TAG* tag = nullptr, DsdProgressFunc progress = nullptr,
                void* user = nullptr)
    {
        Reopen();
        return PCMtoDSD(kind, handle, out.c_str(), 2822400, progress, user, tag, &format, bytes, 0);
    }
};

std::uint64_t Le64(const std::vector<unsigned char>& b, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::uint64_t Be64(const std::vector<unsigned char>& b, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

TEST(PcmToDsdFile, DsfHeaderSizesAndTag)
{
    PcmSource src(1.0);
    const std::string out = src.dir.file("out.dsf");
    ASSERT_EQ(src.Convert(DSD_FILE_DSF, out), 0);
    auto f = ReadAllBytes(out);
    ASSERT_EQ(f.size(), 92u + 2 * 4096 * 87);
    EXPECT_EQ(Le64(f, 64), 2822400u);
    EXPECT_EQ(Le64(f, 84), 12u + 2 * 4096 * 87);
    EXPECT_EQ(Le64(f, 12), f.size());
    EXPECT_EQ(Le64(f, 20), 0u);
    DSD_INFO info;
    ASSERT_EQ(DSDInfo(out.c_str(), &info), 0);
    EXPECT_EQ(info.fileType, DSD_FILE_DSF);
    EXPECT_EQ(info.sampleCount, 2822400);

    DSD_TAG empty;
    ASSERT_EQ(src.Convert(DSD_FILE_DSF, out, &empty), 0);
    f = ReadAllBytes(out);
    ASSERT_EQ(f.size(), 92u + 2 * 4096 * 87 + 10);
    EXPECT_EQ(Le64(f, 20), 92u + 2 * 4096 * 87);
    EXPECT_EQ(Le64(f, 12), f.size());
    EXPECT_EQ(std::string(f.end() - 10, f.end() - 7), "ID3");

    DSD_TAG tag;
    std::strcpy(tag.title, "Tone");
    ASSERT_EQ(src.Convert(DSD_FILE_DSF, out, &tag), 0);
    DSD_TAG back;
    EXPECT_EQ(DSDTag(out.c_str(), &back), 0);
    EXPECT_STREQ(back.title, "Tone");
}

TEST(PcmToDsdFile, DsdiffAndWsdSizes)
{
    PcmSource src(0.5);
    const std::string dff = src.dir.file("out.dff"), wsd = src.dir.file("out.wsd");
    ASSERT_EQ(src.Convert(DSD_FILE_DSDIFF, dff), 0);
    ASSERT_EQ(src.Convert(DSD_FILE_WSD, wsd), 0);
    const auto d = ReadAllBytes(dff), w = ReadAllBytes(wsd);
    const std::uint64_t n = 2 * 1411200 / 8;
    ASSERT_EQ(d.size(), 150 + n);
    EXPECT_EQ(Be64(d, 4), d.size() - 12);
    EXPECT_EQ(Be64(d, 142), n);
    ASSERT_EQ(w.size(), 2048 + n);
    EXPECT_EQ(w[34], 0x01); // one second, rounded up
    // Both carry the same interleaved MSB-first body.
    EXPECT_TRUE(std::equal(d.begin() + 150, d.end(), w.begin() + 2048));
    DSD_INFO info;
    ASSERT_EQ(DSDInfo(wsd.c_str(), &info), 0);
    EXPECT_EQ(info.sampleCount, 1411200);
}

TEST(PcmToDsdFile, DsfBodyIsTheInterleavedBodyInBlocks)
{
    PcmSource src(0.2);
    const std::string dff = src.dir.file("out.dff"), dsf = src.dir.file("out.dsf");
    ASSERT_EQ(src.Convert(DSD_FILE_DSDIFF, dff), 0);
    ASSERT_EQ(src.Convert(DSD_FILE_DSF, dsf), 0);
    const auto d = ReadAllBytes(dff), f = ReadAllBytes(dsf);
    const std::vector<unsigned char> body(d.begin() + 150, d.end());
    std::vector<std::vector<unsigned char>> ch(2);
    for (std::size_t i = 0; i < body.size(); ++i)
        ch[i % 2].push_back(body[i]);
    const auto blocks = DsfBlocks(ch); // bit-reversed into zero-padded 4096-byte blocks
    ASSERT_EQ(f.size(), 92 + blocks.size());
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), f.begin() + 92));
}

TEST(PcmToDsdFile, FailuresLeaveNoFile)
{
    PcmSource src(0.5);
    const std::string out = src.dir.file("out.dsf");
    EXPECT_EQ(src.Convert(4, out), 0);
    EXPECT_TRUE(ReadAllBytes(out).empty());
    EXPECT_NE(src.Convert(DSD_FILE_DSF, src.dir.file("missing/out.dsf")), 0);

    struct Cancel {
        static int Now(int, void*) { return 0; }
    };
    // The source comes through a pipe fed slowly, so the conversion cannot
    // end before the first progress poll cancels it, however fast it runs.
    PcmSource longer(5.0); // 4.4 s through the pipe
    const std::string pipe = longer.dir.file("slow.pcm");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<unsigned char> pcm = ReadAllBytes(longer.path);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread feeder([&] {
        const int fd = open(pipe.c_str(), O_WRONLY);
        for (std::size_t at = 0; fd >= 0 && at < pcm.size(); at += 4096) {
            if (write(fd, pcm.data() + at, std::min<std::size_t>(4096, pcm.size() - at)) <= 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (fd >= 0)
            close(fd);
    });
    HANDLE slow = CreateFileA(pipe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const std::string cancelled = longer.dir.file("c.dff");
    EXPECT_EQ(PCMtoDSD(DSD_FILE_DSDIFF, slow, cancelled.c_str(), 2822400, &Cancel::Now, nullptr, nullptr,
                       &longer.format, longer.bytes, 0),
              -1);
    CloseHandle(slow);
    feeder.join();
    EXPECT_NE(access(cancelled.c_str(), F_OK), 0);

    // Writes that fail part way (a file size limit): an error, and the partial file removed.
    const std::string limited = src.dir.file("limited.dff");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = src.Convert(DSD_FILE_DSDIFF, limited);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_NE(result, 0);
    EXPECT_NE(access(limited.c_str(), F_OK), 0);
}

} // namespace
