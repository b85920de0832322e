// The converters that turn headerless PCM, AIFF, compressed WAVE and 32-bit
// float WAVE files into PCM work files in the work folder. They run on the
// UI thread and hand the work file's path back through workPath; a failed or
// cancelled conversion leaves no work file behind.
#pragma once

#include "document/AudioFiles.h"

#include "win32/types.h"
#include "winui/WinUser.h"

#include <functional>
#include <string>

// What the raw-format dialog gives after OK (indices into its lists).
struct RawFormatChoice {
    int rateIndex = 7;    // into RawFormatRate: 44100
    int bitsIndex = 1;    // 0 8 bit, 1 16 bit, 2 24 bit
    int channelIndex = 1; // 0 mono, 1 stereo
    int byteOrder = 0;    // 0 little, 1 big endian
};
// Shows the modal raw-format dialog with choice preset; true for OK.
using RawFormatDialog = std::function<bool(HWND owner, RawFormatChoice& choice)>;
// Installs the dialog (the application's); returns the one it replaces.
RawFormatDialog SetRawFormatDialog(RawFormatDialog dialog);

constexpr int kRawFormatRateCount = 17;
// The rate of the dialog's entry, 0 outside the list.
int RawFormatRate(int index);

constexpr int kRawImportDone = 1;
constexpr int kRawImportCancelled = 3;

// Headerless PCM into a work file of the bare ".tmp" name. Rate, bits (8, 16
// or 24) and channels (1 or 2) are taken as given when all are valid, else
// asked in the raw-format dialog, which also writes its byte order back
// (0 little, 1 big endian). 1 done, 3 cancelled in the dialog, 0 failed
// (also when no dialog is installed).
int ImportRawFile(const char* source, std::string& workPath, int rate, int bits, int channels, int* byteOrder);

// A PCM WAVE (16, 24 or 32 bits) whose damaged header the user chose to
// read anyway: its samples as the header reader finds them, into a work
// file, since the in-place readers do not go past the damage. 1 when done.
int ImportDamagedWave(const char* source, std::string& workPath);

// A WAVE of format tag 2, 17, 6, 7, 64 or 100 into a ".wav" work file of
// PCM; with an owner under a percent dialog. Nonzero when done.
int ImportCompressedWave(const char* source, std::string& workPath, HWND owner, WORD tag);

// A 32-bit float WAVE into a ".wav" work file of integer PCM of bits (16 or
// 24), under the percent dialog of the main window. Nonzero when done.
int ConvertToPcmWave(const char* source, std::string& workPath, int bits);
// The same with the caller's progress owner (null: no dialog) and callback.
int ConvertToPcmWaveEx(const char* source, std::string& workPath, int bits, HWND progressOwner,
                       AudioFileProgress progress, void* context);

// An AIFF file into path, or into a new work name (stored into path) when
// path is empty. Nonzero when done.
int ConvertAiffToWave(const char* source, std::string& path, AudioFileProgress progress, void* context);
