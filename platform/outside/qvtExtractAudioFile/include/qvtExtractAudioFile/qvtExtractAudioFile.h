// Extraction of the audio track of a movie (or any media file) into a PCM
// WAVE file. Runs on the caller's thread.
#pragma once

#define QVTEXTRACT_API __attribute__((visibility("default")))

// Percent 0..100 of a running extraction with the caller's context; returns
// nonzero to stop it.
using qvtExtractProgressFunc = int (*)(int percent, void* context);

// Result when the extraction was stopped through the callback.
#define QVTEXTRACT_CANCELLED 1223

// Writes the best audio stream of source into a WAVE file at target: rate and
// channels 0 keep the source's, otherwise the audio is converted to them;
// bits is 8, 16 or 32. Returns 0 on success, a negative value when the file
// holds no audio that a codec can read, or a positive system error code
// (QVTEXTRACT_CANCELLED when stopped). Anything but success removes target.
QVTEXTRACT_API int qvtExtractAudioFileA(const char* source, const char* target, int rate, int channels, int bits,
                                        qvtExtractProgressFunc callback, void* context);
