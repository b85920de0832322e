// The "CDRSettings" section of the caller's INI file.
#pragma once

#include <string>

namespace vxcdr {

struct ControllerSettings {
    int readSpeed = 255;
    int dataReadSpeed = 255;
    int readCommand = 1;
    int errorThreshold = 5;
    int skipStep = 100;
    int ignoreError = 0;
    int fastErrorSkip = 0;
    int swapAudioChannel = 0;
    int readAutoDetectCommand = 1;
    int driveNo = 0;
    int burnProof = 1;
    int ejectTrayAfterBurn = 1;
    int powerCalibration = 0;
    int simulation = 0;
    int checkCdrDrive = 0;
    int writeCommandAutoDetect = 1;
    int writeCommandMode = 0;
    int writeSpeed = 255;
    int writeBufferSize = 15;
    int readExtended = 0;
    int writeExtended = 0;
    std::string path; // at most 259 characters

    void Load();
    void Save() const;
};

} // namespace vxcdr
