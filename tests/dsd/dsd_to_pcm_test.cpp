#include "Bytes.h"
#include "DecimationPlan.h"
#include "DsdSignals.h"
#include "FilterResponse.h"
#include "PcmSamples.h"
#include "SineFit.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

#include "win32/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Decoded {
    std::vector<std::vector<double>> channels;
    std::size_t bytes = 0;
};

// Two channels of MSB-first bytes through the one-shot buffer conversion.
Decoded DecodeBuffer(const std::vector<unsigned char>& left, const std::vector<unsigned char>& right, int dsdRate,
                     int pcmRate, int bits)
{
    std::vector<unsigned char> dsd(left);
    dsd.insert(dsd.end(), right.begin(), right.end());
    const std::size_t frames = static_cast<std::size_t>(static_cast<unsigned __int128>(pcmRate) * 8 * left.size() /
                                                        static_cast<unsigned>(dsdRate));
    const std::size_t expected = frames * 2 * static_cast<std::size_t>(bits / 8);
    std::vector<unsigned char> pcm(expected + 64, 0xAB);
    RTBufDSDtoPCM(reinterpret_cast<const char*>(dsd.data()), static_cast<int>(left.size()), dsdRate,
                  reinterpret_cast<char*>(pcm.data()), pcmRate, bits);
    EXPECT_TRUE(std::all_of(pcm.begin() + static_cast<std::ptrdiff_t>(expected), pcm.end(),
                            [](unsigned char b) { return b == 0xAB; }))
        << "wrote past " << expected << " bytes";
    pcm.resize(expected);
    return {DecodeSamples(pcm, 2, bits / 8, false), expected};
}

double Db(double ratio)
{
    return 20 * std::log10(ratio);
}

// A DSD sine of amplitude a (the mean of the +-1 bits) comes out at 2a: half
// modulation is PCM full scale. The 1 and 2 kHz tones sit where every
// decimation filter is flat.
TEST(DsdToPcm, HalfModulationComesOutAtFullScale)
{
    const std::pair<int, int> pairs[] = {
        {2822400, 44100},  {2822400, 88200},  {2822400, 176400}, {2822400, 48000},  {2822400, 96000},
        {2822400, 192000}, {5644800, 44100},  {5644800, 88200},  {5644800, 48000},  {5644800, 96000},
        {11289600, 44100}, {11289600, 176400}, {11289600, 48000}, {11289600, 192000}, {3072000, 48000},
        {3072000, 44100},  {6144000, 96000},  {12288000, 88200}, {2822400, 32000}, {3072000, 32000},
    };
    for (const auto& [dsd, pcm] : pairs) {
        SCOPED_TRACE(std::to_string(dsd) + " to " + std::to_string(pcm));
        const std::size_t samples = static_cast<std::size_t>(dsd) / 5;
        const auto left = ModulateSecondOrder(Sine(samples, 1000, dsd, 0.25));
        const auto right = ModulateSecondOrder(Sine(samples, 2000, dsd, 0.125));
        const Decoded out = DecodeBuffer(left, right, dsd, pcm, 24);
        const std::size_t n = out.channels[0].size();
        ASSERT_GT(n, 1000u);
        const std::size_t from = n / 10, to = n - n / 10;
        const auto l = FitSines(out.channels[0], {1000.0 / pcm}, from, to);
        const auto r = FitSines(out.channels[1], {2000.0 / pcm}, from, to);
        EXPECT_NEAR(Db(l.amplitudes[0] / 0.5), 0, 0.1);
        EXPECT_NEAR(Db(r.amplitudes[0] / 0.25), 0, 0.1);
        // A wrong frequency would leave the whole sine over. What is left is
        // mostly the test modulator's own noise, which a second-order loop
        // leaves high in the wider bands and the shorter filters let through.
        EXPECT_LT(Db(l.residualRms * std::sqrt(2.0) / l.amplitudes[0]), -40);
        EXPECT_LT(Db(r.residualRms * std::sqrt(2.0) / r.amplitudes[0]), -40);
    }
}

TEST(DsdToPcm, OutputLengthIsExactForAnyInput)
{
    for (std::size_t bytes : {1u, 8u, 100u, 4096u, 12345u, 70001u}) {
        SCOPED_TRACE(bytes);
        const std::vector<unsigned char> idle(bytes, 0x69);
        for (int bits : {16, 24, 32})
            DecodeBuffer(idle, idle, 2822400, 44100, bits);
        DecodeBuffer(idle, idle, 2822400, 48000, 16);
        DecodeBuffer(idle, idle, 2822400, 32000, 16);
    }
}

