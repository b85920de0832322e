#include "playbackdevices/DeviceFormats.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioSampleConversion.h"
#include "playbackdevices/DeviceSettings.h"

#include "resource_devices.h"
#include "VxWaveCore/WaveDevices.h"
#include "win32/mmeapi.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kRates[] = {4000,   8000,   11025,  22050,  32000,  44100,  48000,  88200,
                          96000,  176400, 192000, 352800, 384000, 705600, 768000};
constexpr int kWidths[] = {8, 16, 24, 32};

int FindWaveDevice(const std::string& name, bool record)
{
    const UINT count = record ? waveInGetNumDevs() : waveOutGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        if (record) {
            WAVEINCAPSA caps{};
            if (waveInGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname)
                return static_cast<int>(id);
        } else {
            WAVEOUTCAPSA caps{};
            if (waveOutGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname)
                return static_cast<int>(id);
        }
    }
    return -1;
}

void ListWaveDevice(int id, bool record, DeviceFormatList* list)
{
    char line[64];
    for (const int bits : kWidths)
        for (const int rate : kRates) {
            // Really opened and closed: a query alone may promise too much.
            const int ok = record ? CQVTWaveInTest::CanOpen(static_cast<UINT>(id), rate, 2, static_cast<WORD>(bits), 0)
                                  : CQVTWaveOutTest::CanOpen(static_cast<UINT>(id), rate, 2, static_cast<WORD>(bits), 0);
            if (ok) {
                std::snprintf(line, sizeof line, "%2dBit %5dHz ", bits, rate);
                list->lines.push_back(line);
            }
        }
}

void ListDriver(const std::string& setting, DeviceFormatList* list)
{
    const std::string name = setting.substr(0, setting.size() - std::strlen(kAsioDeviceSuffix));
    // A driver a stream runs on answers as it is.
    const bool inUse = IsAsioStreamRunningOn(name.c_str()) != FALSE;
    if (!inUse && !LoadAsioDriverForTest(name)) {
        CloseAsioDriver();
        list->errorId = IDS_ASIO_LOAD_FAILED;
        return;
    }
    int bits = 16;
    int isFloat = 0;
    GetAsioSampleFormat(GetAsioOutputSampleType(), &bits, &isFloat);
    char line[64];
    for (const int rate : kRates)
        if (CanAsioSampleRate(rate)) {
            std::snprintf(line, sizeof line, "%2dBit %s %5dHz ", bits, isFloat ? "Float" : "", rate);
            list->lines.push_back(line);
        }
    if (!inUse)
        CloseAsioDriver();
}

} // namespace

DeviceFormatList ListDeviceFormats(bool record)
{
    DeviceFormatList list;
    char name[100] = {};
    ReadDeviceNameSetting(record ? kInputDeviceKey : kOutputDeviceKey, name, sizeof name);
    list.name = name;
    if (IsAsioDeviceName(list.name)) {
        ListDriver(list.name, &list);
        return list;
    }
    const int id = FindWaveDevice(list.name, record);
    if (id < 0)
        list.errorId = IDS_DEVICE_OPEN_FAILED;
    else
        ListWaveDevice(id, record, &list);
    return list;
}
