#include "ControllerSettings.h"

#include "win32/profile.h"

#include <string>

namespace vxcdr {

namespace {
constexpr char kSection[] = "CDRSettings";

struct Key {
    const char* name;
    int ControllerSettings::*field;
    int fallback;
    bool savedBack;
};

const Key kKeys[] = {
    {"ReadSpeed", &ControllerSettings::readSpeed, 255, true},
    {"IgnoreError", &ControllerSettings::ignoreError, 0, false},
    {"FastErrorSkip", &ControllerSettings::fastErrorSkip, 0, false},
    {"SwapAudioChannel", &ControllerSettings::swapAudioChannel, 0, false},
    {"ReadAutoDetectCommand", &ControllerSettings::readAutoDetectCommand, 1, false},
    {"DefaultDriveNo", &ControllerSettings::driveNo, 0, true},
    {"DefaultBURNProof", &ControllerSettings::burnProof, 1, true},
    {"EjectTrayAfterBurn", &ControllerSettings::ejectTrayAfterBurn, 1, true},
    {"PowerCalibration", &ControllerSettings::powerCalibration, 0, false},
    {"WriteSimulationMode", &ControllerSettings::simulation, 0, true},
    {"CheckCDRDrive", &ControllerSettings::checkCdrDrive, 0, false},
    {"WriteCommandAutoDetect", &ControllerSettings::writeCommandAutoDetect, 1, false},
    {"WriteCommandMode", &ControllerSettings::writeCommandMode, 0, false},
    {"WriteSpeed", &ControllerSettings::writeSpeed, 255, true},
    {"WriteBufferSize", &ControllerSettings::writeBufferSize, 15, false},
    {"ReadExtendedSettings", &ControllerSettings::readExtended, 0, false},
    {"WriteExtendedSettings", &ControllerSettings::writeExtended, 0, false},
};
} // namespace

void ControllerSettings::Load() {
    const char* file = path.empty() ? nullptr : path.c_str();
    for (const Key& key : kKeys)
        this->*key.field =
            file == nullptr ? key.fallback : static_cast<int>(GetPrivateProfileIntA(kSection, key.name, key.fallback, file));
}

void ControllerSettings::Save() const {
    if (path.empty())
        return;
    for (const Key& key : kKeys)
        if (key.savedBack)
            WritePrivateProfileStringA(kSection, key.name, std::to_string(this->*key.field).c_str(), path.c_str());
}

} // namespace vxcdr
