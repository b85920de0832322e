// Where the bridge library for 32-bit plug-ins is found, and the counter
// that numbers the bridged instances.
#pragma once

#include <cstdint>
#include <string>

// "PlugBridge64.so" beside the running program, unless set otherwise.
std::string BridgeLibraryPath();
void SetBridgeLibraryPath(const std::string& path);

// Taken by every bridged load and raised by one, also when the load fails.
extern int32_t BridgeInstanceNumber;
