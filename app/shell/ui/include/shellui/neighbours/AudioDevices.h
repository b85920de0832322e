// Start-up check of the audio devices. Stands in until the audio device
// dialogs exist: no device is chosen yet, so there is nothing to test or open.
#pragma once

void InitAudioDevices();
