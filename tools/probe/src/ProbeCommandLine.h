// The probe's first argument: the plug-in path, "@" and the host's rate.
#pragma once

#include <cstdint>
#include <string>

struct ProbeCommandLine {
    std::string path;
    int32_t rate = 0;
};

// Split at the first "@" that has something before it; without one both
// stay empty.
ProbeCommandLine ParseProbeCommandLine(const std::string& text);
