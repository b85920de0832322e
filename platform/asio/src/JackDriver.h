// The driver on the JACK server that libjack finds (JACK_DEFAULT_SERVER
// names another than the default): the ports of the program's one client,
// two inputs and two outputs of 32-bit float, at the server's rate and period.
#pragma once

#include "asio/asiodriver.h"

inline constexpr const char* kJackDriverName = "JACK";

std::unique_ptr<AsioDriver> MakeJackDriver();
