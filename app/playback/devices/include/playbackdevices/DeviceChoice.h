// The devices of a first start, or of a start whose saved device has gone:
// a running JACK server, else the ALSA default device, else the null device,
// which always exists; the input goes with the output.
#pragma once

#include <string>

enum class DeviceChoice {
    Kept,      // the saved devices exist and are left alone
    Chosen,    // none was saved; the chosen ones are now
    Replaced,  // a saved one has gone; the chosen ones replace it
};

// Writes the choice to the settings. `chosen` is the output chosen, `gone`
// the saved one replaced. A saved "No Device" is a choice and is kept.
DeviceChoice ChooseAvailableDevices(std::string* chosen, std::string* gone);
