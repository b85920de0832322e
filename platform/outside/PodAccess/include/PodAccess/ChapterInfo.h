// The chapter part of the portable-player access library: the chapters an
// MP4/M4A file carries in its "chpl" box (start time and title each).
// Texts and pictures are read in two steps: with a null buffer and length 0
// the call gives the byte count, with a buffer it fills it (no terminator).
#pragma once

#ifndef PODACCESS_API
#define PODACCESS_API __attribute__((visibility("default")))
#endif

// The caller's record; filled by read_ChapterInfo, freed by delete_ChapterInfo.
struct CHAPTER_INFO {
    void* chapters = nullptr;
};

// 0 when the file's chapters were read; -1 for a file without any (or not readable).
PODACCESS_API int read_ChapterInfo(const char* path, CHAPTER_INFO* info);
PODACCESS_API int get_ChapterInfo_Count(const CHAPTER_INFO* info);
// 0 with the start time in milliseconds; -1 for a bad index.
PODACCESS_API int get_ChapterInfo_Millisec(const CHAPTER_INFO* info, int index, double* milliseconds);
// The byte count (at most length bytes copied); 0 for a bad index or no text.
PODACCESS_API int get_ChapterInfo_Title(const CHAPTER_INFO* info, int index, char* buffer, int length);
PODACCESS_API int get_ChapterInfo_URLTitle(const CHAPTER_INFO* info, int index, char* buffer, int length);
PODACCESS_API int get_ChapterInfo_URLData(const CHAPTER_INFO* info, int index, char* buffer, int length);
PODACCESS_API int get_ChapterInfo_Picture(const CHAPTER_INFO* info, int index, int* type, char* buffer, int length);
PODACCESS_API void delete_ChapterInfo(CHAPTER_INFO* info);
