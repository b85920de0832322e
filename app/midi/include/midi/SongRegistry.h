// The application's two song containers, as the render path and the import find them.
#pragma once

class SongContainer;

void SetSongContainers(SongContainer* first, SongContainer* second);
// The first song container; null before the application has made it.
SongContainer* GetSongContainer();
SongContainer* GetSecondSongContainer();
