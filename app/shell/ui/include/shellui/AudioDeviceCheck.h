// The check of the chosen audio devices at start-up and after the device
// settings: a first start chooses devices that exist, a saved device that
// has gone is replaced with one message, and a chosen "No Device" is
// reported and the settings open.
#pragma once

void InitAudioDevices();
