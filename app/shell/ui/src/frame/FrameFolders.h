// The folders and the song path the main frame keeps for the process.
#pragma once

// Program folder, the five remembered folders and an empty song path.
void InitFrameFolders();
// 260-byte buffers.
char* SongFileFolderBuffer();
char* CurrentSongPathBuffer();
