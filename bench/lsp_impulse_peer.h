// The impulse-response convolver of Debian's lsp-plugins-vst as a benchmark
// peer. It takes its impulse only from a file named in its saved state, so
// the impulse goes into a WAV file whose name is patched into that state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vst2/aeffect.h"

namespace bench_peers {

constexpr const char* kLspImpulseModule = "/usr/lib/vst/lsp-plugins/impulse-responses-stereo.so";

// left and right at rate as a 32-bit float WAV file; false when it could not be written.
bool WriteStereoWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                    uint32_t rate);

// Points the opened, running peer's first file at path, its outputs at that
// file's two channels, and waits (up to 20 s) until it convolves; false
// when its state is not as expected or it never does.
bool LoadLspImpulse(AEffect* e, const std::string& path, int32_t block);

}  // namespace bench_peers
