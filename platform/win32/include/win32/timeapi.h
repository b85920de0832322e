// Millisecond clocks and integer helpers.
#pragma once

#include "win32/types.h"

#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

// Milliseconds on a monotonic clock, wrapping at 2^32.
DWORD timeGetTime();
DWORD GetTickCount();
ULONGLONG GetTickCount64();
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

// number x numerator / denominator through 64 bits, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit in an int.
int MulDiv(int number, int numerator, int denominator);
