#include "cdprepare/CdTrackPart.h"

#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdWaveFile.h"
#include "document/MarkerChunk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

std::string PartFileName(const std::string& source, const std::string& workFolder)
{
    std::string base = source.substr(source.find_last_of('/') + 1);
    if (const std::size_t dot = base.find_last_of('.'); dot != std::string::npos && dot > 0)
        base.resize(dot);
    char number[8];
    for (int n = 0; n < 100; ++n) {
        std::snprintf(number, sizeof number, "%02d", n);
        const std::string path = workFolder + "/" + base + number + ".wav";
        if (!Exists(path))
            return path;
    }
    return "";
}

} // namespace

std::vector<std::pair<std::int64_t, std::int64_t>> CdTrackParts(const MarkInfoAry& markers, std::int64_t frames,
                                                                 char flag)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> parts;
    if (flag == 'D') {
        std::int64_t last = 0;
        for (int i = 0; i < markers.GetCount(); ++i) {
            const MarkInfo* mark = markers.At(i);
            if (mark->type != MARK_DIVISION || mark->position <= last || mark->position >= frames)
                continue;
            parts.emplace_back(last, mark->position);
            last = mark->position;
        }
        parts.emplace_back(last, frames);
    } else if (flag == 'E') {
        std::int64_t open = -1;
        const auto close = [&](std::int64_t end) {
            if (open >= 0 && end > open)
                parts.emplace_back(open, end);
            open = -1;
        };
        for (int i = 0; i < markers.GetCount(); ++i) {
            const MarkInfo* mark = markers.At(i);
            const std::int64_t at = std::clamp<std::int64_t>(mark->position, 0, frames);
            if (mark->type == MARK_REGION_START) {
                close(at);
                open = at;
            } else if (mark->type == MARK_REGION_END) {
                close(at);
            }
        }
        close(frames);
    }
    return parts;
}

bool FindCdTrackPart(const MarkInfoAry& markers, std::int64_t frames, char flag, int number, std::int64_t* from,
                     std::int64_t* to)
{
    const auto parts = CdTrackParts(markers, frames, flag);
    if (number < 1 || number > static_cast<int>(parts.size()))
        return false;
    *from = parts[static_cast<std::size_t>(number - 1)].first;
    *to = parts[static_cast<std::size_t>(number - 1)].second;
    return true;
}

std::string CutCdTrackPart(const CdTrackNode& node, const std::string& workFolder)
{
    CdWaveReader reader;
    CQVTWaveEditorMarker marker;
    if (DetectCdSourceKind(node.sourcePath) != CdSourceKind::PcmWave || !reader.Open(node.sourcePath) ||
        !ReadMarkerChunk(node.sourcePath.c_str(), &marker))
        return "";
    std::int64_t from = 0, to = 0;
    if (!FindCdTrackPart(marker.markers, reader.Frames(), node.divideFlag, node.divideNumber, &from, &to))
        return "";
    const auto lengthMs = static_cast<std::int64_t>(static_cast<double>(to - from) / 44.1);
    if (std::llabs(lengthMs - node.totalTimeMs) > 999)
        return "";
    return CopyCdTrackRange(node.sourcePath, from, to, workFolder);
}

std::string CopyCdTrackRange(const std::string& source, std::int64_t from, std::int64_t to,
                             const std::string& workFolder)
{
    CdWaveReader reader;
    if (!reader.Open(source))
        return "";
    const std::string target = PartFileName(source, workFolder);
    CdWaveWriter writer;
    if (target.empty() || !writer.Create(target, reader.Rate(), reader.Channels(), reader.Bits()))
        return "";
    constexpr std::int64_t kBlock = 8192;
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * reader.Channels()));
    bool ok = true;
    for (std::int64_t at = 0, got = 0; ok && at < to; at += got) {
        got = reader.Read(samples.data(), std::min(kBlock, to - at));
        if (got <= 0) {
            ok = false;
            break;
        }
        const std::int64_t skip = std::clamp<std::int64_t>(from - at, 0, got);
        if (skip < got)
            ok = writer.Write(samples.data() + skip * reader.Channels(), got - skip);
    }
    if (!writer.Finish() || !ok) {
        std::remove(target.c_str());
        return "";
    }
    return target;
}
