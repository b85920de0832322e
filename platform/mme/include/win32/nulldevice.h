// Control of the null wave device: the last output and the last input device,
// named NULLDEVICE_NAME. It plays and records nothing, on a virtual clock, and
// can be scripted to fail, for tests and for runs without a sound card.
//
// Environment, read once when the library is first used:
//   QA_AUDIO_DEVICES=null  hides the ALSA devices (the null device is then 0).
//   QA_NULL_AUDIO=<script> applies a script as NullDevice_Configure does.
#pragma once

#include "win32/mmeapi.h"

#define NULLDEVICE_NAME "Null Audio Device"

// Clock: buffers last their real time, are consumed as soon as they are
// queued, or only when NullDevice_AdvanceClock moves the virtual clock.
#define NULLCLOCK_REALTIME 0u
#define NULLCLOCK_INSTANT 1u
#define NULLCLOCK_STEPPED 2u

#define NULLDIR_OUTPUT 1u
#define NULLDIR_INPUT 2u
#define NULLDIR_BOTH 3u

// No driver: at open (MMSYSERR_NODRIVER from the open, queries included), or
// lost (open devices answer MMSYSERR_NODRIVER to every buffer queued).
#define NULLNODRIVER_NONE 0u
#define NULLNODRIVER_OPEN 1u
#define NULLNODRIVER_LOST 2u

// Input signal: silence, or a sine of the given frequency at half full scale,
// its phase counted from position 0.
#define NULLSIGNAL_SILENCE 0u
#define NULLSIGNAL_TONE 1u

#define NULLDEVICE_MAX_RULES 16u
#define NULLDEVICE_MAX_ATTEMPTS 256u

// One open of the null device, queries included, in the order they came.
struct NULLDEVICEATTEMPT {
    UINT direction;                // NULLDIR_OUTPUT or NULLDIR_INPUT
    DWORD flags;                   // the open flags
    MMRESULT result;               // what the open answered
    WAVEFORMATEXTENSIBLE format;   // the caller's 18 bytes (all 40 when extensible), rest 0
};

// Back to the defaults: real-time clock, no delay, no faults, silence, full
// volume, empty attempt log. The environment script is not applied again;
// whether ALSA devices are hidden does not change.
void NullDevice_Reset();

void NullDevice_SetClock(UINT clock);
// Stepped clock: moves the virtual time of every running null device and
// returns once each has consumed it and its messages are delivered (unless
// called from a device callback). FALSE with another clock.
BOOL NullDevice_AdvanceClock(DWORD milliseconds);
// Every buffer waits this long (wall time) at the head of the queue before
// the clock may consume it.
void NullDevice_SetBufferDelay(DWORD milliseconds);
void NullDevice_SetNoDriver(UINT when, UINT directions);
// Opens (and queries) matching every given field are answered with `answer`
// (WAVERR_BADFORMAT, or another result); 0 for a field matches anything. The
// tag is the record's own (WAVE_FORMAT_EXTENSIBLE for an extensible one).
// FALSE when NULLDEVICE_MAX_RULES are already set or answer is 0.
BOOL NullDevice_RefuseFormat(UINT directions, WORD tag, DWORD rate, WORD bits, WORD channels, MMRESULT answer);
void NullDevice_SetInputSignal(UINT signal, DWORD frequency);
void NullDevice_HideSystemDevices(BOOL hide);

// Items separated by ';' or ',', applied all or none (FALSE on any error):
//   clock=realtime|instant|stepped    delay=<ms>
//   nodriver=open|lost[@in|@out]      input=silence|tone[:<Hz>]
//   refuse=extensible|float|pcm|tag:<n>|rate:<Hz>|bits:<n>|channels:<n>[@in|@out]
// Refusals answer WAVERR_BADFORMAT. Numbers are decimal or 0x hexadecimal.
BOOL NullDevice_Configure(const char* script);

// Null devices now open, both directions.
UINT NullDevice_GetOpenCount();
UINT NullDevice_GetAttemptCount();
BOOL NullDevice_GetAttempt(UINT index, NULLDEVICEATTEMPT* attempt);
void NullDevice_ClearAttempts();
