// A 74-minute playlist of 15 MP3 files (about 296 s each, 192 kbit/s
// stereo) prepared for a burn: every track decoded to CD format, 5 s fades
// with a 2 s cross-fade at each joint, and the level maximiser; beside
// `lame --decode` of the same files one after the other into WAV files, in
// the same run. The process is held to one core; the times are CPU seconds
// (ours: the whole process; the peer: its child processes).
#include "TempDir.h"

#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdTrackList.h"
#include "cdprepare/CdTrackPreparation.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 15;
constexpr int kTrackSeconds = 296; // 15 x 296 s = 74 min

struct Playlist {
    TempDir dir;
    std::vector<std::string> files;
    bool ok = false;
};

const Playlist& ThePlaylist()
{
    static Playlist p;
    static bool made = false;
    if (!made) {
        made = true;
        const std::string first = p.dir.file("track01.mp3");
        const std::string line = "ffmpeg -nostdin -v error -y -f lavfi -i 'sine=f=440:d=" + std::to_string(kTrackSeconds) +
                                 "' -f lavfi -i 'anoisesrc=c=pink:a=0.2:d=" + std::to_string(kTrackSeconds) +
                                 "' -filter_complex '[0][1]amerge,volume=0.5' -ar 44100 -c:a libmp3lame -b:a 192k '" +
                                 first + "'";
        p.ok = std::system(line.c_str()) == 0;
        p.files.push_back(first);
        for (int i = 2; p.ok && i <= kTracks; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "track%02d.mp3", i);
            p.files.push_back(p.dir.file(name));
            p.ok = fs::copy_file(first, p.files.back(), fs::copy_options::overwrite_existing);
        }
    }
    return p;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Prepare(benchmark::State& state)
{
    const Playlist& playlist = ThePlaylist();
    if (!playlist.ok)
        return state.SkipWithError("ffmpeg could not make the MP3 files");
    for (auto _ : state) {
        TempDir work;
        CdTrackList list;
        for (int i = 0; i < kTracks; ++i) {
            const std::string& path = playlist.files[static_cast<std::size_t>(i)];
            CdSourceInfo info;
            if (!ProbeCdSource(path, &info))
                return state.SkipWithError("the MP3 file could not be measured");
            list.InsertFile(i, path, info.lengthMs, info.kind, info.IsCdFormat());
            CdFadeSettings fades;
            fades.fadeOutTimeMs = 5000;
            fades.fadeInTimeMs = 5000;
            fades.crossTimeMs = i == 0 ? 0 : 2000;
            list.SetFades(i, fades);
        }
        list.SetMaximise(1);
        CdTrackPreparation preparation(list, work.path());
        const double start = ProcessCpuSeconds();
        const int done = preparation.PrepareForBurn(0);
        state.SetIterationTime(ProcessCpuSeconds() - start);
        if (done != 1)
            return state.SkipWithError("the preparation failed");
        state.counters["minutes"] = static_cast<double>(list.TotalLength()) / 60000.0;
    }
}

void LameDecode(benchmark::State& state)
{
    const Playlist& playlist = ThePlaylist();
    if (!playlist.ok)
        return state.SkipWithError("ffmpeg could not make the MP3 files");
    for (auto _ : state) {
        TempDir out;
        const double start = ChildrenCpuSeconds();
        for (const std::string& file : playlist.files) {
            const std::string wav = out.file("decoded.wav");
            const pid_t child = fork();
            if (child == 0) {
                execl(QA_LAME, QA_LAME, "--quiet", "--decode", file.c_str(), wav.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                return state.SkipWithError("lame --decode failed");
            fs::remove(wav);
        }
        state.SetIterationTime(ChildrenCpuSeconds() - start);
    }
}

BENCHMARK(Prepare)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(LameDecode)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one); // children inherit it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
