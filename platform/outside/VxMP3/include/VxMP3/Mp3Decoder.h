// MP3 detection and decoding to 16-bit PCM. The file decoder writes a classic
// RIFF WAVE file; the stream decoder (one stream per process) hands PCM blocks
// to the caller. Both run on the caller's thread.
#pragma once

#include "VxMP3/Export.h"

#include <cstddef>
#include <cstdint>

// What IsMP3File reports; the layout is fixed (callers read it by offset).
struct MP3FileInfo {
    int version;       // 1 MPEG-1, 2 MPEG-2 (also MPEG-2.5)
    int channels;      // 1 or 2
    int samplingRate;  // Hz
    int bitRate;       // kbit/s; 0 for a variable bit rate
    double seconds;    // playing time
};
static_assert(offsetof(MP3FileInfo, channels) == 4 && offsetof(MP3FileInfo, samplingRate) == 8 &&
              offsetof(MP3FileInfo, bitRate) == 12 && offsetof(MP3FileInfo, seconds) == 16);

// Percent 0..100 of a running MP3Decode; returns 0 to stop the decode.
using MP3ProgressFunc = int (*)(int percent, void* context);

// Nonzero when path holds an MPEG audio layer III stream (an ID3v2 tag in
// front is skipped). info may be null; otherwise it is filled on success and
// left untouched on failure.
VXMP3_API int IsMP3File(const char* path, MP3FileInfo* info);

// Sets the callback of the next MP3Decode calls (null: none).
VXMP3_API void SetMP3Encode_ProgressCallbackFunc(MP3ProgressFunc callback, void* context);

// Decodes source into a 16-bit PCM WAVE file at target. Nonzero on success.
// When the callback asks to stop, *status (if given) becomes 1 and the result
// is 0. A failed or stopped decode removes target; GetMP3LastError tells why.
VXMP3_API int MP3Decode(const char* source, const char* target, int* status);

// Opens the process's decode stream; rate and channels give the 16-bit PCM
// format and frames the expected length (an estimate for files without a
// length header). Nonzero on success; 0 also while a stream is open.
VXMP3_API int MP3StreamDecode_Start(const char* source, int& rate, int& channels, std::uint64_t& frames);

// Fills buffer with up to size bytes of interleaved 16-bit PCM (whole frames)
// and returns the count, or -1 on error. finished becomes 1 once the stream
// has no more audio; the call that sets it may still return bytes.
VXMP3_API int MP3StreamDecode(void* buffer, int size, int& finished);

// Closes the stream (also after an error); frames receives the frames handed
// out. Returns 1 when a stream was open.
VXMP3_API int MP3StreamDecode_End(std::uint64_t& frames);

// Text of the last failure of this thread's decoder calls, or null.
VXMP3_API const char* GetMP3LastError();