TEST(DsdToPcm, FilterDelayIsDropped)
{
    // Idle, then all ones from DSD sample 400000 (PCM frame 6250 at 44.1 kHz).
    std::vector<unsigned char> step(100000, 0x69);
    std::fill(step.begin() + 50000, step.end(), 0xFF);
    for (const int rate : {44100, 48000, 176400, 192000, 352800, 705600}) {
        SCOPED_TRACE(rate);
        const Decoded out = DecodeBuffer(step, step, 2822400, rate, 24);
        const auto& y = out.channels[0];
        const double high = y[y.size() - 100];
        std::size_t crossing = 0;
        while (crossing < y.size() && y[crossing] < high / 2)
            ++crossing;
        EXPECT_NEAR(static_cast<double>(crossing), 400000.0 * rate / 2822400, 1.0);
    }
}

struct Fixture {
    TempDir dir;

    std::vector<unsigned char> Convert(const Bytes& file, int rate, int bits, int* result = nullptr,
                                       DsdProgressFunc progress = nullptr, void* user = nullptr)
    {
        const std::string in = dir.file("in.dsd"), out = dir.file("out.pcm");
        WriteAllBytes(in, file.b);
        HANDLE h = CreateFileA(out.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        const int r = DSDtoPCM(in.c_str(), h, progress, user, rate, bits, 0);
        CloseHandle(h);
        if (result)
            *result = r;
        else
            EXPECT_EQ(r, 0);
        return ReadAllBytes(out);
    }
};

std::vector<std::vector<unsigned char>> TwoSines(std::size_t samples)
{
    return {ModulateSecondOrder(Sine(samples, 1000, 2822400, 0.5)),
            ModulateSecondOrder(Sine(samples, 3000, 2822400, 0.3))};
}

TEST(DsdToPcm, TheThreeContainersDecodeAlike)
{
    Fixture f;
    const std::size_t samples = 8 * 50000;
    const auto ch = TwoSines(samples);
    const auto interleaved = Interleave(ch);
    const auto blocks = DsfBlocks(ch);
    const auto dsf = f.Convert(DsfFixture(2, 2822400, samples, 4096, 0, blocks.size()).append(blocks), 44100, 16);
    const auto dff = f.Convert(DsdiffFixture(2, 2822400, interleaved.size()).append(interleaved), 44100, 16);
    const auto wsd = f.Convert(WsdFixture(2, 2822400, interleaved.size()).append(interleaved), 44100, 16);
    EXPECT_EQ(dsf.size(), 6250u * 4);
    ASSERT_EQ(dsf.size(), dff.size());
    ASSERT_EQ(dsf.size(), wsd.size());
    EXPECT_EQ(std::mismatch(dsf.begin(), dsf.end(), dff.begin()).first - dsf.begin(), std::ptrdiff_t(dsf.size()));
    EXPECT_EQ(std::mismatch(dsf.begin(), dsf.end(), wsd.begin()).first - dsf.begin(), std::ptrdiff_t(dsf.size()));
    const auto y = DecodeSamples(dsf, 2, 2, false);
    EXPECT_GT(FitSines(y[1], {3000.0 / 44100}, 500, 6000).amplitudes[0], 0.25);
}

TEST(DsdToPcm, DsfSampleCountIsHonouredAndExtraChannelsAreLeftOut)
{
    Fixture f;
    const auto ch = TwoSines(8 * 20000);
    const auto blocks = DsfBlocks(ch);
    EXPECT_EQ(f.Convert(DsfFixture(2, 2822400, 100003, 4096, 0, blocks.size()).append(blocks), 44100, 24).size(),
              1562u * 6);
    const auto stereo = Interleave(ch);
    const auto four = Interleave({ch[0], ch[1], ch[1], ch[0]});
    EXPECT_EQ(f.Convert(DsdiffFixture(4, 2822400, four.size()).append(four), 44100, 16),
              f.Convert(DsdiffFixture(2, 2822400, stereo.size()).append(stereo), 44100, 16));
}

// Half modulation is full scale, so a file modulated further clips: the
// conversion says how many samples it clipped, on every path (the two-stage
// one at 44.1 kHz, the single filters above it).
TEST(DsdToPcm, ModulationAboveHalfIsClippedAndCounted)
{
    Fixture f;
    const std::size_t samples = 2822400 / 4;
    for (double amplitude : {0.45, 0.7}) {
        const auto sine = ModulateSecondOrder(Sine(samples, 1000, 2822400, amplitude));
        const auto stereo = Interleave({sine, sine});
        const std::string in = f.dir.file("loud.dff"), out = f.dir.file("loud.pcm");
        WriteAllBytes(in, DsdiffFixture(2, 2822400, stereo.size()).append(stereo).b);
        for (int rate : {44100, 176400, 352800}) {
            SCOPED_TRACE(std::to_string(amplitude) + " at " + std::to_string(rate));
            HANDLE h = CreateFileA(out.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            std::int64_t clipped = -1;
            EXPECT_EQ(DSDtoPCMCountingClips(in.c_str(), h, nullptr, nullptr, rate, 16, &clipped), 0);
            CloseHandle(h);
            const auto y = DecodeSamples(ReadAllBytes(out), 2, 2, false);
            const double total = 2.0 * static_cast<double>(y[0].size());
            if (amplitude < 0.5) {
                EXPECT_EQ(clipped, 0);
                continue;
            }
            // A sine of 1.4 x full scale lies beyond it 49 % of the time.
            EXPECT_NEAR(static_cast<double>(clipped) / total, 0.49, 0.03);
            EXPECT_NEAR(*std::max_element(y[0].begin(), y[0].end()), 32767.0 / 32768, 1e-9);
        }
    }
}

TEST(DsdToPcm, FailuresAndFilesWithoutSound)
{
    Fixture f;
    int result = -5;
    Bytes wave;
    wave.id("RIFF").le(4, 4).id("WAVE");
    EXPECT_TRUE(f.Convert(wave, 44100, 16, &result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(f.Convert(DsdiffFixture(2, 2822400, 16).fill(16, 0x69), 44100, 12, &result).empty());
    EXPECT_EQ(result, 87); // ERROR_INVALID_PARAMETER
    EXPECT_NE(DSDtoPCM(f.dir.file("missing.dsf").c_str(), nullptr, nullptr, nullptr, 44100, 16, 0), 0);

    // DST-compressed sound data is not one-bit samples: nothing is written.
    const auto stereo = Interleave(TwoSines(8 * 20000));
    result = -5;
    EXPECT_TRUE(f.Convert(DsdiffFixture(2, 2822400, stereo.size(), 0, "DST ").append(stereo), 44100, 16, &result)
                    .empty());
    EXPECT_EQ(result, 0);

    // A handle that cannot be written: the failure is the result.
    const std::string in = f.dir.file("w.dff"), out = f.dir.file("ro.pcm");
    WriteAllBytes(in, DsdiffFixture(2, 2822400, stereo.size()).append(stereo).b);
    WriteAllBytes(out, {});
    HANDLE h = CreateFileA(out.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(DSDtoPCM(in.c_str(), h, nullptr, nullptr, 44100, 16, 0), 0);
    CloseHandle(h);
}

struct Progress {
    std::vector<int> seen;
    int answer = 1;
    static int Report(int percent, void* user)
    {
        auto* p = static_cast<Progress*>(user);
        p->seen.push_back(percent);
        return p->answer;
    }
};

// The PCM goes into a pipe that drains slowly, so that a conversion outlasts
// several of the 500 ms progress polls however fast it filters.
class SlowPipe {
public:
    explicit SlowPipe(const std::string& path)
    {
        if (mkfifo(path.c_str(), 0600) != 0)
            return;
        // The reading end first, so that opening the writing end does not wait.
        m_read = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (m_read < 0)
            return;
        m_write = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        fcntl(m_read, F_SETFL, 0);
        m_reader = std::thread([this] {
            char buffer[8192];
            while (read(m_read, buffer, sizeof buffer) > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
    }
    ~SlowPipe()
    {
        CloseWrite();
        if (m_reader.joinable())
            m_reader.join();
        if (m_read >= 0)
            close(m_read);
    }
    HANDLE Write() const { return m_write; }
    void CloseWrite()
    {
        if (m_write != INVALID_HANDLE_VALUE)
            CloseHandle(m_write);
        m_write = INVALID_HANDLE_VALUE;
    }

private:
    int m_read = -1;
    HANDLE m_write = INVALID_HANDLE_VALUE;
    std::thread m_reader;
};

TEST(DsdToPcm, ProgressRisesAndCancels)
{
    TempDir dir;
    // 9.3 s of audio: 1.6 MB of PCM through a pipe drained at 400 kB/s; the
    // progress follows the reading, which runs about a second ahead.
    const std::vector<unsigned char> body(2 * 4096 * 800, 0x96);
    const std::string in = dir.file("in.dsf");
    WriteAllBytes(in, DsfFixture(2, 2822400, 8ull * 4096 * 800, 4096, 0, body.size()).append(body).b);
    Progress rising;
    {
        SlowPipe pipe(dir.file("rising"));
        ASSERT_NE(pipe.Write(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(DSDtoPCM(in.c_str(), pipe.Write(), &Progress::Report, &rising, 44100, 16, 0), 0);
    }
    ASSERT_GE(rising.seen.size(), 2u);
    for (std::size_t i = 1; i < rising.seen.size(); ++i)
        EXPECT_GT(rising.seen[i], rising.seen[i - 1]);
    EXPECT_LE(rising.seen.back(), 100);

    Progress cancel;
    cancel.answer = 0;
    SlowPipe pipe(dir.file("cancel"));
    ASSERT_NE(pipe.Write(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(DSDtoPCM(in.c_str(), pipe.Write(), &Progress::Report, &cancel, 44100, 16, 0), -1);
    // The first report cancels: there is no second.
    EXPECT_EQ(cancel.seen.size(), 1u);
}

TEST(DsdToPcm, DsdToPcmBufDoesNothing)
{
    EXPECT_EQ(DSDtoPCMBuf(nullptr, nullptr, nullptr, 0, 0), 1);
}

} // namespace
