// The song subsystem's services to the audio controller: the song renderer
// behind an operation's song source, and the containers the song recorder
// adds its recording tracks to.
#pragma once

// Registers both with the playback engine; the second-song flag tells which
// container takes recording tracks.
void RegisterSongServices();
void UnregisterSongServices();
void SetSecondSongSelected(bool selected);

// Adds an audio track to the song: an audio region item (rate, channels,
// bits, attribute and name, no file yet) and its event at the song start on
// the first free audio track; that track's index, -1 when all are in use.
class SongContainer;
struct SongTrackRecord;
int AddSongAudioTrack(SongContainer& song, const SongTrackRecord& track);
