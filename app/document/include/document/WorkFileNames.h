// Free names for new work files in the program's work folder. Neither
// function creates the file: the caller creates it before asking again.
#pragma once

#include "win32/types.h"

#include <string>

// work folder + "QR_nnnn.tmp" (four digits) into out (MAX_PATH bytes) for the
// first number from `first` up to 9998 whose stem "QR_nnnn" no file carries,
// whatever its extension. A first number above 9999 (so -1) starts at 0.
// Returns the number, or 0xFFFFFFFF with out empty when none is free.
DWORD MakeWorkTempFileName(LPSTR out, DWORD first);
DWORD MakeWorkTempFileNameIn(const std::string& folder, LPSTR out, DWORD first);

// work folder + "QR_" + the source's base name + "_nn.tmp.wav" for the first
// nn of 01..99 that no file has into out (MAX_PATH bytes); out empty when
// all are taken. The "QR_" prefix lets the exit clean-up find the copies.
void MakeTempCopyFileName(LPCSTR source, LPSTR out);
void MakeTempCopyFileNameIn(const std::string& folder, LPCSTR source, LPSTR out);
