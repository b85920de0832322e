// Rendering a 3-minute General MIDI song of 16 tracks to a WAV file: our
// import, player and synthesizer against a plain loop over the sound
// engine's library (its own player feeding the same events to a synthesizer
// set up as ours is, written to a file alike), and against its command-line
// program, with the same sound font, in the same run. cpu_s is the processor
// time of every thread of this process, or of the command-line child; the
// two in-process sides render tails of their own lengths, so cpu_per_audio_s
// compares them per second rendered.
#include "midi/MidiRender.h"
#include "midi/SmfImport.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"

#include "common/ProcessCpu.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
void Vlq(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v);
    while (n--)
        out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

void Chunk(std::vector<uint8_t>& file, const std::vector<uint8_t>& body)
{
    const uint32_t n = static_cast<uint32_t>(body.size());
    file.insert(file.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    file.insert(file.end(), body.begin(), body.end());
}

// 120 BPM, 90 measures (180 s); channel c plays program c x 7 in eighths (drums on 9).
std::vector<uint8_t> ThreeMinuteSong()
{
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 17, 0x01, 0xE0};
    Chunk(file, {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x58, 4, 4, 2, 24, 8, 0, 0xFF, 0x2F, 0});
    for (int c = 0; c < 16; ++c) {
        std::vector<uint8_t> t = {0, uint8_t(0xC0 | c), uint8_t(c * 7 % 128)};
        const int eighths = 90 * 8;
        for (int i = 0; i < eighths; ++i) {
            const int note = c == 9 ? 35 + (i % 4) * 3 : 36 + c * 3 + (i * 5 % 12);
            Vlq(t, 0);
            t.insert(t.end(), {uint8_t(0x90 | c), uint8_t(note), uint8_t(60 + (i * 7) % 50)});
            Vlq(t, 200);
            t.insert(t.end(), {uint8_t(0x80 | c), uint8_t(note), 0});
            Vlq(t, 40);
            t.push_back(0xB0 | c);
            t.insert(t.end(), {7, uint8_t(90 + i % 20)});
        }
        t.insert(t.end(), {0, 0xFF, 0x2F, 0});
        Chunk(file, t);
    }
    return file;
}

struct Files {
    std::string dir = std::filesystem::temp_directory_path() / "qa_midi_bench";
    std::string midi = dir + "/song.mid";
    std::vector<uint8_t> bytes = ThreeMinuteSong();
    Files()
    {
        std::filesystem::create_directories(dir);
        std::ofstream(midi, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::filesystem::create_directories(dir + "/Brannox/QuorlenAce64");
        std::ofstream(dir + "/Brannox/QuorlenAce64/VxSynth_M.ini") << "SoundFont=" << QA_SOUND_FONT << "\n";
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
};
Files& TheFiles()
{
    static Files files;
    return files;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& pcm)
{
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2), rate = 44100, byteRate = rate * 4;
    const uint16_t pcmTag = 1, channels = 2, align = 4, bits = 16;
    const uint32_t riff = data + 36, fmt = 16;
    out.write("RIFF", 4).write(reinterpret_cast<const char*>(&riff), 4).write("WAVEfmt ", 8);
    out.write(reinterpret_cast<const char*>(&fmt), 4).write(reinterpret_cast<const char*>(&pcmTag), 2);
    out.write(reinterpret_cast<const char*>(&channels), 2).write(reinterpret_cast<const char*>(&rate), 4);
    out.write(reinterpret_cast<const char*>(&byteRate), 4).write(reinterpret_cast<const char*>(&align), 2);
    out.write(reinterpret_cast<const char*>(&bits), 2).write("data", 4).write(reinterpret_cast<const char*>(&data), 4);
    out.write(reinterpret_cast<const char*>(pcm.data()), data);
}

void ReportCpu(benchmark::State& state, double before)
{
    const double cpu = (bench::ProcessCpuSeconds() - before) / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = cpu;
    if (state.counters["seconds_of_audio"] > 0)
        state.counters["cpu_per_audio_s"] = cpu / state.counters["seconds_of_audio"];
}

void BM_RenderSongToWav(benchmark::State& state)
{
    Files& files = TheFiles();
    const double before = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        SongContainer song(true);
        SetSongContainers(&song, nullptr);
        std::string error;
        if (ImportSongFile(song, files.midi, &error) != kSmfImported) {
            state.SkipWithError(error.c_str());
            return;
        }
        int bytes = 0, frames = 0;
        if (StartMidiRender(44100, &bytes, &frames) <= 0) {
            state.SkipWithError("no synthesizer");
            return;
        }
        std::vector<int16_t> pcm, block(bytes / 2);
        pcm.reserve(44100 * 2 * 190);
        while (RenderMidiBlock(block.data()) > 0)
            pcm.insert(pcm.end(), block.begin(), block.end());
        StopMidiRender();
        WriteWav(files.dir + "/ours.wav", pcm);
        SetSongContainers(nullptr, nullptr);
        state.counters["seconds_of_audio"] = pcm.size() / 2 / 44100.0;
    }
    ReportCpu(state, before);
}

int16_t ToPcm16(float v)
{
    return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// The library's player driving a synthesizer in 512-frame blocks, as the
// plug-in renders; the same song bytes and the same conversion to 16 bits.
void BM_LibraryLoopPeer(benchmark::State& state)
{
    Files& files = TheFiles();
    const double before = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", 44100.0);
        fluid_synth_t* synth = new_fluid_synth(settings);
        fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
        if (!player || fluid_synth_sfload(synth, QA_SOUND_FONT, 1) == FLUID_FAILED ||
            fluid_player_add_mem(player, files.bytes.data(), files.bytes.size()) != FLUID_OK ||
            fluid_player_play(player) != FLUID_OK) {
            state.SkipWithError("the library did not start");
            break;
        }
        constexpr int kBlock = 512;
        std::vector<float> left(kBlock), right(kBlock);
        std::vector<int16_t> pcm;
        pcm.reserve(44100 * 2 * 190);
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < kBlock; ++i) {
                pcm.push_back(ToPcm16(left[i]));
                pcm.push_back(ToPcm16(right[i]));
            }
        }
        WriteWav(files.dir + "/library.wav", pcm);
        delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        state.counters["seconds_of_audio"] = pcm.size() / 2 / 44100.0;
    }
    ReportCpu(state, before);
}

void BM_CommandLinePeer(benchmark::State& state)
{
    Files& files = TheFiles();
    const std::string command = std::string(QA_FLUIDSYNTH) + " -ni -q -r 44100 -F " + files.dir + "/peer.wav " +
                                QA_SOUND_FONT + " " + files.midi + " >/dev/null 2>&1";
    const double before = bench::ChildrenCpuSeconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the command-line program failed");
    state.counters["cpu_s"] = (bench::ChildrenCpuSeconds() - before) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(BM_RenderSongToWav)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LibraryLoopPeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CommandLinePeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
