// What the chosen playback or recording device accepts: a wave device is
// opened in every width and rate, a driver is loaded and asked for its rates.
#pragma once

#include <string>
#include <vector>

struct DeviceFormatList {
    // The device name as the settings hold it.
    std::string name;
    // "%2dBit %5dHz " for a wave device, "%2dBit %s %5dHz " (label "Float" or
    // empty) for a driver.
    std::vector<std::string> lines;
    // 0, or the string id of the failure (no such device, driver not loaded).
    int errorId = 0;
};

DeviceFormatList ListDeviceFormats(bool record);
