// MP3 stream encoder. There is one stream per process: Start opens it, Encode
// feeds PCM blocks, End is called until it returns 0 and then the stream is
// free for the next Start. The decoder and the tag records come with this
// header too.
#pragma once

#include "VxMP3/Export.h"
#include "VxMP3/Id3Tag.h"
#include "VxMP3/Mp3Decoder.h"
#include "win32/mmreg.h"
#include "win32/types.h"

// An ID3v2 tag to put in front of the stream. Tags are not written yet, so the
// type is only declared and a non-null tag is refused.
struct MP3ID3V2TAG;

// Encoder options: 0 is 128 kbit/s constant bit rate; 8 to 320 asks for that
// constant bit rate in kbit/s. The encoder takes the nearest rate the sample
// rate's MPEG version allows (at 8000 to 12000 Hz at most 64 kbit/s).
#define MP3ENCODE_OPTION_DEFAULT 0

// Non-zero when the format was taken and the stream is open: PCM (tag 1),
// 1 or 2 channels, 8 (unsigned) or 16 bits, at 8000, 11025, 12000, 16000,
// 22050, 24000, 32000, 44100 or 48000 Hz. 0 for any other format or option,
// a non-null tag, or while another stream is open.
VXMP3_API int MP3StreamEncode_Start(const WAVEFORMATEX* format, int option, const MP3ID3V2TAG* tag);

// Encodes a block of interleaved samples in the stream's format. Returns the
// MP3 bytes placed in the output (what does not fit is kept for the next call
// or for End), or a negative value when no stream is open or encoding fails.
// A partial frame at the end of a block is kept and completed by the next one.
VXMP3_API int MP3StreamEncode(const void* pcm, DWORD byteCount, void* output, DWORD outputSize);

// Flushes the stream: returns the MP3 bytes placed in the output, 0 when
// nothing remains (the stream is then closed). Negative when the output is
// null or empty, or when flushing fails (the stream is then closed).
VXMP3_API int MP3StreamEncode_End(void* output, DWORD outputSize);

// After End: the info frame of the stream that ended (its frame count and the
// encoder's delay and padding), which belongs over the first frame of the
// stream's bytes, a placeholder of the same size. Its size, or 0 when there
// is none or the output is too small.
VXMP3_API int MP3StreamEncode_GetInfoFrame(void* output, DWORD outputSize);
