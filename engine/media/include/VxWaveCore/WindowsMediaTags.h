// Windows Media header attributes in the terms of an ID3 version 1 tag plus
// a copyright text, both ways. The runtime must already be loaded.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/types.h"

// Texts are the caller's buffers with their capacities (terminator
// included). Reading needs a buffer for every text; for writing a null text
// removes the attribute. Numbers are -1 for none; the track counts from 1.
struct CWMMeta_ID3TagV1AndCopyright {
    char* pszTitle;
    DWORD dwTitleSize;
    char* pszArtist;
    DWORD dwArtistSize;
    char* pszAlbum;
    DWORD dwAlbumSize;
    int nYear;
    char* pszComment;
    DWORD dwCommentSize;
    int nTrack;
    char* pszGenre;
    DWORD dwGenreSize;
    int nGenre;
    char* pszCopyright;
    DWORD dwCopyrightSize;
};

VXWAVECORE_API int vdIsWmTagAvailable();
VXWAVECORE_API int vdGetWmIDTagV1AndCopyright(const char* path, CWMMeta_ID3TagV1AndCopyright* tag);
VXWAVECORE_API int vdPutWmIDTagV1AndCopyright(const char* path, const CWMMeta_ID3TagV1AndCopyright* tag);
// Non-zero when the index names an ID3 version 1 genre.
VXWAVECORE_API int wvGetGenreName(int genre, char* buffer, int size);
