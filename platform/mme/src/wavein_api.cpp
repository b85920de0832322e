// The exported wave-in calls.
#include "DeviceRef.h"
#include "InputStream.h"
#include "OpenDevice.h"
#include "StreamTable.h"

#include <algorithm>
#include <cstring>

using namespace mme;

namespace {

std::shared_ptr<InputStream> Input(HWAVEIN device)
{
    return std::static_pointer_cast<InputStream>(FindStream(reinterpret_cast<DWORD_PTR>(device), false));
}

} // namespace

UINT waveInGetNumDevs()
{
    return static_cast<UINT>(ListDevices(false)->size());
}

MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, LPWAVEINCAPSA caps, UINT capsSize)
{
    return FillDeviceCaps(deviceId, false, caps, capsSize, [](WAVEINCAPSA&, const DeviceEntry&) {});
}

MMRESULT waveInOpen(LPHWAVEIN device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags)
{
    DWORD_PTR handle = 0;
    const MMRESULT result =
        OpenDevice(false, device != nullptr ? &handle : nullptr, deviceId, format, callback, instance, flags);
    if (device != nullptr && (flags & WAVE_FORMAT_QUERY) == 0)
        *device = reinterpret_cast<HWAVEIN>(handle);
    return result;
}

MMRESULT waveInClose(HWAVEIN device)
{
    const auto stream = Input(device);
    if (!stream)
        return MMSYSERR_INVALHANDLE;
    const MMRESULT result = stream->Close();
    if (result == MMSYSERR_NOERROR)
        RemoveStream(reinterpret_cast<DWORD_PTR>(device));
    return result;
}

MMRESULT waveInPrepareHeader(HWAVEIN device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Input(device);
    return stream ? stream->Prepare(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInUnprepareHeader(HWAVEIN device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Input(device);
    return stream ? stream->Unprepare(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInAddBuffer(HWAVEIN device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Input(device);
    return stream ? stream->AddBuffer(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInStart(HWAVEIN device)
{
    const auto stream = Input(device);
    return stream ? stream->Start() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInStop(HWAVEIN device)
{
    const auto stream = Input(device);
    return stream ? stream->Stop() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInReset(HWAVEIN device)
{
    const auto stream = Input(device);
    return stream ? stream->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInGetPosition(HWAVEIN device, LPMMTIME time, UINT timeSize)
{
    const auto stream = Input(device);
    return stream ? stream->Position(time, timeSize) : MMSYSERR_INVALHANDLE;
}
