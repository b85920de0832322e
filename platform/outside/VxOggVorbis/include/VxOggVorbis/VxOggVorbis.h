// Ogg Vorbis detection, decoding to a 16-bit PCM WAVE file, comments and
// encoding.
// All calls run on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdint>

#define VXOGGVORBIS_API __attribute__((visibility("default")))

// What IsOggVorbis reports; the layout is fixed (callers read it by offset).
#pragma pack(push, 4)
struct OggVorbisInfo {
    int version;          // Vorbis encoder version
    int channels;
    int samplingRate;     // Hz
    int bitRateUpper;     // bit/s, 0 or less when not set
    int bitRateNominal;   // bit/s, 0 or less when not set
    int bitRateLower;     // bit/s, 0 or less when not set
    int fileSize;         // bytes, INT_MAX for larger files
    std::int64_t totalSamples;  // frames per channel
};
#pragma pack(pop)
static_assert(offsetof(OggVorbisInfo, channels) == 4 && offsetof(OggVorbisInfo, samplingRate) == 8 &&
              offsetof(OggVorbisInfo, bitRateNominal) == 16 && offsetof(OggVorbisInfo, fileSize) == 24 &&
              offsetof(OggVorbisInfo, totalSamples) == 28);

// The comments of a file. The six texts are null when absent; comments holds
// count further lines as "NAME=value". Filled by GetOggComment, released by
// FreeOggCommentBuffer; the caller starts it zeroed.
struct OggVorbisComment {
    char* title;
    char* artist;
    char* album;
    char* track;
    char* date;
    char* genre;
    int count;
    char** comments;
};

// Percent 0..100 of a running OggDecode; returns nonzero to stop it.
using OggProgressFunc = int (*)(int percent);

// Nonzero when path is an Ogg Vorbis file; info (may be null) is filled then.
VXOGGVORBIS_API int IsOggVorbis(const char* path, OggVorbisInfo* info);

// Sets the callback of the next OggDecode calls of this thread (null: none).
VXOGGVORBIS_API void SetOggProgressCallbackFunc(OggProgressFunc callback);

// Decodes source into a 16-bit PCM WAVE file at target. Nonzero on success.
// When the callback asks to stop, *status (if given) becomes 1 and the result
// is 0. A failed or stopped decode removes target.
VXOGGVORBIS_API int OggDecode(const char* source, const char* target, int* status);

// Nonzero when the comments of path were read into comment (any earlier
// contents are released first).
VXOGGVORBIS_API int GetOggComment(const char* path, OggVorbisComment* comment);

// Releases what GetOggComment allocated and zeroes the record.
VXOGGVORBIS_API void FreeOggCommentBuffer(OggVorbisComment* comment);

// Replaces the comments of the first Vorbis stream of path by the record's:
// the six texts that are set and not empty ("TITLE=", "ARTIST=", "ALBUM=",
// "TRACKNUMBER=", "DATE=", "GENRE="), then the further lines as they are;
// the vendor text and the audio are kept. The file is rewritten beside
// itself and replaced only on success, so a failure leaves it as it was.
// Nonzero on success.
VXOGGVORBIS_API int PutOggComment(const char* path, const OggVorbisComment* comment);

// Encodes frames of interleaved float samples (1.0 full scale, 1 or 2
// channels) into a new Ogg Vorbis file: at the bit rate when it is above 0,
// else at the quality 0..10. Nonzero on success; a failure leaves no file.
VXOGGVORBIS_API int OggEncodePcm(const char* target, const float* samples, std::int64_t frames, int channels,
                                 int samplingRate, int quality, int bitRateKbps);
