// The progress router: one progress display at a time, on the status bar's
// pane and on the callbacks a running operation installs.
#pragma once

#include "win32/types.h"

// Non-zero to go on.
using ProgressPositionCallback = BOOL (*)(LONGLONG position, LONGLONG total, void* object);
using ProgressUpdateCallback = int (*)(void* filterManager);

struct ProgressCallbackRecord {
    ProgressPositionCallback position;
    void* object;
    LONGLONG total;
    ProgressUpdateCallback update;
    int lastUpdateResult;
    void* filterManager;
};

// Remembers the caption for the status pane; shows nothing before the total.
BOOL BeginProgress(UINT captionId);
// Serves a display no caller asks for: does nothing.
int PumpProgressMessages();
// With callbacks installed the total goes to their record, and a flag of 0
// stops there; otherwise the status pane starts with the caption's string.
void SetProgressTotal(LONGLONG total, BOOL flag);
void SetProgressPos(LONGLONG position);
void EndProgress();

void SetProgressCallbacks(ProgressPositionCallback position, void* object, ProgressUpdateCallback update,
                          void* filterManager);
// The callback's answer; TRUE (go on) when none is installed.
BOOL CallProgressCallback(LONGLONG position);
void CallProgressUpdate();
// The installed record, or null.
const ProgressCallbackRecord* CurrentProgressCallbacks();
