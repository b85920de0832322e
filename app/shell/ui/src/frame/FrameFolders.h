// The folders and the song path the main frame keeps for the process.
#pragma once

// Program folder, the five remembered folders and an empty song path.
void InitFrameFolders();
// The five remembered folders back into the settings, for the next run.
void SaveFrameFolders();
// 260-byte buffers.
char* SongFileFolderBuffer();
char* CurrentSongPathBuffer();
