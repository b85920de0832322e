// Which output and input device the user chose: an MME device by its product
// name, or a low-latency driver by its name followed by " [ASIO]".
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

inline constexpr char kAsioDeviceSuffix[] = " [ASIO]";
inline constexpr char kOutputDeviceKey[] = "WavOutputDevice1";
inline constexpr char kInputDeviceKey[] = "WavInputDevice";

// The "No Device" text of the current language.
std::string NoDeviceText();
// Reads up to 99 characters; enclosing double quotes are dropped. The length.
int ReadDeviceNameSetting(const char* key, char* buffer, int size);
// Encloses the name in double quotes, so that blanks at its ends survive.
void WriteDeviceNameSetting(const char* key, const char* name);
int GetOutputDeviceName(char* buffer, int size);
int GetInputDeviceName(char* buffer, int size);

bool IsAsioDeviceName(const std::string& name);
// -3 no device, 0 a low-latency driver, else the MME index; -2 not found.
int GetOutputDeviceId();
// 0 a low-latency driver, else the MME index; -2 not found (or no device).
int GetInputDeviceId();
BOOL IsAsioOutputSelected();
BOOL IsAsioInputSelected();
// The output setting without its " [ASIO]" suffix.
std::string GetAsioOutputDeviceName();

int GetOutputSampleRateSetting();
int GetOutputBitsSetting();
int GetInputSampleRateSetting();
int GetInputBitsSetting();
int GetInputChannelsSetting();

// The entry equal to the name, else the first containing one of its words
// (two maker names excepted); -1 when none.
int FindDeviceNameIndex(const std::string& name, const std::vector<std::string>& list);

// The settings dialog's lists keep either the same driver on both sides or
// none: after the list `changed` (0 output, 1 input) selected an entry, the
// other list's selection that goes with it. Lists end with "No Device".
int PairedDeviceSelection(const std::vector<std::string>& changedList, int changedSelection,
                          const std::vector<std::string>& otherList, int otherSelection);

// The chosen devices exist and a chosen driver loads, silently. Input
// monitoring is the caller's to pause around it.
BOOL ReinitializeAudioDevices();
// Loads the driver with its buffers at 44100 Hz, or at its own rate when it
// runs at one fixed rate (a JACK server does); false when any step fails.
bool LoadAsioDriverForTest(const std::string& name);
// Loads the chosen output driver as above and closes it again; false (the
// name in `failedName`) when any step fails.
bool TestAsioOutputDriver(std::string* failedName);
