#include "AlsaFormat.h"

#include "win32/mmeapi.h"

#include <cerrno>
#include <cstdarg>
#include <mutex>

namespace mme {

namespace {

constexpr unsigned kBufferTimeUs = 200000;
constexpr unsigned kPeriodTimeUs = 20000;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

MMRESULT OpenError(int err)
{
    if (err == -EBUSY || err == -EAGAIN)
        return MMSYSERR_ALLOCATED;
    if (err == -ENOMEM)
        return MMSYSERR_NOMEM;
    return MMSYSERR_NODRIVER;
}

// Rates are exact: what the caller reads as a position must be its own rate.
bool ApplyFormat(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, const SampleFormat& format)
{
    return snd_pcm_hw_params_set_access(pcm, params, SND_PCM_ACCESS_RW_INTERLEAVED) == 0 &&
           snd_pcm_hw_params_set_format(pcm, params, ToAlsaFormat(format)) == 0 &&
           snd_pcm_hw_params_set_channels(pcm, params, format.channels) == 0 &&
           snd_pcm_hw_params_set_rate(pcm, params, format.rate, 0) == 0;
}

} // namespace

void QuietAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

snd_pcm_format_t ToAlsaFormat(const SampleFormat& format)
{
    if (format.isFloat)
        return format.bits == 64 ? SND_PCM_FORMAT_FLOAT64_LE : SND_PCM_FORMAT_FLOAT_LE;
    switch (format.bits) {
    case 8: return SND_PCM_FORMAT_U8;
    case 16: return SND_PCM_FORMAT_S16_LE;
    case 24: return SND_PCM_FORMAT_S24_3LE;
    // Fewer valid bits sit at the top of the container: still plain 32-bit.
    case 32: return SND_PCM_FORMAT_S32_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
    }
}

bool AlsaAccepts(snd_pcm_t* pcm, const SampleFormat& format)
{
    snd_pcm_hw_params_t* params = nullptr;
    if (snd_pcm_hw_params_malloc(&params) < 0)
        return false;
    // Narrowing a scratch parameter set tests the whole combination, and
    // installs nothing.
    const bool ok = snd_pcm_hw_params_any(pcm, params) >= 0 && ApplyFormat(pcm, params, format);
    snd_pcm_hw_params_free(params);
    return ok;
}

MMRESULT OpenAlsaPcm(const char* name, bool output, const SampleFormat& format, snd_pcm_t*& pcm,
                     snd_pcm_uframes_t& periodFrames, bool& canPause)
{
    QuietAlsa();
    const int opened =
        snd_pcm_open(&pcm, name, output ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (opened < 0) {
        pcm = nullptr;
        return OpenError(opened);
    }
    MMRESULT result = WAVERR_BADFORMAT;
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_sw_params_t* sw = nullptr;
    if (snd_pcm_hw_params_malloc(&hw) == 0 && snd_pcm_sw_params_malloc(&sw) == 0 &&
        snd_pcm_hw_params_any(pcm, hw) >= 0 && ApplyFormat(pcm, hw, format)) {
        unsigned bufferUs = kBufferTimeUs;
        unsigned periodUs = kPeriodTimeUs;
        snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferUs, nullptr);
        snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodUs, nullptr);
        snd_pcm_uframes_t period = 0;
        if (snd_pcm_hw_params(pcm, hw) == 0 && snd_pcm_hw_params_get_period_size(hw, &period, nullptr) == 0 &&
            snd_pcm_sw_params_current(pcm, sw) == 0) {
            // Playback starts with the first period, not once the ring is full.
            if (output)
                snd_pcm_sw_params_set_start_threshold(pcm, sw, period);
            result = snd_pcm_sw_params(pcm, sw) == 0 ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
            periodFrames = period == 0 ? 1024 : period;
            canPause = snd_pcm_hw_params_can_pause(hw) != 0;
        }
    }
    if (sw != nullptr)
        snd_pcm_sw_params_free(sw);
    if (hw != nullptr)
        snd_pcm_hw_params_free(hw);
    if (result != MMSYSERR_NOERROR) {
        snd_pcm_close(pcm);
        pcm = nullptr;
    }
    return result;
}

MMRESULT QueryAlsaPcm(const char* name, bool output, const SampleFormat& format)
{
    QuietAlsa();
    snd_pcm_t* pcm = nullptr;
    const int opened =
        snd_pcm_open(&pcm, name, output ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (opened < 0)
        return OpenError(opened);
    const bool accepted = AlsaAccepts(pcm, format);
    snd_pcm_close(pcm);
    return accepted ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

} // namespace mme
