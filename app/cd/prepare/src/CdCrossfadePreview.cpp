#include "cdprepare/CdCrossfadePreview.h"

#include "cdmodel/CdWaveFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::int64_t kBlock = 4096;

// Frames from..to of source appended to writer.
bool CopyFrames(const std::string& source, std::int64_t from, std::int64_t to, CdWaveWriter& writer)
{
    CdWaveReader reader;
    if (!reader.Open(source))
        return false;
    std::vector<std::int32_t> samples(kBlock * 2);
    for (std::int64_t at = 0, got; at < to && (got = reader.Read(samples.data(), std::min(kBlock, to - at))) > 0;
         at += got) {
        const std::int64_t skip = std::clamp<std::int64_t>(from - at, 0, got);
        if (skip < got && !writer.Write(samples.data() + skip * 2, got - skip))
            return false;
    }
    return true;
}

} // namespace

int RenderTrackCrossfadePreview(CdTrackList& list, const std::string& workFolder, int n, const CdFadeCurve& fadeOut,
                                int overlapMs, const CdFadeCurve& fadeIn, std::string* path,
                                const CdPreparationProgress& progress)
{
    path->clear();
    if (n <= 0 || n >= list.Count() || overlapMs <= 0)
        return 0;
    CdTrackPreparation preparation(list, workFolder);
    preparation.SetProgress(progress);
    if (!preparation.PrepareRange(n - 1, n))
        return 0;
    const std::string first = list.NodeAt(n - 1)->currentPath;
    const std::string second = list.NodeAt(n)->currentPath;
    const CdWorkProgress joint = [&progress](long long done, long long total) {
        return !progress || progress(kStepCrossFading, total > 0 ? static_cast<int>(done * 100 / total) : 0);
    };
    const CdJointResult parts = CrossfadeCdTrackPair(first, fadeOut, overlapMs, second, fadeIn, 0,
                                                     [&preparation] { return preparation.NewWorkFile(); }, joint);
    if (!parts.ok)
        return 0;
    const auto removeParts = [&parts] {
        std::remove(parts.firstPart.c_str());
        std::remove(parts.secondPart.c_str());
    };
    CdWaveReader head, tail;
    if (!head.Open(parts.firstPart) || !tail.Open(parts.secondPart)) {
        removeParts();
        return 0;
    }
    const std::int64_t margin = MsToCdFrames(kCrossfadePreviewMarginMs);
    const std::int64_t overlap = MsToCdFrames(overlapMs);
    // The first part ends where the overlap starts; its fade-out began that
    // much less the overlap before.
    const std::int64_t headFrom =
        std::max<std::int64_t>(0, head.Frames() - std::max<std::int64_t>(MsToCdFrames(fadeOut.timeMs) - overlap, 0) -
                                      margin);
    const std::int64_t tailTo =
        std::min(tail.Frames(), std::max<std::int64_t>(MsToCdFrames(fadeIn.timeMs), overlap) + margin);
    const std::int64_t headFrames = head.Frames();
    head.Close();
    tail.Close();
    const std::string target = preparation.NewWorkFile();
    CdWaveWriter writer;
    const bool written = !target.empty() && writer.Create(target, 44100, 2, 16) &&
                         CopyFrames(parts.firstPart, headFrom, headFrames, writer) &&
                         CopyFrames(parts.secondPart, 0, tailTo, writer) && writer.Finish();
    removeParts();
    if (!written)
        return 0;
    *path = target;
    return 1;
}
