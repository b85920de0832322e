// The MIDI player's process-wide state record: a finished rendering hands
// over its own, and the busy test reads its song-recording flag.
#pragma once

struct MidiPlayerState {
    // A record pass of the song player runs.
    bool songRecording = false;
};

MidiPlayerState& TheMidiPlayerState();
