// Reading Standard MIDI Files (formats 0 and 1) into a song container:
// notes, controllers, programs, pressure, pitch bend and SysEx on MIDI
// tracks, one part for each channel of each file track; tempo on the tempo
// track, time signatures as measures; track names as part names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class SongContainer;

enum SmfImportResult {
    kSmfImported = 0,
    kSmfNotMidi = -1,
    kSmfMalformed = -2,
    kSmfUnsupported = -3,
    kSmfUnreadable = -4,
};

// Fills the song from the file's bytes; on failure the song is left as it
// was and error says why.
int ImportStandardMidiFile(SongContainer& song, const uint8_t* data, size_t size, std::string* error);
// The import command's loading step: reads a ".mid" (or ".midi", ".smf")
// file; the maker's own song files are refused with a message.
int ImportSongFile(SongContainer& song, const std::string& path, std::string* error);
