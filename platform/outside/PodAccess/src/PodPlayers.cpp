#include "PodAccess/PodPlayers.h"

#include "PlayerMounts.h"

#include <gpod/itdb.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct DatabaseFree {
    void operator()(Itdb_iTunesDB* db) const { itdb_free(db); }
};

struct Player {
    std::string mountPoint;
    std::unique_ptr<Itdb_iTunesDB, DatabaseFree> songs; // loaded by pod_Read
    std::vector<Itdb_Track*> tracks;
};

const char* TextOrNull(const gchar* text)
{
    return text != nullptr && text[0] != '\0' ? text : nullptr;
}

// The name the player gives itself (its master playlist), else its folder's.
std::string PlayerName(const std::string& mountPoint)
{
    std::string name;
    if (Itdb_iTunesDB* db = itdb_parse(mountPoint.c_str(), nullptr)) {
        if (Itdb_Playlist* master = itdb_playlist_mpl(db); master != nullptr && master->name != nullptr)
            name = master->name;
        itdb_free(db);
    }
    if (name.empty()) {
        const std::size_t slash = mountPoint.find_last_of('/', mountPoint.size() > 1 ? mountPoint.size() - 2 : 0);
        name = slash == std::string::npos ? mountPoint : mountPoint.substr(slash + 1);
    }
    return name;
}

} // namespace

struct PodSession {
    std::map<std::string, int> driveOfMount; // kept so a player keeps its number
    std::vector<int> connected;              // drive numbers in the order found
    std::map<int, Player> players;
    std::map<int, std::string> names;
    int nextDrive = 1;

    // True when the set of players differs from before.
    bool Rescan()
    {
        std::vector<int> found;
        for (const std::string& mount : FindPlayerMounts()) {
            auto [entry, added] = driveOfMount.try_emplace(mount, nextDrive);
            if (added)
                ++nextDrive;
            found.push_back(entry->second);
            if (players.find(entry->second) == players.end()) {
                players[entry->second].mountPoint = mount;
                names[entry->second] = PlayerName(mount);
            }
        }
        for (auto it = players.begin(); it != players.end();) {
            if (std::find(found.begin(), found.end(), it->first) == found.end()) {
                names.erase(it->first);
                it = players.erase(it);
            } else {
                ++it;
            }
        }
        const bool changed = found != connected;
        connected = std::move(found);
        return changed;
    }

    Player* Find(int drive)
    {
        const auto it = players.find(drive);
        return it == players.end() ? nullptr : &it->second;
    }

    Itdb_Track* Track(int drive, int index)
    {
        Player* player = Find(drive);
        if (player == nullptr || index < 0 || static_cast<std::size_t>(index) >= player->tracks.size())
            return nullptr;
        return player->tracks[static_cast<std::size_t>(index)];
    }
};

POD_HANDLE pod_Init()
{
    auto* session = new PodSession;
    session->Rescan();
    return session;
}

int pod_Exit(POD_HANDLE handle)
{
    delete handle;
    return 0;
}

int pod_Count(POD_HANDLE handle)
{
    return handle != nullptr ? static_cast<int>(handle->connected.size()) : 0;
}

int pod_Drive(POD_HANDLE handle, int index)
{
    if (handle == nullptr || index < 0 || static_cast<std::size_t>(index) >= handle->connected.size())
        return -1;
    return handle->connected[static_cast<std::size_t>(index)];
}

void pod_Name(POD_HANDLE handle, int drive, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    buffer[0] = '\0';
    if (handle == nullptr)
        return;
    const auto it = handle->names.find(drive);
    if (it == handle->names.end())
        return;
    const std::size_t length = std::min(it->second.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->second.data(), length);
    buffer[length] = '\0';
}

int pod_DeviceCheck(POD_HANDLE handle)
{
    return handle != nullptr && handle->Rescan() ? 1 : 0;
}

int pod_Read(POD_HANDLE handle, int drive)
{
    Player* player = handle != nullptr ? handle->Find(drive) : nullptr;
    if (player == nullptr)
        return 0;
    player->tracks.clear();
    player->songs.reset(itdb_parse(player->mountPoint.c_str(), nullptr));
    if (!player->songs)
        return 0;
    for (GList* item = player->songs->tracks; item != nullptr; item = item->next)
        player->tracks.push_back(static_cast<Itdb_Track*>(item->data));
    return 1;
}

int pod_TrackCount(POD_HANDLE handle, int drive)
{
    Player* player = handle != nullptr ? handle->Find(drive) : nullptr;
    return player != nullptr ? static_cast<int>(player->tracks.size()) : 0;
}

namespace {

Itdb_Track* SongOf(POD_HANDLE handle, int drive, int track)
{
    return handle != nullptr ? handle->Track(drive, track) : nullptr;
}

const char* SongText(POD_HANDLE handle, int drive, int track, gchar* Itdb_Track::*field)
{
    const Itdb_Track* song = SongOf(handle, drive, track);
    return song != nullptr ? TextOrNull(song->*field) : nullptr;
}

} // namespace

const char* pod_TrackName(POD_HANDLE handle, int drive, int track)
{
    return SongText(handle, drive, track, &Itdb_Track::title);
}

const char* pod_TrackArtist(POD_HANDLE handle, int drive, int track)
{
    return SongText(handle, drive, track, &Itdb_Track::artist);
}

const char* pod_TrackAlbum(POD_HANDLE handle, int drive, int track)
{
    return SongText(handle, drive, track, &Itdb_Track::album);
}

const char* pod_TrackGenre(POD_HANDLE handle, int drive, int track)
{
    return SongText(handle, drive, track, &Itdb_Track::genre);
}

const char* pod_TrackType(POD_HANDLE handle, int drive, int track)
{
    return SongText(handle, drive, track, &Itdb_Track::filetype);
}

unsigned long pod_TrackSecond(POD_HANDLE handle, int drive, int track)
{
    const Itdb_Track* song = SongOf(handle, drive, track);
    return song != nullptr && song->tracklen > 0 ? static_cast<unsigned long>(song->tracklen) / 1000 : 0;
}

unsigned short pod_TrackNumber(POD_HANDLE handle, int drive, int track)
{
    const Itdb_Track* song = SongOf(handle, drive, track);
    return song != nullptr && song->track_nr > 0 ? static_cast<unsigned short>(song->track_nr) : 0;
}

int pod_TrackPath(POD_HANDLE handle, int drive, int track, char* buffer, int size)
{
    Itdb_Track* song = SongOf(handle, drive, track);
    if (song == nullptr || buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = '\0';
    gchar* path = itdb_filename_on_ipod(song);
    if (path == nullptr)
        return 0;
    const std::size_t length = std::strlen(path);
    const bool fits = length < static_cast<std::size_t>(size);
    if (fits)
        std::memcpy(buffer, path, length + 1);
    g_free(path);
    return fits ? static_cast<int>(length) : 0;
}

int pod_Eject(POD_HANDLE handle, int drive)
{
    Player* player = handle != nullptr ? handle->Find(drive) : nullptr;
    if (player == nullptr)
        return -1;
    // The system's eject tool unmounts the player and ejects its medium.
    std::string tool = "eject", mountPoint = player->mountPoint;
    char* arguments[] = {tool.data(), mountPoint.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "eject", nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return 0;
}
