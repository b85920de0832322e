// The conversions of ConvertCompressedWave that go through the ACM.
#pragma once

#include "document/CompressedWaveConversion.h"

int ConvertAdpcmWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag);
int ConvertG711Wave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress);
int ConvertG72xWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag);
