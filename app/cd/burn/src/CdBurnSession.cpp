#include "cdburn/CdBurnSession.h"

#include "cdmodel/CdNames.h"
#include "cdmodel/CdTextPacks.h"

#include <cdio/cdtext.h>

#include <algorithm>
#include <cstdio>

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
        char number[8];
        std::snprintf(number, sizeof number, "%02d ", index + 1);
        name = number;
    }
    std::string safe;
    MakeSafeFileName(title, &safe);
    return name + safe;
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
