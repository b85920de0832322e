// The player part of the portable-player access library: the players that
// are mounted, their names and songs, and ejecting them. Every call takes the
// handle from pod_Init first; a player is named by the drive number pod_Drive
// gives, which stays the same for a player while the handle lives.
#pragma once

#ifndef PODACCESS_API
#define PODACCESS_API __attribute__((visibility("default")))
#endif

using POD_HANDLE = struct PodSession*;

// Players are the mounted file systems holding a player's song database,
// and the folders named in QA_POD_MOUNTS (separated by ':').
PODACCESS_API POD_HANDLE pod_Init();
PODACCESS_API int pod_Exit(POD_HANDLE handle);
// The number of players found; 0 when none (or a null handle).
PODACCESS_API int pod_Count(POD_HANDLE handle);
// The drive number of the player at index (0-based), -1 for a bad index.
PODACCESS_API int pod_Drive(POD_HANDLE handle, int index);
// The player's display name, NUL-terminated and cut to size; empty for an unknown drive.
PODACCESS_API void pod_Name(POD_HANDLE handle, int drive, char* buffer, int size);
// Looks for players again; nonzero when the set of players changed.
PODACCESS_API int pod_DeviceCheck(POD_HANDLE handle);
// Loads the player's song list; nonzero on success.
PODACCESS_API int pod_Read(POD_HANDLE handle, int drive);
// The number of songs loaded by pod_Read, 0 before.
PODACCESS_API int pod_TrackCount(POD_HANDLE handle, int drive);
// Texts stay valid while the song list is loaded; null when the song has none.
PODACCESS_API const char* pod_TrackName(POD_HANDLE handle, int drive, int track);
PODACCESS_API const char* pod_TrackArtist(POD_HANDLE handle, int drive, int track);
PODACCESS_API const char* pod_TrackAlbum(POD_HANDLE handle, int drive, int track);
PODACCESS_API const char* pod_TrackGenre(POD_HANDLE handle, int drive, int track);
PODACCESS_API const char* pod_TrackType(POD_HANDLE handle, int drive, int track);
PODACCESS_API unsigned long pod_TrackSecond(POD_HANDLE handle, int drive, int track);
PODACCESS_API unsigned short pod_TrackNumber(POD_HANDLE handle, int drive, int track);
// The path of the song's file on the mounted player, NUL-terminated; the
// byte count without the terminator, 0 when the song has no file or the
// buffer is too small.
PODACCESS_API int pod_TrackPath(POD_HANDLE handle, int drive, int track, char* buffer, int size);
// 0 when the player was ejected.
PODACCESS_API int pod_Eject(POD_HANDLE handle, int drive);
