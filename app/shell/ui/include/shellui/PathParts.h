// Splitting a path into drive, folder, name and extension, and remembering
// the folder of an opened song file.
#pragma once

#include "win32/types.h"

#include <string>

struct PathParts {
    std::string drive;     // "C:" for a drive-letter path, else empty
    std::string folder;    // up to and including the last separator
    std::string name;
    std::string extension; // from the last '.' of the name, dot included
};

// Both '\' and '/' separate folders. Double-byte characters count as units,
// so a trail byte is never taken for a separator or a dot.
PathParts SplitPathParts(const char* path);

// The path's drive and folder (without the trailing separator unless it is
// the root) become the song-file folder; the buffer (260 bytes) keeps the
// file name with its extension.
void RememberFileFolder(char* path);

// TRUE when the path (under 260) and its folder, name and extension (each
// under 256) fit; otherwise FALSE, telling the user which part is too long
// when showMessages is set.
BOOL CheckPathLimits(const char* path, BOOL showMessages);
