// The exported wave-out calls.
#include "DeviceRef.h"
#include "OpenDevice.h"
#include "OutputStream.h"
#include "StreamTable.h"
#include "VolumeStore.h"

#include <algorithm>
#include <cstring>

using namespace mme;

namespace {

std::shared_ptr<OutputStream> Output(HWAVEOUT device)
{
    return std::static_pointer_cast<OutputStream>(FindStream(reinterpret_cast<DWORD_PTR>(device), true));
}

} // namespace

UINT waveOutGetNumDevs()
{
    return static_cast<UINT>(ListDevices(true)->size());
}

MMRESULT waveOutGetDevCapsA(UINT_PTR deviceId, LPWAVEOUTCAPSA caps, UINT capsSize)
{
    return FillDeviceCaps(deviceId, true, caps, capsSize,
                          [](WAVEOUTCAPSA& filled, const DeviceEntry& device) { filled.dwSupport = device.support; });
}

MMRESULT waveOutOpen(LPHWAVEOUT device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags)
{
    DWORD_PTR handle = 0;
    const MMRESULT result =
        OpenDevice(true, device != nullptr ? &handle : nullptr, deviceId, format, callback, instance, flags);
    if (device != nullptr && (flags & WAVE_FORMAT_QUERY) == 0)
        *device = reinterpret_cast<HWAVEOUT>(handle);
    return result;
}

MMRESULT waveOutClose(HWAVEOUT device)
{
    const auto stream = Output(device);
    if (!stream)
        return MMSYSERR_INVALHANDLE;
    const MMRESULT result = stream->Close();
    if (result == MMSYSERR_NOERROR)
        RemoveStream(reinterpret_cast<DWORD_PTR>(device));
    return result;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Output(device);
    return stream ? stream->Prepare(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Output(device);
    return stream ? stream->Unprepare(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT headerSize)
{
    const auto stream = Output(device);
    return stream ? stream->Write(header, headerSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutPause(HWAVEOUT device)
{
    const auto stream = Output(device);
    return stream ? stream->Pause() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutRestart(HWAVEOUT device)
{
    const auto stream = Output(device);
    return stream ? stream->Restart() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutReset(HWAVEOUT device)
{
    const auto stream = Output(device);
    return stream ? stream->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutBreakLoop(HWAVEOUT device)
{
    const auto stream = Output(device);
    return stream ? stream->BreakLoop() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutGetPosition(HWAVEOUT device, LPMMTIME time, UINT timeSize)
{
    const auto stream = Output(device);
    return stream ? stream->Position(time, timeSize) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveOutGetVolume(HWAVEOUT device, LPDWORD volume)
{
    if (volume == nullptr)
        return MMSYSERR_INVALPARAM;
    DeviceEntry entry;
    if (!DeviceFromIdOrHandle(reinterpret_cast<UINT_PTR>(device), true, entry))
        return MMSYSERR_INVALHANDLE;
    *volume = GetDeviceVolume(entry.pcm);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutSetVolume(HWAVEOUT device, DWORD volume)
{
    DeviceEntry entry;
    if (!DeviceFromIdOrHandle(reinterpret_cast<UINT_PTR>(device), true, entry))
        return MMSYSERR_INVALHANDLE;
    SetDeviceVolume(entry.pcm, volume);
    return MMSYSERR_NOERROR;
}
