#include "cdprepare/CdTrackPreparation.h"

#include "cdmodel/CdSourceInfo.h"
#include "cdprepare/CdTrackJoint.h"
#include "cdprepare/PlaylistEffectRender.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

CdTrackPreparation::CdTrackPreparation(CdTrackList& list, std::string workFolder)
    : list_(list), workFolder_(std::move(workFolder))
{
}

std::string CdTrackPreparation::NewWorkFile() const
{
    char name[32];
    for (int n = 0; n <= 9999; ++n) {
        std::snprintf(name, sizeof name, "/QR_%04d.tmp", n);
        const std::string base = workFolder_ + name;
        if (!Exists(base) && !Exists(base + ".wav"))
            return base + ".wav";
    }
    return "";
}

int CdTrackPreparation::Report(int step, int fileNumber, int fileCount, long long done, long long total)
{
    if (!progress_)
        return 1;
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const double overall = (fraction + (fileNumber - 1)) / std::max(fileCount, 1);
    return progress_(step, static_cast<int>(overall * 100.0 + 0.5));
}

int CdTrackPreparation::DecodeOrConvert(int first, int last, bool decode)
{
    const int step = decode ? kStepDecoding : kStepConverting;
    const auto pending = [decode](const CdTrackNode& node) {
        return decode ? node.decodeState == 1 : node.decodeState != 1 && node.convertState == 1;
    };
    int count = 0;
    for (int i = first; i <= last && i < list_.Count(); ++i)
        count += pending(*list_.NodeAt(i)) ? 1 : 0;
    int number = 0;
    for (int i = first; i <= last && i < list_.Count(); ++i) {
        CdTrackNode& node = *list_.NodeAt(i);
        if (!pending(node))
            continue;
        ++number;
        const std::string target = NewWorkFile();
        const std::string source = decode ? node.sourcePath : node.decodedPath;
        MaximiseAnalyser analyser(16);
        const bool rendered =
            !target.empty() && RenderToCdFormat(
                                   source, target,
                                   [&](long long done, long long total) { return Report(step, number, count, done, total); },
                                   list_.maximise != 0 ? &analyser : nullptr);
        if (!rendered) {
            std::remove(target.c_str());
            return 0;
        }
        if (list_.maximise != 0)
            analysed_[target] = analyser.Result();
        // A converted file replaces an earlier decoded one, never the user's source.
        if (!decode && node.decodeState == 2 && node.decodedPath != node.sourcePath) {
            std::remove(node.decodedPath.c_str());
            analysed_.erase(node.decodedPath);
        }
        node.decodedPath = target;
        node.currentPath = target;
        if (decode)
            node.decodeState = 2;
        node.convertState = decode ? 0 : 2;
        CdSourceInfo info;
        if (GetCdSourceInfo(target, &info))
            node.totalTimeMs = info.lengthMs;
    }
    return 1;
}

int CdTrackPreparation::Maximise(int first, int last)
{
    if (list_.maximise == 0)
        return 1;
    int count = 0;
    for (int i = first; i <= last && i < list_.Count(); ++i)
        count += list_.NodeAt(i)->maximised ? 0 : 1;
    MaximiseJob job(workFolder_);
    int number = 0;
    for (int i = first; i <= last && i < list_.Count(); ++i) {
        CdTrackNode& node = *list_.NodeAt(i);
        if (node.maximised)
            continue;
        ++number;
        // The analysis is the first half, the limiter (or a silent copy) the second.
        job.SetProgress([&](long long done, long long total, int pass) {
            return Report(kStepMaximising, number, count, done + (pass == 1 ? 0 : total), total * 2);
        });
        const auto known = analysed_.find(node.decodedPath);
        if (!job.Run(node.decodedPath, known != analysed_.end() ? &known->second : nullptr))
            return 0;
        node.maximised = 1;
        node.maximisedPath = job.GetOutputPath();
        node.currentPath = node.maximisedPath;
        CdTrackNode* next = i + 1 < list_.Count() ? list_.NodeAt(i + 1) : nullptr;
        if (list_.IsCrossFaded(&node))
            node.dirty = 1;
        if (next != nullptr && list_.IsCrossFaded(next)) {
            node.dirty = 1;
            next->dirty = 1;
        }
    }
    return 1;
}

int CdTrackPreparation::PrepareRange(int first, int last)
{
    if (!DecodeOrConvert(first, last, true) || !DecodeOrConvert(first, last, false))
        return 0;
    return Maximise(first, last);
}

void CdTrackPreparation::PlanCrossFades()
{
    bool inRun = false;
    for (int i = 0; i < list_.Count(); ++i) {
        CdTrackNode& node = *list_.NodeAt(i);
        if (!node.dirty) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            node.crossFadeState = list_.IsCrossFaded(&node) ? 3 : 0;
            inRun = true;
        } else {
            node.crossFadeState = 1;
            const CdTrackNode* next = i + 1 < list_.Count() ? list_.NodeAt(i + 1) : nullptr;
            if (next != nullptr && !next->dirty && next->crossFadeState == 2)
                node.crossFadeState = 4;
        }
        list_.ResetPrepared(&node);
    }
}

