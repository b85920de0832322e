// The status bar's progress pane as the progress displays see it. The status
// bar installs its pane when it exists; until then the calls do nothing.
#pragma once

#include "win32/types.h"

#include <string>

class StatusProgressPane {
public:
    virtual ~StatusProgressPane() = default;
    // style 1 shows a percentage.
    virtual void Begin(LONGLONG low, LONGLONG high, int style, const std::string& caption) = 0;
    virtual void SetPos(LONGLONG pos) = 0;
    virtual void End() = 0;
};

// Returns the pane it replaces; null removes it.
StatusProgressPane* SetStatusProgressPane(StatusProgressPane* pane);

void BeginStatusProgress(LONGLONG low, LONGLONG high, int style, const std::string& caption);
void SetStatusProgressPos(LONGLONG pos);
void EndStatusProgress();
