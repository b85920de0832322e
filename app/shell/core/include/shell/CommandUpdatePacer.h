// When the idle pass updates the command states of the frame's bars. The pass
// asks every button's handler; run after each timer tick while audio plays,
// it costs more than the ticks themselves. It runs at once after input, and
// otherwise at most once a period; a pass put off is owed until it runs.
// UI thread only.
#pragma once

#include "win32/types.h"

class CommandUpdatePacer {
public:
    static constexpr DWORD kDefaultPeriodMs = 100;

    explicit CommandUpdatePacer(DWORD periodMs = kDefaultPeriodMs) : periodMs_(periodMs) {}

    // True when the pass runs now (it then counts as done): the first time,
    // when the input time differs from the last pass's, or a period after it.
    // `now` and `lastInput` are millisecond counters that may wrap.
    bool Due(DWORD now, LONG lastInput);
    // A pass was put off and has not run since.
    bool Owed() const { return owed_; }
    DWORD PeriodMs() const { return periodMs_; }

private:
    DWORD periodMs_;
    bool ran_ = false;
    bool owed_ = false;
    DWORD lastRun_ = 0;
    LONG lastInput_ = 0;
};