int CdTrackPreparation::BuildCrossFades(int first)
{
    const int start = list_.IsCrossFaded(list_.NodeAt(first)) && first > 0 ? first - 1 : first;
    if (!PrepareRange(start, INT_MAX))
        return 0;
    PlanCrossFades();
    const auto working = [](const CdTrackNode& node) {
        return node.crossFadeState == 1 || node.crossFadeState == 3 || node.crossFadeState == 4;
    };
    int count = 0;
    for (int i = std::max(first, 1); i < list_.Count(); ++i)
        count += working(*list_.NodeAt(i)) ? 1 : 0;
    if (count == 0)
        return 1;
    const auto ownFile = [this](const CdTrackNode& node) { return OwnFile(node); };
    int number = 0;
    for (int i = std::max(first, 1); i < list_.Count(); ++i) {
        CdTrackNode& track = *list_.NodeAt(i);
        if (!working(track))
            continue;
        CdTrackNode& previous = *list_.NodeAt(i - 1);
        const std::string previousCurrent =
            previous.crossFadeState == 2 && !previous.crossFadePath.empty() ? previous.crossFadePath : ownFile(previous);
        const std::string firstFile = track.crossFadeState == 3 ? ownFile(previous) : previousCurrent;
        const CdTrackNode* next = i + 1 < list_.Count() ? list_.NodeAt(i + 1) : nullptr;
        const int trim = track.crossFadeState == 4 && next != nullptr ? next->fades.crossTimeMs : 0;
        const CdFadeSettings& f = track.fades;
        ++number;
        const CdJointResult joint = CrossfadeCdTrackPair(
            firstFile, {f.fadeOutRate, f.fadeOutTimeMs, f.fadeOutStartRate, f.fadeOutTargetRate}, f.crossTimeMs,
            ownFile(track), {f.fadeInRate, f.fadeInTimeMs, f.fadeInStartRate, f.fadeInTargetRate}, trim,
            [this] { return NewWorkFile(); },
            [&](long long done, long long total) { return Report(kStepCrossFading, number, count, done, total); });
        if (!joint.ok) {
            previous.dirty = 1;
            return 0;
        }
        if (!joint.firstPart.empty()) {
            // The first track of a run keeps the cut its clean predecessor already has.
            if (track.crossFadeState == 3) {
                std::remove(joint.firstPart.c_str());
            } else {
                if (!previous.crossFadePath.empty())
                    std::remove(previous.crossFadePath.c_str());
                previous.crossFadePath = joint.firstPart;
                previous.currentPath = joint.firstPart;
            }
        }
        if (!joint.secondPart.empty()) {
            track.crossFadePath = joint.secondPart;
            track.currentPath = joint.secondPart;
            track.crossFadeState = 2;
        } else {
            track.crossFadeState = 0;
        }
        if (previous.crossFadeState == 0)
            previous.dirty = 0;
        track.dirty = 0;
    }
    return 1;
}

std::string CdTrackPreparation::OwnFile(const CdTrackNode& node) const
{
    return list_.maximise == 1 && node.maximised ? node.maximisedPath : node.decodedPath;
}

int CdTrackPreparation::ApplyPlaylistEffect()
{
    error_.clear();
    if (list_.applyEffect == 0 || list_.Count() == 0)
        return 1;
    if (controller_ == nullptr)
        return 0;
    list_.DeleteEffectFiles();
    const int count = list_.Count();
    for (int i = 0; i < count; ++i) {
        CdTrackNode& node = *list_.NodeAt(i);
        const std::string target = NewWorkFile();
        const auto progress = [&](long long done, long long total) {
            return Report(kStepEffect, i + 1, count, done, total);
        };
        // The render may end before its first tick: the step is shown anyway.
        if (!progress(0, 1))
            return 0;
        if (target.empty() || !RenderWithPlaylistEffect(*controller_, OwnFile(node), target, progress, &error_))
            return 0;
        node.effectPath = target;
    }
    return 1;
}

int CdTrackPreparation::ApplyEffectAndCrossFades()
{
    if (!PrepareRange(0, INT_MAX) || !ApplyPlaylistEffect())
        return 0;
    const int count = list_.CountCrossFaded();
    int number = 0;
    for (int i = 1; i < list_.Count() && number < count; ++i) {
        CdTrackNode& track = *list_.NodeAt(i);
        if (!list_.IsCrossFaded(&track))
            continue;
        CdTrackNode& previous = *list_.NodeAt(i - 1);
        const CdFadeSettings& f = track.fades;
        ++number;
        const CdJointResult joint = CrossfadeCdTrackPair(
            previous.effectPath, {f.fadeOutRate, f.fadeOutTimeMs, f.fadeOutStartRate, f.fadeOutTargetRate},
            f.crossTimeMs, track.effectPath, {f.fadeInRate, f.fadeInTimeMs, f.fadeInStartRate, f.fadeInTargetRate},
            0, [this] { return NewWorkFile(); },
            [&](long long done, long long total) { return Report(kStepCrossFading, number, count, done, total); });
        if (!joint.ok)
            return 0;
        for (auto [part, owner] : {std::pair{&joint.firstPart, &previous}, std::pair{&joint.secondPart, &track}}) {
            if (part->empty())
                continue;
            std::remove(owner->effectPath.c_str());
            owner->effectPath = *part;
        }
    }
    return 1;
}

int CdTrackPreparation::PrepareForBurn(int first)
{
    return list_.applyEffect == 1 ? ApplyEffectAndCrossFades() : BuildCrossFades(first);
}
