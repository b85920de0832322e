// FLAC stream information, decoding to a PCM WAVE file with the file's
// Vorbis comments, and encoding PCM. All calls run on the caller's thread.
#pragma once

#include <cstdint>

#define VXFLAC_API __attribute__((visibility("default")))

struct FLACStreamInfo {
    unsigned sampleRate;
    int channels;
    int bitsPerSample;
    std::uint64_t totalSamples;  // frames per channel, 0 when unknown
};

// The comments of a file: the six texts are null when absent; comments holds
// numComments further lines as "NAME=value". The texts belong to the library:
// VorbisCommentClear (also run by the destructor) releases them.
class VXFLAC_API FLACVorbisComment {
public:
    FLACVorbisComment() = default;
    FLACVorbisComment(const FLACVorbisComment&) = delete;
    FLACVorbisComment& operator=(const FLACVorbisComment&) = delete;
    virtual ~FLACVorbisComment();

    char* title = nullptr;
    char* artist = nullptr;
    char* album = nullptr;
    char* tracknumber = nullptr;
    char* date = nullptr;
    char* genre = nullptr;
    int numComments = 0;
    char** comments = nullptr;
};

// Percent 0..100 of a running FLAC_Decode with the caller's context; returns
// 0 to stop the decode.
using FLACProgressFunc = int (*)(int percent, void* context);

// Nonzero when path is a FLAC file; info (may be null) is filled then.
VXFLAC_API int FLAC_IsFLAC(const char* path, FLACStreamInfo* info);

// Decodes source into a PCM WAVE file at target: 8-bit unsigned or 16, 24 or
// 32-bit signed samples (other depths are widened to the next of these and
// scaled up). comment (may be null) receives the file's comments after any
// earlier contents were released. Nonzero on success; a failed, stopped or
// damaged decode (a frame error or fewer frames than the stream announces)
// gives 0 and removes target.
VXFLAC_API int FLAC_Decode(const char* source, const char* target, FLACVorbisComment* comment, void* context,
                           FLACProgressFunc callback);

// Releases every text of the record and leaves it empty.
VXFLAC_API void VorbisCommentClear(FLACVorbisComment* comment);

// Replaces the Vorbis comments of the FLAC file at path by the record's: the
// six texts that are set and not empty, then the further lines, each
// "NAME=value"; the vendor text and every other block are kept. The file is
// rewritten beside itself and replaced only on success, so a failure (no
// FLAC file, a line that is no legal comment, a write error) leaves it as it
// was. Nonzero on success.
VXFLAC_API int FLAC_PutVorbisComment(const char* path, const FLACVorbisComment* comment);

// Encodes frames of interleaved samples (each a signed value of the depth:
// 8, 16 or 24 bits) into a new FLAC file at target with the compression
// level 0..8. Nonzero on success; a failure leaves no file.
VXFLAC_API int FLAC_EncodePcm(const char* target, const std::int32_t* samples, std::uint64_t frames, int channels,
                              unsigned sampleRate, int bitsPerSample, int level);
