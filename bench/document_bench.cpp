// Edits of a ten-hour document splice segment lists: their cost follows the
// number of segments (here 1000 per channel), never the hours of audio.
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr DWORD kRate = 44100;
constexpr std::int64_t kHour = 3600LL * kRate;
constexpr std::int64_t kLength = 10 * kHour;

// Ten hours of 16-bit stereo in `segments` pieces of as many source files.
// No memory cache is set, so no segment loads a file.
const WaveDocument& TenHourDocument(int segments)
{
    static std::unique_ptr<WaveDocument> doc;
    static int built = 0;
    if (!doc || built != segments) {
        SetEditableSizeLimit(0x18FFFFFFFFLL);
        doc = std::make_unique<WaveDocument>("ten-hours.wav", 0, kRate, 16, 2);
        const std::int64_t piece = kLength / segments;
        for (int i = 0; i < segments; ++i) {
            const std::string path = "/nonexistent/take_" + std::to_string(i) + ".wav";
            doc->AppendFileRange(path.c_str(), piece * 2, kRate, piece / 2, piece / 2 + piece, 16, 2, true,
                                 nullptr);
        }
        built = segments;
    }
    return *doc;
}

std::unique_ptr<WaveDocument> FreshCopy(const WaveDocument& source)
{
    auto doc = std::make_unique<WaveDocument>(source.GetPath(), source.GetLength(), source.GetRate(),
                                              source.GetBits(), source.GetChannels());
    doc->ReplaceList(DOC_CHANNEL_LEFT, CopySegmentList(source.GetList(DOC_CHANNEL_LEFT), false));
    doc->ReplaceList(DOC_CHANNEL_RIGHT, CopySegmentList(source.GetList(DOC_CHANNEL_RIGHT), false));
    return doc;
}

// Runs edit on a fresh copy of the document per iteration; only the edit is timed.
template <typename Edit>
void RunEdit(benchmark::State& state, Edit edit)
{
    const WaveDocument& source = TenHourDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<WaveDocument> doc = FreshCopy(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(edit(*doc));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["segments"] = static_cast<double>(state.range(0));
    state.counters["hours"] = static_cast<double>(source.GetLength()) / kHour;
}

// An hour in the middle of the document, off segment boundaries.
constexpr std::int64_t kFrom = 4 * kHour + 12345;
constexpr std::int64_t kTo = 5 * kHour + 54321;

void BM_Cut(benchmark::State& state)
{
    EditClipboard clip;
    RunEdit(state, [&](WaveDocument& doc) { return clip.Cut(doc, nullptr, false, kFrom, kTo, 2); });
}

void BM_Copy(benchmark::State& state)
{
    EditClipboard clip;
    RunEdit(state, [&](WaveDocument& doc) { return clip.Copy(doc, nullptr, false, kFrom, kTo, 2); });
}

void BM_Paste(benchmark::State& state)
{
    EditClipboard clip;
    clip.Copy(TenHourDocument(static_cast<int>(state.range(0))), nullptr, false, kFrom, kFrom + kHour / 4, 2);
    RunEdit(state, [&](WaveDocument& doc) { return clip.Paste(doc, nullptr, false, 7 * kHour + 999, 2); });
}

void BM_Trim(benchmark::State& state)
{
    EditClipboard clip;
    RunEdit(state, [&](WaveDocument& doc) { return clip.Trim(doc, nullptr, false, kFrom, kTo, 2); });
}

void BM_Delete(benchmark::State& state)
{
    RunEdit(state, [](WaveDocument& doc) { return DeleteDocumentRange(&doc, kFrom, kTo, 2); });
}

void BM_Erase(benchmark::State& state)
{
    RunEdit(state, [](WaveDocument& doc) { return EraseDocumentRange(&doc, kFrom, kTo, 2); });
}

void BM_InsertSilence(benchmark::State& state)
{
    RunEdit(state, [](WaveDocument& doc) {
        return doc.InsertSilence(kFrom, kHour, DOC_CHANNEL_LEFT, true) &&
               doc.InsertSilence(kFrom, kHour, DOC_CHANNEL_RIGHT, false);
    });
}

} // namespace

BENCHMARK(BM_Cut)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Copy)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trim)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Delete)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Erase)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertSilence)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
