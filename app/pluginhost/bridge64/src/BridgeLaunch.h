// Starting PlugHost32 from the bridge library's own folder: directly, or,
// on a kernel that does not run 32-bit programs, through the user-mode
// emulator when it is installed.
#pragma once

#include <string>
#include <sys/types.h>

namespace bridge {

// The child's pid, or -1.
pid_t LaunchBridgeProcess(const std::string& commandLine, const std::string& token);
// "PlugHost32" beside this library.
std::string BridgeProgramPath();

} // namespace bridge
