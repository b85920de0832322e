// Unguessable text for the names of shared objects, from the system's
// random source.
#pragma once

#include <string>

namespace ipc {

// 32 lower-case hexadecimal digits; empty when no randomness could be had.
std::string RandomToken();

} // namespace ipc
