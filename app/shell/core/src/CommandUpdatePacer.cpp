#include "shell/CommandUpdatePacer.h"

bool CommandUpdatePacer::Due(DWORD now, LONG lastInput)
{
    // Unsigned differences stay right across the counters' wrap.
    const bool due = !ran_ || lastInput != lastInput_ || now - lastRun_ >= periodMs_;
    if (!due) {
        owed_ = true;
        return false;
    }
    ran_ = true;
    owed_ = false;
    lastRun_ = now;
    lastInput_ = lastInput;
    return true;
}
