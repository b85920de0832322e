// Where an open device sends its messages: the CALLBACK_* kind of the open.
#pragma once

#include "win32/mmeapi.h"

namespace mme {

struct CallbackTarget {
    DWORD kind = CALLBACK_NULL;
    DWORD_PTR target = 0;   // function, event, window or thread id
    DWORD_PTR instance = 0;
    bool output = true;     // which procedure type a function has
};

// MMSYSERR_INVALFLAG for an unknown kind, MMSYSERR_INVALPARAM for a missing
// function, event or window.
MMRESULT MakeCallbackTarget(DWORD openFlags, DWORD_PTR callback, DWORD_PTR instance, bool output,
                            CallbackTarget& target);

// Calls the function, sets the event or hands the message to a hook.
void Deliver(const CallbackTarget& target, DWORD_PTR device, UINT message, DWORD_PTR param1, DWORD_PTR param2);

BOOL PostThreadHookMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace mme
