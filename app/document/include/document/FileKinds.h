// What kind of audio file a path holds, from its first 16 bytes and then its
// extension, and the size gates that keep decoded files within what the
// program can open.
#pragma once

#include "document/MediaServices.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

struct MP3FileInfo;
struct OggVorbisInfo;

enum EditorFileKind : int {
    EDFILE_RAW = 1,
    EDFILE_AU = 2,
    EDFILE_AIFF = 3,
    EDFILE_WAVE = 4,
    EDFILE_MSADPCM = 5,
    EDFILE_G726 = 6,
    EDFILE_G721 = 7,
    EDFILE_IMAADPCM = 8,
    EDFILE_MP3 = 9,
    EDFILE_WMA = 10,
    EDFILE_OGG = 11,
    EDFILE_QRIF = 12,
    EDFILE_M4A = 13,
    EDFILE_3GP = 14,
    EDFILE_FLOAT = 15,
    EDFILE_3G2 = 16,
    EDFILE_ATRAC = 17,
    EDFILE_FLAC = 18,
    EDFILE_MP4 = 19,
    EDFILE_UNREADABLE = 20,
    EDFILE_CANNOTOPEN = 21,
    EDFILE_MULAW = 22,
    EDFILE_ALAW = 23,
    EDFILE_DSF = 24,
    EDFILE_DSDIFF = 25,
    EDFILE_WSD = 26,
    EDFILE_RF64 = 27,
};

// The readers and outside libraries the tests call; replaceable so that
// tests and fuzzing can stand in for libraries.
struct FileKindServices {
    int (*readWaveHeader)(LPCSTR, WAVEFORMATEX*, DWORD, DWORD*, DWORD*, DWORD*);
    int (*readWaveHeader64)(LPCSTR, WAVEFORMATEX*, std::uint64_t*, std::uint64_t*, std::uint64_t*);
    int (*isMp3)(const char*, MP3FileInfo*);
    int (*isOgg)(const char*, OggVorbisInfo*);
    int (*wmaAvailable)();
    int (*isDrm)(LPCSTR, int);
    int (*movieInfo)(WAVEFORMATEX*, std::int64_t*, int*, LPCSTR);
    int (*dsdInfo)(LPCSTR, DSD_INFO*);
    // The integer PCM format of a wave file; false for anything else.
    bool (*pcmFormat)(LPCSTR, int* channels, int* bits, std::int64_t* frames);
};
const FileKindServices& DefaultFileKindServices();

// The extension buffer (may be null; at least 8 bytes) receives the
// extension named for the kind, or is left alone. A path that is no regular
// file (a folder, a named pipe, a socket, a device) cannot be opened.
int DetectEditorFileKind(LPCSTR path, LPSTR extension,
                         const FileKindServices& services = DefaultFileKindServices());
// Keeps RF64, the 64-bit layout and ATRAC apart; no editor-only kinds.
int DetectAudioFileKindExact(LPCSTR path, LPSTR extension,
                             const FileKindServices& services = DefaultFileKindServices());

inline constexpr std::uint64_t kClassicWaveFrameLimit = 0xFFFFFFF0u;
inline constexpr std::uint64_t kClassicWaveByteLimit = 0xFFFF0000u;
inline constexpr double kDecodedEstimateLimit = 2147483647.0;

// Bytes of PCM the file decodes to; -1 when no estimate exists. kind -1
// detects with DetectEditorFileKind.
double EstimatePcmBytes(LPCSTR path, int kind, const FileKindServices& services = DefaultFileKindServices());
// 1 when the decoded file stays within the classic RIFF limits.
int FitsClassicWaveLimit(LPCSTR path, int kind, const FileKindServices& services = DefaultFileKindServices());
// 1 when the file may be opened. kind -1 detects with DetectAudioFileKindExact.
int CheckFileSizeForOpen(LPCSTR path, int kind, const FileKindServices& services = DefaultFileKindServices());
