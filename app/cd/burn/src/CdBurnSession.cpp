#include "cdburn/CdBurnSession.h"

#include "cdmodel/CdNames.h"
#include "cdmodel/CdTextPacks.h"

#include <cdio/cdtext.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

int FillBurnTrackList(const CdTrackList& list, CVxCDR& writer)
{
    CVxCDR_AudioTrackList& tracks = writer.TrackList();
    tracks.Initialize();
    int added = 0;
    for (int i = 0; i < list.Count() && i < CVxCDR_AudioTrackList::kCapacity; ++i) {
        std::string path;
        int preGap = 0, total = 0;
        if (!list.GetBurnInfo(i, &path, &preGap, &total) || path.empty())
            continue;
        const auto gap = static_cast<unsigned short>(std::clamp(preGap, 0, 0xFFFF));
        if (tracks.AddItem(path.c_str(), gap) >= 0)
            ++added;
    }
    return added;
}

void HandOverCdText(const CdTrackList& list, CVxCDR& writer, std::vector<std::uint8_t>& packs)
{
    packs.clear();
    if (!HasCdText(list)) {
        writer.SetCDTextPacket(nullptr, 0);
        return;
    }
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    packs.assign(static_cast<std::size_t>(builder.ByteSize()), 0);
    builder.CopyPacks(packs.data());
    writer.SetCDTextPacket(packs.data(), static_cast<int>(packs.size()));
}

DiscText ReadDiscText(CVxCDR& reader, int trackCount)
{
    DiscText text;
    text.titles.assign(static_cast<std::size_t>(std::max(trackCount, 0)), "");
    text.artists = text.titles;
    std::vector<std::uint8_t> packs(256 * 18 * 8);
    const int got = reader.GetCDText(packs.data(), static_cast<int>(packs.size()));
    if (got <= 0)
        return text;
    cdtext_t* parsed = cdtext_init();
    if (parsed == nullptr)
        return text;
    if (cdtext_data_init(parsed, packs.data(), static_cast<std::size_t>(got)) == 0) {
        const auto get = [parsed](cdtext_field_t field, int track) {
            const char* value = cdtext_get_const(parsed, field, static_cast<track_t>(track));
            return value != nullptr ? FromFullWidth(value) : std::string();
        };
        text.albumTitle = get(CDTEXT_FIELD_TITLE, 0);
        text.albumArtist = get(CDTEXT_FIELD_PERFORMER, 0);
        for (int t = 0; t < trackCount; ++t) {
            text.titles[static_cast<std::size_t>(t)] = get(CDTEXT_FIELD_TITLE, t + 1);
            text.artists[static_cast<std::size_t>(t)] = get(CDTEXT_FIELD_PERFORMER, t + 1);
        }
    }
    cdtext_destroy(parsed);
    return text;
}

std::string RipTrackName(int index, const std::string& title, bool addTrackNumber)
{
    std::string name;
    if (addTrackNumber) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d ", index + 1);
        name = number;
    }
    // Trailing dots and blanks are replaced too: the file must be found by this name.
    return name + MakeSafeFolderName(title);
}

std::string RipFolder(const std::string& base, const std::string& artist, const std::string& album)
{
    std::string path = base;
    const auto append = [&path](const std::string& part) {
        if (part.empty())
            return;
        if (path.empty() || path.back() != '/')
            path += '/';
        path += MakeSafeFolderName(part);
    };
    append(artist);
    append(album);
    return path;
}

namespace {

// Sits between the library and the caller's callback to note the track being read.
struct RipWatch {
    VxCDR_ProgressFunc progress;
    void* userData;
    int lastOrdinal = 0;
};

int WatchRip(int percent, VxCDR_CBFuncParam* record)
{
    auto* watch = static_cast<RipWatch*>(record->userData);
    if (record->trackOrdinal > 0)
        watch->lastOrdinal = record->trackOrdinal;
    if (watch->progress == nullptr)
        return 1;
    record->userData = watch->userData;
    const int answer = watch->progress(percent, record);
    record->userData = watch;
    return answer;
}

} // namespace

RipResult RipDisc(CVxCDR& reader, const DiscText& text, const RipRequest& request, VxCDR_ProgressFunc progress,
                  void* userData)
{
    RipResult result;
    const std::filesystem::path outputPath(request.baseFolder);
    result.folder = request.namesFromDisc ? RipFolder(request.baseFolder, text.albumArtist, text.albumTitle)
                                          : outputPath.parent_path().string();
    std::error_code error;
    std::filesystem::create_directories(result.folder, error);
    if (error) {
        result.failure = result.folder + ": " + error.message();
        return result;
    }
    const int count = reader.TrackList().GetItemCount();
    std::vector<int> chosen;
    for (int t : request.tracks)
        if (t >= 0 && t < count)
            chosen.push_back(t);
    // The library's own naming of a path's rips: the file's stem ("Track" when
    // it has none), with the track number when there are several.
    std::string stem = outputPath.filename().string();
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    if (stem.empty())
        stem = "Track";
    std::vector<std::string> names;
    for (int t = 0; t < count; ++t)
        reader.SelectReadTrack(t, 0);
    for (int t : chosen) {
        reader.SelectReadTrack(t, 1);
        std::string title = t < static_cast<int>(text.titles.size()) ? text.titles[static_cast<std::size_t>(t)] : "";
        if (title.empty()) {
            char fallback[24];
            std::snprintf(fallback, sizeof fallback, "Track %02d", t + 1);
            title = fallback;
        }
        const std::string name = request.namesFromDisc ? RipTrackName(t, title, request.addTrackNumber) : "";
        reader.SetReadTrackName(t, name.c_str());
        char numbered[16];
        std::snprintf(numbered, sizeof numbered, "_%02d", t + 1);
        const std::string file = request.namesFromDisc ? name : chosen.size() < 2 ? stem : stem + numbered;
        names.push_back(result.folder + "/" + file + ".wav");
    }
    RipWatch watch{progress, userData};
    VxCDR_CBFuncParam record{};
    record.trackOrdinal = 1;
    record.trackCount = 1;
    record.userData = &watch;
    reader.SetProgressUpdateCBFunc(WatchRip, &record);
    int cancelled = 0;
    const std::string prefix = request.namesFromDisc ? result.folder + "/" : request.baseFolder;
    result.ok = reader.StartCDRipping(prefix.c_str(), &cancelled);
    reader.SetProgressUpdateCBFunc(nullptr, nullptr);
    result.cancelled = record.cancelled != 0 || cancelled > 0 ? 1 : 0;
    if (!result.ok && !result.cancelled)
        result.failure = reader.GetLastErrorLog();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!std::filesystem::exists(names[i]))
            continue;
        // The track being read when the rip stopped is not a whole track.
        const bool partial = result.cancelled && static_cast<int>(i) + 1 >= watch.lastOrdinal;
        if (partial)
            std::filesystem::remove(names[i], error);
        else
            result.files.push_back(names[i]);
    }
    return result;
}
