// The batch outputs in media containers: AAC in MP4, 3GP or 3GP2 through
// the media decoder's converter, and Windows Media through the engine's
// writer. A failed write leaves no file.
#pragma once

#include "dialogs/BatchAudio.h"

#include <string>

bool WriteAacFile(const std::string& path, const BatchAudio& audio, BatchOutputKind kind, const std::string& text,
                  std::string* error);
bool WriteWmaFile(const std::string& path, const BatchAudio& source, const BatchOutput& output, std::string* error);
