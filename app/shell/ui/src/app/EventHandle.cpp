#include "shellui/EventHandle.h"

#include "win32/files.h"
#include "win32/sync.h"

EventHandle::EventHandle() : handle_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

EventHandle::~EventHandle()
{
    if (handle_)
        CloseHandle(handle_);
}
