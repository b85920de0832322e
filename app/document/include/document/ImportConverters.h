// The converters that turn MP3, Ogg Vorbis, FLAC and movie audio into PCM work
// files in the work folder. They run on the UI thread, show progress through
// ImportProgress.h, and hand the work file's path back through workPath. A
// failed or cancelled conversion leaves no work file behind.
#pragma once

#include "VxFLAC/VxFLAC.h"
#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "winui/WinUser.h"

#include <string>

// The ImportStatus a converter sets for its caller.
constexpr int kImportStatusNone = 0;
// The user cancelled, or the converter has already shown its failure.
constexpr int kImportStatusCancelled = 1;
// A decode stopped on damaged data after part of the audio was written.
constexpr int kImportStatusDamaged = 3;

// An empty wave file open for writing sample data (the own 64-bit layout when
// layout64 is set), ready for wvClose_D with the two records; 0 on failure.
HFILE_D CreateWorkWaveFile(const char* path, MMCKINFO_D* riff, MMCKINFO_D* data, const WAVEFORMATEX* format,
                           bool layout64);

// MP3 through the library's file decoder into a ".wav" work file. 1 done, 0
// failed or cancelled; errorText gets the library's text of a failure, shown
// in a message box when showErrors is set.
int DecodeMp3File(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                  std::string& errorText);

// MP3 through the library's stream decoder into a ".qrw" work file (for audio
// beyond the classic limits). Results as DecodeMp3File.
int DecodeMp3Stream(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                    std::string& errorText);

// Ogg Vorbis into a ".wav" work file. Nonzero when done and not cancelled.
int DecodeOggFile(const char* source, std::string& workPath, int* status, HWND owner);

// FLAC into a ".wav" work file, the file's comments into comment. Nonzero
// when done.
int DecodeFlacFile(const char* source, std::string& workPath, FLACVorbisComment* comment, int* status, HWND owner);

// The audio track of a video file into a ".wav" work file (16-bit, the
// source's rate and channels). True when done and not cancelled; workPath is
// set only then. A failure other than a cancel fills errorText.
bool ExtractVideoAudio(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                       std::string& errorText);
