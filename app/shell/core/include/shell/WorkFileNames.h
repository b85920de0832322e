// Names in the work folder derived from a source path, such as peak files.
#pragma once

#include "win32/types.h"

// The file name (no folder) of a work file for the source, followed by the
// suffix, into out (MAX_PATH bytes): the source's name, and unless the source
// lies in the work folder itself "_" and its folder with '/' written as '_'
// and '_' as "__". Too long a name keeps its start and ends in "_" and a hash
// of the rest, so the work folder, name and suffix stay within 259 bytes.
// FALSE (out empty) when no name fits or the name is empty.
BOOL MakeWorkFileName(LPSTR out, LPCSTR source, LPCSTR workFolder, LPCSTR suffix);

// The full path of the source's peak file in the program's work folder:
// the name with the suffix ".qr5tmp" + the source's extension + ".pk5".
BOOL MakePeakFilePath(LPSTR out, LPCSTR source);
