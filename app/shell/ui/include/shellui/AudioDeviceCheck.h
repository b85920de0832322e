// The check of the chosen audio devices at start-up and after the device
// settings: a missing or unusable device is reported and the settings open.
#pragma once

void InitAudioDevices();
