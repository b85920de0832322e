// The program's trailer for a wave file another part of the program has just
// written (a track imported from a CD).
#pragma once

#include "win32/types.h"

// Appends the INFO items ISFT (the product), INAM (title) and IART (artist),
// each only when given but the first, then the view-state and marker chunks.
// 1 when the file was finished, 0 when it could not be opened or finishing
// it failed.
int FinishImportedWaveFile(LPCSTR path, LPCSTR title, LPCSTR artist);
