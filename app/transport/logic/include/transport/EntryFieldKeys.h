// What a key does to the text of the position entry fields: the time field
// (minutes, seconds, milliseconds) and the thirteen-digit sample field. The
// windows map virtual keys to these and draw the text.
#pragma once

#include <string>

enum class EntryKey { Digit, Point, Minus, Backspace, Left, Right, Up, Down };

struct TimeFieldState {
    std::string text = "0000m00s000.00"; // MMMMmSSsmmm.dd
    int group = 0;                       // 0 minutes, 1 seconds, 2 milliseconds
    bool fresh = true;                   // the next digit starts the group anew
    int phase = 0;                       // 0 integer ms, 1 after '.', 2 after one decimal, 3 after two
};

// A text the display set ends in "ms"; the first edit drops it.
void TimeFieldKey(TimeFieldState& state, EntryKey key, int digit = 0);

struct SampleFieldState {
    std::string text = "0000000000000";
    int selection = -1; // -1 the whole number, 0..12 one digit
    bool fresh = true;
};

void SampleFieldKey(SampleFieldState& state, EntryKey key, int digit = 0);
