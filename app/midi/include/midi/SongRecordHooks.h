// The hooks around a record pass of the song player: the undo step saved
// before anything is recorded, and the finishing of a recorded take, which
// writes the take's recorded end into its audio item and clears what the
// take covers on its track.
#pragma once

#include "midi/EventBlockPool.h"

#include <cstdint>
#include <limits>

class TrackContainers;

// What the record pass tells the take hook.
struct SongRecordPass {
    // The song's audio track recorded into (264-271).
    int track = -1;
    // The tick the pass started at; none when the largest value.
    int32_t startTick = std::numeric_limits<int32_t>::max();
    // The audio item of the take awaiting its end; none when kNoPoolItem.
    uint16_t pendingItem = kNoPoolItem;
    // The take's end sample at the item's rate (its recorded frames after its start).
    uint32_t recordedEnd = 0;
    // 2 while the player plays along; the take is then finished only when asked (flag 1).
    int playMode = 0;
    bool secondSong = false;
    // -1 until the first call for this take has written its end.
    int takeCounter = -1;
};

// The process's one record pass.
SongRecordPass& CurrentSongRecordPass();

// Arms a new undo step of the first song, dropping the redo steps and
// keeping the newest steps below the limit; saving is possible again after a failure.
void BeginSongUndoStep(int kind);
// Saves the track of container (the first song when null) into the first
// song's newest step: non-zero when the step holds it, 0 when saving failed.
int SaveSongTrackForUndo(TrackContainers* container, int track);
// Finishes the pending take: its end into its item, the track cleared
// from the pass's start tick + 1 to the take's end, its pending mark off.
void ApplySongAudioEventAtPosition(int flag);
// The record pass stopped at tick.
void EndSongAudioRecording(int32_t tick);
