// Manual- and auto-reset events. Names are accepted but not shared between
// processes yet: every call makes a new event.
#include "Waitable.h"
#include "win32/errors.h"
#include "win32/sync.h"

namespace {

class Event : public winbase::Waitable {
public:
    Event(bool manualReset, bool initialState) : manualReset_(manualReset), set_(initialState) {}
    bool signalled() const override { return set_; }
    void acquire() override
    {
        if (!manualReset_)
            set_ = false;
    }
    void set(bool state) { set_ = state; }

private:
    const bool manualReset_;
    bool set_; // guarded by WaitMutex
};

BOOL SetState(HANDLE event, bool state)
{
    auto object = winbase::FindObject<Event>(event);
    if (!object)
        return FALSE;
    std::lock_guard lock(winbase::WaitMutex());
    object->set(state);
    if (state)
        winbase::WakeWaiters();
    return TRUE;
}

} // namespace

HANDLE CreateEventA(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    (void)security;
    (void)name;
    HANDLE event = winbase::AddHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
    if (event != nullptr)
        SetLastError(ERROR_SUCCESS);
    return event;
}

BOOL SetEvent(HANDLE event)
{
    return SetState(event, true);
}

BOOL ResetEvent(HANDLE event)
{
    return SetState(event, false);
}
