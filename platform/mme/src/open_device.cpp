#include "OpenDevice.h"

#include "AlsaFormat.h"
#include "AlsaStreams.h"
#include "DeviceList.h"
#include "NullConfig.h"
#include "NullStreams.h"
#include "StreamTable.h"

namespace mme {

namespace {

constexpr DWORD kKnownFlags = CALLBACK_TYPEMASK | WAVE_FORMAT_QUERY | WAVE_ALLOWSYNC | WAVE_MAPPED | WAVE_FORMAT_DIRECT;

MMRESULT OpenNull(bool output, const DeviceEntry& device, const WAVEFORMATEX& format, DWORD flags,
                  std::shared_ptr<WaveStream>& stream)
{
    SampleFormat parsed;
    const bool usable = ParseWaveFormat(format, parsed);
    const UINT direction = output ? NULLDIR_OUTPUT : NULLDIR_INPUT;
    const MMRESULT answer = NullOpenAnswer(direction, format, usable);
    LogNullAttempt({direction, flags, answer, CopyWaveFormat(format)});
    if (answer != MMSYSERR_NOERROR || (flags & WAVE_FORMAT_QUERY) != 0)
        return answer;
    if (output)
        stream = std::make_shared<NullOutput>(device, parsed);
    else
        stream = std::make_shared<NullInput>(device, parsed);
    return MMSYSERR_NOERROR;
}

template <class Stream>
MMRESULT OpenAlsaStream(const DeviceEntry& device, const SampleFormat& format, std::shared_ptr<WaveStream>& stream)
{
    auto opened = std::make_shared<Stream>(device, format);
    const MMRESULT result = opened->Open();
    if (result == MMSYSERR_NOERROR)
        stream = std::move(opened);
    return result;
}

MMRESULT OpenAlsa(bool output, const DeviceEntry& device, const WAVEFORMATEX& format, DWORD flags,
                  std::shared_ptr<WaveStream>& stream)
{
    SampleFormat parsed;
    if (!ParseWaveFormat(format, parsed))
        return WAVERR_BADFORMAT;
    if ((flags & WAVE_FORMAT_QUERY) != 0)
        return QueryAlsaPcm(device.pcm.c_str(), output, parsed);
    return output ? OpenAlsaStream<AlsaOutput>(device, parsed, stream)
                  : OpenAlsaStream<AlsaInput>(device, parsed, stream);
}

} // namespace

MMRESULT OpenDevice(bool output, DWORD_PTR* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags)
{
    const bool query = (flags & WAVE_FORMAT_QUERY) != 0;
    if (handle != nullptr && !query)
        *handle = 0;
    if ((flags & ~kKnownFlags) != 0)
        return MMSYSERR_INVALFLAG;
    if (format == nullptr || (handle == nullptr && !query))
        return MMSYSERR_INVALPARAM;
    DeviceEntry device;
    if (!FindDevice(deviceId, output, device))
        return MMSYSERR_BADDEVICEID;
    CallbackTarget target;
    if (!query) {
        const MMRESULT checked = MakeCallbackTarget(flags, callback, instance, output, target);
        if (checked != MMSYSERR_NOERROR)
            return checked;
    }
    std::shared_ptr<WaveStream> stream;
    const MMRESULT result = device.backend == Backend::Null ? OpenNull(output, device, *format, flags, stream)
                                                            : OpenAlsa(output, device, *format, flags, stream);
    if (result != MMSYSERR_NOERROR || query)
        return result;
    const DWORD_PTR opened = NewHandle();
    stream->Begin(opened, target);
    AddStream(opened, stream);
    *handle = opened;
    return MMSYSERR_NOERROR;
}

} // namespace mme
