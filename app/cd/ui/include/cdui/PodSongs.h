// The songs of a portable player as the import dialog lists, filters, sorts
// and copies them.
#pragma once

#include "PodAccess/PodPlayers.h"

#include <optional>
#include <string>
#include <vector>

struct PodSong {
    int index = 0; // on the player
    std::optional<std::string> name, artist, album, genre, type;
    unsigned long seconds = 0;
    unsigned short number = 0;
};

enum class PodField { Name, Time, Artist, Album, Genre, Type };

// The player's songs in its order; empty when its song list cannot be read.
std::vector<PodSong> ReadPodSongs(POD_HANDLE handle, int drive);
const std::optional<std::string>& PodText(const PodSong& song, PodField field);

// Negative, 0 or positive as a sorts before, with or after b in that column;
// texts byte by byte, a song with a text before one without, equal albums
// by track number, equal times after.
int ComparePodSongs(const PodSong& a, const PodSong& b, PodField column, bool descending);
// The rows of a genre, artist or album filter list: the "All" row (null) first.
int ComparePodFilterRows(const PodSong* a, const PodSong* b, PodField field, bool descending);

// Audio the editor can open: AAC, AIFF, WAV, and MPEG that is not video
// (neither the English word nor the interface's own).
bool IsImportablePodType(const std::optional<std::string>& type, const std::string& videoWord);
// "h:mm:ss" from an hour, "m:ss" from a minute, else "0:ss".
std::string FormatPodTime(unsigned long seconds);

// Copies the songs' files into the folder as "<name><extension>" (" (2)" and
// on when taken; characters a file name cannot hold become full-width). The
// progress callback gets (done, count) before each song and false from it
// stops; a song copied only in part leaves no file.
struct PodCopyResult {
    std::vector<std::string> written;
    int failed = 0;
    bool stopped = false;
};
using PodCopyProgress = bool (*)(int done, int count, void* context);
PodCopyResult CopyPodSongs(POD_HANDLE handle, int drive, const std::vector<PodSong>& songs, const std::string& folder,
                           PodCopyProgress progress, void* context);
