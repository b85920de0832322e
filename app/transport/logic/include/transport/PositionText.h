// The texts of the position display and of its entry fields, and the frames
// that typed entries stand for.
#pragma once

#include <cstdint>
#include <string>

struct PositionTimeText {
    std::string minutes;      // "%d", empty when 0
    std::string seconds;      // "%02d", empty when minutes and seconds are 0
    std::string milliseconds; // "%04.2f", six characters wide when minutes or seconds show
};

// A rate of 0 or below shows the position as 0.
PositionTimeText FormatPositionTime(std::int64_t frames, int sampleRate);

// The time entry's opening text, "0001m05s123.45ms".
std::string TimeEntryText(std::int64_t frames, int sampleRate);
// The frame of a time entry ("MMMMmSSsmmm.dd"); false when the layout does not match.
bool ParseTimeEntry(const std::string& text, int sampleRate, std::int64_t* frame);

// The sample entry's opening text: thirteen digits.
std::string SampleEntryText(std::int64_t position);
// Thirteen leading digits; false otherwise.
bool ParseSampleEntry(const std::string& text, std::int64_t* value);

struct BeatEntrySettings {
    std::uint8_t timeSignature = 0x33; // high nibble beats per bar - 1, low nibble beat unit - 1
    std::uint16_t tempo = 12000;       // hundredths of a beat per minute
    std::int64_t origin = 0;           // the frame where bar 1 starts
};

// The beat entry's opening text, "000-12.01.000".
std::string BeatEntryText(int bar, int beat, int tick);
// The frame of a beat entry ("BBBBBB.bb.ttt"); false when the layout does not
// match or the tempo is 0, which gives no beat length.
bool ParseBeatEntry(const std::string& text, const BeatEntrySettings& settings, int sampleRate, std::int64_t* frame);
