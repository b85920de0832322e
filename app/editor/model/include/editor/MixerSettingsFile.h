// The mixer-settings side file of an audio file (its path with ".ses"
// appended), read only: a 27-byte header "Quor len 6.0 MixerData 2.00" (or
// "1.00"), a 32-bit little-endian length N and N bytes of mixer state; after
// "2.00" the 30-byte "Quor len 6.0 AutomateData 1.00", a length M and M bytes
// of automation stream.
#pragma once

#include <cstddef>
#include <vector>

class CAutomationTrack;
class WaveEditorModel;

enum class MixerSettingsRead {
    NotSettings, // foreign header or too short: nothing taken
    MixerOnly,   // the mixer state, no automation
    WithAutomation,
};

// Parses the file's bytes. The blob becomes N followed by the N bytes; the
// stream goes to the track. Lengths that run past the end of the bytes are
// refused, so a damaged file never drives an allocation.
MixerSettingsRead ParseMixerSettings(const unsigned char* bytes, std::size_t size, std::vector<unsigned char>* blob,
                                     CAutomationTrack* track);

// The open flow's step: marks the mixer state pending, drops the old blob
// and reads sourcePath + ".ses" when it exists.
void LoadMixerSettingsFile(WaveEditorModel& model, const char* sourcePath);
