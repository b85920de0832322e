#include "CallbackTarget.h"

#include "win32/mmehooks.h"
#include "win32/sync.h"

namespace mme {

MMRESULT MakeCallbackTarget(DWORD openFlags, DWORD_PTR callback, DWORD_PTR instance, bool output,
                            CallbackTarget& target)
{
    const DWORD kind = openFlags & CALLBACK_TYPEMASK;
    switch (kind) {
    case CALLBACK_NULL:
        break;
    case CALLBACK_FUNCTION:
    case CALLBACK_EVENT:
    case CALLBACK_WINDOW:
    case CALLBACK_THREAD:
        if (callback == 0)
            return MMSYSERR_INVALPARAM;
        break;
    default:
        return MMSYSERR_INVALFLAG;
    }
    target.kind = kind;
    target.target = kind == CALLBACK_NULL ? 0 : callback;
    target.instance = instance;
    target.output = output;
    return MMSYSERR_NOERROR;
}

void Deliver(const CallbackTarget& target, DWORD_PTR device, UINT message, DWORD_PTR param1, DWORD_PTR param2)
{
    switch (target.kind) {
    case CALLBACK_FUNCTION:
        if (target.output)
            reinterpret_cast<WAVEOUTPROC>(target.target)(reinterpret_cast<HWAVEOUT>(device), message,
                                                         target.instance, param1, param2);
        else
            reinterpret_cast<WAVEINPROC>(target.target)(reinterpret_cast<HWAVEIN>(device), message,
                                                        target.instance, param1, param2);
        break;
    case CALLBACK_EVENT:
        SetEvent(reinterpret_cast<HANDLE>(target.target));
        break;
    case CALLBACK_WINDOW:
        mmePostWindowMessage(reinterpret_cast<HWND>(target.target), message, static_cast<WPARAM>(device),
                             static_cast<LPARAM>(param1));
        break;
    case CALLBACK_THREAD:
        PostThreadHookMessage(static_cast<DWORD>(target.target), message, static_cast<WPARAM>(device),
                              static_cast<LPARAM>(param1));
        break;
    default:
        break;
    }
}

} // namespace mme
