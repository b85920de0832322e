// One event for the life of the object: unnamed, manual-reset, starting
// non-signalled; closed at destruction.
#pragma once

#include "win32/types.h"

class EventHandle {
public:
    EventHandle();
    ~EventHandle();
    EventHandle(const EventHandle&) = delete;
    EventHandle& operator=(const EventHandle&) = delete;

    // Null when the event could not be made.
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};
