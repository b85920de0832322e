// The percent display a waiting render shows when its request asks for one.
// The shell registers the display it opens over its active view; without one
// a render waits without showing anything.
#pragma once

#include "playback/RegisteredService.h"

#include <cstdint>

class OperationProgressDisplay {
public:
    virtual ~OperationProgressDisplay() = default;
    // titleId: the string id of the display's title; total frames to go.
    virtual void Begin(int titleId, std::int64_t total) = 0;
    // Shows the frames done and lets the display's window work; false once
    // the user has asked to cancel.
    virtual bool Update(std::int64_t position) = 0;
    virtual void End() = 0;
};

inline void SetOperationProgressDisplay(OperationProgressDisplay* display)
{
    RegisteredService<OperationProgressDisplay>::Set(display);
}
inline OperationProgressDisplay* GetOperationProgressDisplay()
{
    return RegisteredService<OperationProgressDisplay>::Get();
}
