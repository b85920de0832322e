// Heap blocks that cross module boundaries (COM task memory).
#pragma once

#include "win32/types.h"

LPVOID CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(LPVOID block);
