// ALSA's side of a wave format, and the PCM set-up both directions share.
#pragma once

#include "WaveFormat.h"

#include <alsa/asoundlib.h>

namespace mme {

// Keeps ALSA from printing its own errors; safe to call any number of times.
void QuietAlsa();

snd_pcm_format_t ToAlsaFormat(const SampleFormat& format);

// Whether the PCM can take the format; the handle stays as it was.
bool AlsaAccepts(snd_pcm_t* pcm, const SampleFormat& format);

// Opens the PCM (non-blocking) set up for the format, or answers why not:
// WAVERR_BADFORMAT, MMSYSERR_ALLOCATED (busy), MMSYSERR_NODRIVER.
MMRESULT OpenAlsaPcm(const char* name, bool output, const SampleFormat& format, snd_pcm_t*& pcm,
                     snd_pcm_uframes_t& periodFrames, bool& canPause);

// WAVE_FORMAT_QUERY: opens, tests and closes.
MMRESULT QueryAlsaPcm(const char* name, bool output, const SampleFormat& format);

} // namespace mme
