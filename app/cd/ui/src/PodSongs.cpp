#include "cdui/PodSongs.h"

#include "cdmodel/CdNames.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Text(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Byte by byte as unsigned characters, which std::string's compare does.
int CompareTexts(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    if (a && b)
        return a->compare(*b) < 0 ? -1 : a->compare(*b) > 0 ? 1 : 0;
    if (a)
        return -1;
    return b ? 1 : 0;
}

bool StartsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

std::string FreeName(const fs::path& folder, const std::string& stem, const std::string& extension)
{
    std::string name = stem + extension;
    for (int n = 2; fs::exists(folder / name); ++n)
        name = stem + " (" + std::to_string(n) + ")" + extension;
    return (folder / name).string();
}

} // namespace

std::vector<PodSong> ReadPodSongs(POD_HANDLE handle, int drive)
{
    std::vector<PodSong> songs;
    if (pod_Read(handle, drive) == 0)
        return songs;
    const int count = pod_TrackCount(handle, drive);
    for (int i = 0; i < count; ++i) {
        PodSong song;
        song.index = i;
        song.name = Text(pod_TrackName(handle, drive, i));
        song.artist = Text(pod_TrackArtist(handle, drive, i));
        song.album = Text(pod_TrackAlbum(handle, drive, i));
        song.genre = Text(pod_TrackGenre(handle, drive, i));
        song.type = Text(pod_TrackType(handle, drive, i));
        song.seconds = pod_TrackSecond(handle, drive, i);
        song.number = pod_TrackNumber(handle, drive, i);
        songs.push_back(std::move(song));
    }
    return songs;
}

const std::optional<std::string>& PodText(const PodSong& song, PodField field)
{
    switch (field) {
    case PodField::Artist:
        return song.artist;
    case PodField::Album:
        return song.album;
    case PodField::Genre:
        return song.genre;
    case PodField::Type:
        return song.type;
    case PodField::Name:
    case PodField::Time:
        break;
    }
    return song.name;
}

int ComparePodSongs(const PodSong& a, const PodSong& b, PodField column, bool descending)
{
    int order = 0;
    if (column == PodField::Time) {
        order = a.seconds < b.seconds ? -1 : 1;
    } else {
        order = CompareTexts(PodText(a, column), PodText(b, column));
        if (order == 0 && column == PodField::Album)
            order = static_cast<int>(a.number) - static_cast<int>(b.number);
    }
    return descending ? -order : order;
}

int ComparePodFilterRows(const PodSong* a, const PodSong* b, PodField field, bool descending)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : a == nullptr ? -1 : 1;
    const int order = CompareTexts(PodText(*a, field), PodText(*b, field));
    return descending ? -order : order;
}

bool IsImportablePodType(const std::optional<std::string>& type, const std::string& videoWord)
{
    if (!type)
        return false;
    if (StartsWith(*type, "AAC") || StartsWith(*type, "AIFF") || StartsWith(*type, "WAV"))
        return true;
    return StartsWith(*type, "MPEG") && type->find("VIDEO") == std::string::npos &&
           (videoWord.empty() || type->find(videoWord) == std::string::npos);
}

std::string FormatPodTime(unsigned long seconds)
{
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lu:%02lu:%02lu", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else if (seconds >= 60)
        std::snprintf(text, sizeof text, "%lu:%02lu", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "0:%02lu", seconds);
    return text;
}

PodCopyResult CopyPodSongs(POD_HANDLE handle, int drive, const std::vector<PodSong>& songs, const std::string& folder,
                           PodCopyProgress progress, void* context)
{
    PodCopyResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    const int count = static_cast<int>(songs.size());
    for (int done = 0; done < count; ++done) {
        if (progress != nullptr && !progress(done, count, context)) {
            result.stopped = true;
            break;
        }
        const PodSong& song = songs[static_cast<std::size_t>(done)];
        char source[4096];
        if (pod_TrackPath(handle, drive, song.index, source, sizeof source) == 0) {
            ++result.failed;
            continue;
        }
        std::string stem;
        MakeSafeFileName(song.name.value_or(fs::path(source).stem().string()), &stem);
        const std::string target = FreeName(folder, stem, fs::path(source).extension().string());
        const std::string partial = target + ".part";
        error.clear();
        fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
        if (!error)
            fs::rename(partial, target, error);
        if (error) {
            fs::remove(partial, error);
            ++result.failed;
            continue;
        }
        result.written.push_back(target);
    }
    if (progress != nullptr && !result.stopped)
        progress(count, count, context);
    return result;
}
