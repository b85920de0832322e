// The application's two song containers, as the render path and the import find them.
#pragma once

class SongContainer;

void SetSongContainers(SongContainer* first, SongContainer* second);
// The first song container; null before the application has made it.
SongContainer* GetSongContainer();
SongContainer* GetSecondSongContainer();

// The rate a song is rendered at, as the song open dialog offers it: 0 for
// 11025 Hz, 1 for 22050 Hz, 2 for 44100 Hz. It lasts as long as the process.
int* SongRenderRateChoice();
