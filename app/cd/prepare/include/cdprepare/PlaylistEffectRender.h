// One prepared CD track rendered through the playlist effect slot of the
// audio controller into a new wave file.
#pragma once

#include <functional>
#include <string>

class CWaveOperationController;

// The source must be 44.1 kHz 16-bit stereo integer PCM; false (and no
// target file) for another format, a failed render or a cancel, which the
// progress asks for by answering 0. The controller's error text goes to
// error when there is one.
bool RenderWithPlaylistEffect(CWaveOperationController& controller, const std::string& source,
                              const std::string& target,
                              const std::function<int(long long done, long long total)>& progress,
                              std::string* error);
