// A generated Standard MIDI File rendered by our import, player and
// synthesizer and by the synthesizer engine's own command-line program with
// the same sound font: the same notes start at the same times and sound at
// the same levels.
#include "RenderFixture.h"
#include "SmfBuilder.h"

#include "midi/SmfImport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::vector<int16_t> ReadWav16(const std::string& path, int* channels, int* rate)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> pcm;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            *channels = bytes[at + 10];
            std::memcpy(rate, &bytes[at + 12], 4);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            pcm.resize(n);
            std::memcpy(pcm.data(), &bytes[at + 8], n * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

struct PeerNote {
    int channel, program, note, velocity;
    uint32_t tick; // at 480 per quarter, 100 BPM
};
} // namespace

TEST_F(RenderFixture, MatchesTheCommandLineSynthesizer)
{
    // Notes 700 ms apart on different channels and programs, at odd times within blocks.
    const PeerNote notes[] = {{0, 0, 60, 100, 0},   {1, 24, 64, 90, 613},  {2, 40, 67, 110, 1201},
                              {3, 56, 72, 80, 1877}, {0, 0, 55, 127, 2411}, {9, 0, 38, 100, 3033},
                              {4, 73, 79, 100, 3600}};
    SmfTrackBytes conductor;
    conductor.Tempo(0, 600000).End();
    SmfTrackBytes track;
    uint32_t now = 0;
    for (const PeerNote& n : notes) {
        track.Event(n.tick - now, {0xC0 | n.channel, n.program});
        track.Event(0, {0x90 | n.channel, n.note, n.velocity});
        track.Event(300, {0x80 | n.channel, n.note, 0});
        now = n.tick + 300;
    }
    track.End(1920);
    const std::string dir = ::testing::TempDir();
    const std::string midi = dir + "/peer.mid", wav = dir + "/peer.wav";
    const std::vector<uint8_t> file = SmfFileBytes(1, 480, {conductor, track});
    WriteBytes(midi, file);

    std::string error;
    ASSERT_EQ(ImportStandardMidiFile(*song, file.data(), file.size(), &error), kSmfImported) << error;
    const std::vector<int16_t> ours = RenderAll(44100);
    ASSERT_FALSE(ours.empty());

    const std::string command = std::string(QA_FLUIDSYNTH) + " -ni -q -r 44100 -F " + wav + " " + QA_SOUND_FONT +
                                " " + midi + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int channels = 0, rate = 0;
    const std::vector<int16_t> theirs = ReadWav16(wav, &channels, &rate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(rate, 44100);
    ASSERT_FALSE(theirs.empty());

    const double msPerTick = 600.0 / 480;
    for (const PeerNote& n : notes) {
        const long expected = std::lround(n.tick * msPerTick * 44.1);
        const long from = expected - 2205;
        // Each note's onset: where it first reaches a tenth of its own peak.
        auto onset = [&](const std::vector<int16_t>& pcm) {
            int peak = 0;
            for (long i = std::max(from, 0L); i < expected + 8820 && i < long(pcm.size() / 2); ++i)
                peak = std::max({peak, std::abs(int(pcm[2 * i])), std::abs(int(pcm[2 * i + 1]))});
            return FirstLoudFrame(pcm, expected - 220, std::max(peak / 10, 1));
        };
        const long a = onset(ours), b = onset(theirs);
        ASSERT_GE(a, 0) << n.note;
        ASSERT_GE(b, 0) << n.note;
        EXPECT_LE(std::abs(a - b), 441) << "note " << n.note << " at tick " << n.tick << ": " << a << " vs " << b;
        const double levelA = RmsOf(ours, a, 13230), levelB = RmsOf(theirs, b, 13230);
        ASSERT_GT(levelB, 0);
        EXPECT_LE(std::abs(20 * std::log10(levelA / levelB)), 3.0) << "note " << n.note;
    }
    std::remove(midi.c_str());
    std::remove(wav.c_str());
}
