// The media decoder library: probes and decodes AAC in ADTS, MP4, 3GP and FLV
// files to 16-bit PCM, reads and writes MP4 tags. Results are 0 for success
// and negative for failure unless an entry says otherwise; nothing throws.
#pragma once

#include "win32/mmreg.h"

#if defined(MEDIADECODE_BUILD)
#define MEDIADECODE_API extern "C" __attribute__((visibility("default")))
#else
#define MEDIADECODE_API extern "C"
#endif

// Tag items between the caller and the tag reader and writer. For get_IDTag
// each size is the capacity of the caller's buffer; for put_IDTag it is the
// length of the text to write, 0 meaning the item is absent.
struct MP4_META {
    char* title;
    int titleSize;
    char* artist;
    int artistSize;
    char* writer;
    int writerSize;
    char* album;
    int albumSize;
    int year;
    char* comment;
    int commentSize;
    int track;
    int totalTracks;
    int disc;
    int totalDiscs;
    char* genre;
    int genreSize;
    int compilation;
    char* tool;
    int toolSize;
    int tempo;
    char* group;
    int groupSize;
    char* copyright;
    int copyrightSize;
};

// A streamed FLV decode: width and height are wanted on the way in (0 keeps
// the source size) and the picture size on the way out.
struct FLV_INFO {
    WAVEFORMATEX format;
    double duration;
    int width;
    int height;
    float frameRate;
};

// Percent and context; a converter stops when it returns 0.
using MediaProgressFunc = int (*)(int percent, void* context);

MEDIADECODE_API int get_3gpp(const char* path, int* codec, int* channels, int* sampleRate, double* seconds);
MEDIADECODE_API int get_3gp_infostring(const char* path, char* text, int capacity);
MEDIADECODE_API int get_3gp_bitrate(const char* path, int* bitrate, int* sampleRate, int* channels);

MEDIADECODE_API int get_IDTag(const char* path, MP4_META* meta);
MEDIADECODE_API int put_IDTag(const char* path, const MP4_META* meta);

MEDIADECODE_API int dec_3gpp(const char* source, const char* target, int channels, int sampleRate,
                             MediaProgressFunc progress, void* context);
MEDIADECODE_API int conv_3gpp(const char* source, const char* target, int width, int height, int videoBitrate,
                              int mode, int channels, int sampleRate, int audioBitrate, MediaProgressFunc progress,
                              void* context);

MEDIADECODE_API void* init_3gpp(const char* path, WAVEFORMATEX* format, int* chunkSize);
MEDIADECODE_API int decode_3gpp(void* handle, void* buffer);
MEDIADECODE_API int exit_3gp(void* handle);

MEDIADECODE_API int get_flv(const char* path, int* width, int* height, float* frameRate, int* channels,
                            int* sampleRate, double* seconds);
MEDIADECODE_API void* init_flv(const char* path, double startSeconds, FLV_INFO* info, int* chunkSize);
MEDIADECODE_API int decode_flvaudio(void* handle, void* buffer);
MEDIADECODE_API int decode_flvvideo(void* handle, void* buffer);
MEDIADECODE_API int exit_flv(void* handle);
MEDIADECODE_API void global_init_flv(int jobs);
MEDIADECODE_API void global_exit_flv();
