// Audio compression manager: the calls the program makes to turn MS-ADPCM,
// IMA ADPCM, A-law and mu-law wave data into PCM. Decoding only; every
// conversion is synchronous. Three built-in drivers serve them.
#pragma once

#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

struct HACMDRIVERID__;
using HACMDRIVERID = HACMDRIVERID__*;
struct HACMDRIVER__;
using HACMDRIVER = HACMDRIVER__*;
struct HACMSTREAM__;
using HACMSTREAM = HACMSTREAM__*;
struct HACMOBJ__;
using HACMOBJ = HACMOBJ__*;

#define ACMERR_BASE 512
#define ACMERR_NOTPOSSIBLE (ACMERR_BASE + 0)
#define ACMERR_BUSY (ACMERR_BASE + 1)
#define ACMERR_UNPREPARED (ACMERR_BASE + 2)
#define ACMERR_CANCELED (ACMERR_BASE + 3)

#define ACM_METRIC_MAX_SIZE_FORMAT 50

#define ACM_DRIVERENUMF_NOLOCAL 0x40000000u
#define ACM_DRIVERENUMF_DISABLED 0x80000000u

#define ACMDRIVERDETAILS_SUPPORTF_CODEC 0x00000001u

#define ACMDRIVERDETAILS_SHORTNAME_CHARS 32
#define ACMDRIVERDETAILS_LONGNAME_CHARS 128

struct ACMDRIVERDETAILSA {
    DWORD cbStruct; // set by the caller: the bytes the call may fill
    DWORD fdwSupport;
    DWORD cFormatTags;
    char szShortName[ACMDRIVERDETAILS_SHORTNAME_CHARS];
    char szLongName[ACMDRIVERDETAILS_LONGNAME_CHARS];
};

// Returning FALSE stops the enumeration.
using ACMDRIVERENUMCB = BOOL (*)(HACMDRIVERID hadid, DWORD_PTR dwInstance, DWORD fdwSupport);

#define ACMFORMATDETAILS_FORMAT_CHARS 128
#define ACM_FORMATENUMF_WFORMATTAG 0x00010000u

struct ACMFORMATDETAILSA {
    DWORD cbStruct;
    DWORD dwFormatIndex;
    DWORD dwFormatTag; // with ACM_FORMATENUMF_WFORMATTAG: only formats of this tag
    DWORD fdwSupport;
    LPWAVEFORMATEX pwfx; // the caller's buffer, filled for each format
    DWORD cbwfx;         // its size in bytes
    char szFormat[ACMFORMATDETAILS_FORMAT_CHARS];
};

using ACMFORMATENUMCBA = BOOL (*)(HACMDRIVERID hadid, ACMFORMATDETAILSA* pafd, DWORD_PTR dwInstance,
                                  DWORD fdwSupport);

#define ACM_FORMATSUGGESTF_WFORMATTAG 0x00010000u
#define ACM_FORMATSUGGESTF_NCHANNELS 0x00020000u
#define ACM_FORMATSUGGESTF_NSAMPLESPERSEC 0x00040000u
#define ACM_FORMATSUGGESTF_WBITSPERSAMPLE 0x00080000u

#define ACM_STREAMOPENF_QUERY 0x00000001u
#define ACM_STREAMOPENF_ASYNC 0x00000002u
#define ACM_STREAMOPENF_NONREALTIME 0x00000004u

#define ACM_STREAMSIZEF_SOURCE 0x00000000u
#define ACM_STREAMSIZEF_DESTINATION 0x00000001u

#define ACM_STREAMCONVERTF_BLOCKALIGN 0x00000004u
#define ACM_STREAMCONVERTF_START 0x00000010u
#define ACM_STREAMCONVERTF_END 0x00000020u

#define ACMSTREAMHEADER_STATUSF_DONE 0x00010000u
#define ACMSTREAMHEADER_STATUSF_PREPARED 0x00020000u
#define ACMSTREAMHEADER_STATUSF_INQUEUE 0x00100000u

struct ACMSTREAMHEADER {
    DWORD cbStruct;
    DWORD fdwStatus;
    DWORD_PTR dwUser;
    LPBYTE pbSrc;
    DWORD cbSrcLength; // at most the length it was prepared with
    DWORD cbSrcLengthUsed;
    DWORD_PTR dwSrcUser;
    LPBYTE pbDst;
    DWORD cbDstLength;
    DWORD cbDstLengthUsed;
    DWORD_PTR dwDstUser;
    DWORD dwPreparedSrcLength; // kept by the prepare call
    DWORD dwPreparedDstLength;
};

// Calls every driver (disabled ones only with ACM_DRIVERENUMF_DISABLED).
MMRESULT acmDriverEnum(ACMDRIVERENUMCB fnCallback, DWORD_PTR dwInstance, DWORD fdwEnum);
MMRESULT acmDriverDetailsA(HACMDRIVERID hadid, ACMDRIVERDETAILSA* padd, DWORD fdwDetails);
MMRESULT acmDriverOpen(HACMDRIVER* phad, HACMDRIVERID hadid, DWORD fdwOpen);
MMRESULT acmDriverClose(HACMDRIVER had, DWORD fdwClose);

// ACM_METRIC_MAX_SIZE_FORMAT: the largest format record (DWORD) of the object
// (a driver, its identifier or null for all drivers).
MMRESULT acmMetrics(HACMOBJ hao, UINT uMetric, LPVOID pMetric);
// Every format the open driver offers, in order; the callback sees each in
// pafd->pwfx. ACMERR_NOTPOSSIBLE when the buffer cannot hold the formats.
MMRESULT acmFormatEnumA(HACMDRIVER had, ACMFORMATDETAILSA* pafd, ACMFORMATENUMCBA fnCallback,
                        DWORD_PTR dwInstance, DWORD fdwEnum);
// The PCM format a source decodes to. The ACM_FORMATSUGGESTF_* flags name the
// fields of pwfxDst that are fixed by the caller; the rest are chosen.
MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst, DWORD cbwfxDst,
                          DWORD fdwSuggest);

// A decoding from the source format to a PCM format of the same channels and
// rate. had may be null (any driver). ACMERR_NOTPOSSIBLE when no driver can.
MMRESULT acmStreamOpen(HACMSTREAM* phas, HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst,
                       LPVOID pwfltr, DWORD_PTR dwCallback, DWORD_PTR dwInstance, DWORD fdwOpen);
MMRESULT acmStreamClose(HACMSTREAM has, DWORD fdwClose);
// ACM_STREAMSIZEF_SOURCE: the destination bytes that cbInput source bytes
// need; ACM_STREAMSIZEF_DESTINATION: the source bytes that fit in cbInput.
MMRESULT acmStreamSize(HACMSTREAM has, DWORD cbInput, LPDWORD pdwOutputBytes, DWORD fdwSize);
MMRESULT acmStreamPrepareHeader(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD fdwPrepare);
MMRESULT acmStreamUnprepareHeader(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD fdwUnprepare);
// Whole blocks only, unless ACM_STREAMCONVERTF_END lets a partial last block
// through. Sets cbSrcLengthUsed, cbDstLengthUsed and the done flag.
MMRESULT acmStreamConvert(HACMSTREAM has, ACMSTREAMHEADER* pash, DWORD fdwConvert);
