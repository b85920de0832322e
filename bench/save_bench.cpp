// Save of a twenty-minute stereo 16-bit document holding one cut (two
// segments of one file) through the document writer, with the save dialog
// shown and served as Save serves it, beside sox cutting the same second out
// of the same file and a plain read/write copy of the same bytes: the two
// kept ranges of the source's samples, between the saved file's header and
// chunks, checked to be the saved file byte for byte. All read the same warm
// file and write into the same folder. The save and the copy report the CPU
// time of every thread of this process; sox, a child process, its own as
// peer_cpu_ms per run.
#include "common/ProcessCpu.h"
#include "common/StereoWav.h"

#include "document/DocumentWriter.h"
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "editorwindow/SaveProgressHost.h"
#include "winui/Session.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFrames = 20LL * 60 * 44100;
// The second cut out of the middle.
constexpr std::int64_t kCutFrom = kFrames / 2;
constexpr std::int64_t kCutTo = kCutFrom + 44100;
constexpr std::int64_t kFrameBytes = 4;
// The source's header and the saved file's (a plain RIFF wave) alike.
constexpr std::int64_t kHeaderBytes = 44;
constexpr std::int64_t kSavedDataBytes = (kFrames - (kCutTo - kCutFrom)) * kFrameBytes;

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-save-bench");
    return folder;
}

const std::string& SourcePath()
{
    static const std::string path = [] {
        const std::string p = Folder() + "/twenty-minutes.wav";
        bench::WriteStereo16Wav(p, kFrames, bench::NoiseFill(4));
        return p;
    }();
    return path;
}

const std::string& SavedPath()
{
    static const std::string path = Folder() + "/saved.wav";
    return path;
}

std::unique_ptr<WaveDocument> EditedDocument()
{
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    auto document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
    document->AppendFileRange(SourcePath().c_str(), kFrames, 44100, 0, kFrames, 16, 2, false, nullptr);
    DeleteDocumentRange(document.get(), kCutFrom, kCutTo, DOC_CHANNEL_BOTH);
    return document;
}

bool Save(const WaveDocument& document)
{
    SaveProgressHost host;
    DocumentWriteSource source;
    source.document = &document;
    source.host = &host;
    source.cancel = &host.cancel;
    return FlattenDocumentToFile(source, SavedPath().c_str(), 0, document.GetLength(), 100.0, 0, 0, 0, -1, -1, 1, 1) ==
           FLATTEN_WRITTEN;
}

void BM_SaveWithDialog(benchmark::State& state)
{
    winui::UiSession session{winui::DisplayMode::Headless};
    const std::unique_ptr<WaveDocument> document = EditedDocument();
    for (auto _ : state)
        if (!Save(*document))
            state.SkipWithError("the save failed");
    state.SetBytesProcessed(state.iterations() * kSavedDataBytes);
}

// The peer runs as a child process: its CPU time is counted apart, as
// peer_cpu_ms per run.
void BM_SoxCut(benchmark::State& state)
{
    if (std::system("sox --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const std::string command = "sox '" + SourcePath() + "' '" + Folder() + "/sox.wav' trim 0s =" +
                                std::to_string(kCutFrom) + "s =" + std::to_string(kCutTo) + "s";
    const double before = bench::ChildrenCpuSeconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sox failed");
    state.counters["peer_cpu_ms"] =
        (bench::ChildrenCpuSeconds() - before) * 1e3 / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kSavedDataBytes);
}

std::vector<char> BytesOf(const std::string& path, std::int64_t from, std::int64_t count)
{
    std::vector<char> bytes(static_cast<std::size_t>(count));
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    in.read(bytes.data(), count);
    return in ? bytes : std::vector<char>();
}

bool SameFiles(const std::string& a, const std::string& b)
{
    std::ifstream one(a, std::ios::binary);
    std::ifstream two(b, std::ios::binary);
    std::vector<char> x(1 << 20);
    std::vector<char> y(1 << 20);
    while (one && two) {
        one.read(x.data(), static_cast<std::streamsize>(x.size()));
        two.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (one.gcount() != two.gcount() || !std::equal(x.begin(), x.begin() + one.gcount(), y.begin()))
            return false;
    }
    return one.eof() && two.eof();
}

// Copies count bytes of in from offset into to, a block at a time.
bool CopyRange(int in, int to, std::int64_t offset, std::int64_t count, std::vector<char>& block)
{
    if (::lseek(in, offset, SEEK_SET) != offset)
        return false;
    while (count > 0) {
        const auto want = static_cast<size_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(block.size())));
        const ssize_t got = ::read(in, block.data(), want);
        if (got <= 0 || ::write(to, block.data(), static_cast<size_t>(got)) != got)
            return false;
        count -= got;
    }
    return true;
}

void BM_PlainCopy(benchmark::State& state)
{
    // The saved file's header and chunks, from a save of the same document.
    {
        winui::UiSession session{winui::DisplayMode::Headless};
        if (!Save(*EditedDocument())) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    const std::int64_t savedBytes = static_cast<std::int64_t>(std::filesystem::file_size(SavedPath()));
    const std::vector<char> header = BytesOf(SavedPath(), 0, kHeaderBytes);
    const std::vector<char> chunks =
        BytesOf(SavedPath(), kHeaderBytes + kSavedDataBytes, savedBytes - kHeaderBytes - kSavedDataBytes);
    const std::string out = Folder() + "/copy.wav";
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int in = ::open(SourcePath().c_str(), O_RDONLY);
        const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool copied =
            ::write(to, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
            CopyRange(in, to, kHeaderBytes, kCutFrom * kFrameBytes, block) &&
            CopyRange(in, to, kHeaderBytes + kCutTo * kFrameBytes, (kFrames - kCutTo) * kFrameBytes, block) &&
            ::write(to, chunks.data(), chunks.size()) == static_cast<ssize_t>(chunks.size());
        ::close(to);
        ::close(in);
        if (!copied)
            state.SkipWithError("the copy failed");
    }
    if (!SameFiles(out, SavedPath()))
        state.SkipWithError("the copy differs from the saved file");
    state.SetBytesProcessed(state.iterations() * kSavedDataBytes);
}

} // namespace

// Wall time, and the CPU time of all threads of this process.
BENCHMARK(BM_SaveWithDialog)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SoxCut)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

BENCHMARK_MAIN();
