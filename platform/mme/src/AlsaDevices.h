// ALSA's PCMs of one direction, as wave devices.
#pragma once

#include "DeviceList.h"

#include <vector>

namespace mme {

// The default PCM, then every card's PCMs (through the plug layer, so the
// usual formats convert), then the PCMs named in QA_ALSA_PCMS (separated by
// commas, shown as "<name> (ALSA)"); a PCM that does not open now is left out.
std::vector<DeviceEntry> EnumerateAlsaDevices(bool output);

} // namespace mme
