// The desktop's name of a file extension ("WAV audio"), from the shared MIME
// database, in Japanese when asked and available; "WAV File" when the
// database does not know the extension.
#pragma once

#include <string>

// extension with its dot; empty for an empty extension.
std::string FileTypeName(const std::string& extension, bool japanese);
