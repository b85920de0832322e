// A portable player made in a folder with libgpod itself: its song database
// and its music folder, each song's file copied in as a player keeps it.
#pragma once

#include <gpod/itdb.h>

#include <string>
#include <vector>

struct PlayerSong {
    std::string file; // copied onto the player
    std::string title, artist, album, genre, type; // empty: the song has none
    int seconds = 0;
    int number = 0;
};

inline gchar* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : g_strdup(text.c_str());
}

// True when the player was written; its name is that of its master playlist.
inline bool BuildPlayer(const std::string& mountPoint, const std::string& name, const std::vector<PlayerSong>& songs)
{
    if (!itdb_init_ipod(mountPoint.c_str(), nullptr, name.c_str(), nullptr))
        return false;
    Itdb_iTunesDB* db = itdb_parse(mountPoint.c_str(), nullptr);
    if (db == nullptr)
        return false;
    bool ok = true;
    for (const PlayerSong& song : songs) {
        Itdb_Track* track = itdb_track_new();
        track->title = OrNull(song.title);
        track->artist = OrNull(song.artist);
        track->album = OrNull(song.album);
        track->genre = OrNull(song.genre);
        track->filetype = OrNull(song.type);
        track->tracklen = song.seconds * 1000;
        track->track_nr = song.number;
        itdb_track_add(db, track, -1);
        itdb_playlist_add_track(itdb_playlist_mpl(db), track, -1);
        ok = ok && itdb_cp_track_to_ipod(track, song.file.c_str(), nullptr);
    }
    ok = ok && itdb_write(db, nullptr);
    itdb_free(db);
    return ok;
}
