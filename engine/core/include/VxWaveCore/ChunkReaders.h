// Readers of the chunks written behind the samples of a wave file: the
// sub-chunks of its LIST/INFO tag list, and one top-level chunk by id.
// Buffers of the QVTFILECHUNKINFO records belong to the caller.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

class VXWAVECORE_API CQVTWaveListInfo {
public:
    CQVTWaveListInfo();
    ~CQVTWaveListInfo();
    // One owner per handle: a copy would close it a second time.
    CQVTWaveListInfo(const CQVTWaveListInfo&) = delete;
    CQVTWaveListInfo& operator=(const CQVTWaveListInfo&) = delete;

    // 1 when the file has a LIST/INFO chunk. A handle passed in is borrowed:
    // it is rewound first and never closed here.
    int Open(LPCSTR path);
    int Open(HFILE_D file);
    int Open(HMMIO mmio);

    int GetCount(int* count);
    int InitChunkInfo();
    int NextChunkInfo(FOURCC* id, int* size);
    int GetChunkInfo(QVTFILECHUNKINFO* chunk);
    int Close();

protected:
    int Descend();

private:
    DWORD Mode() const { return static_cast<DWORD>(m_file >> 32); }

    MMCKINFO_D m_list;
    MMCKINFO_D m_current;
    HFILE_D m_file;
    int m_borrowed;
};

class VXWAVECORE_API CQVTWaveExtraInfo {
public:
    CQVTWaveExtraInfo();
    ~CQVTWaveExtraInfo();
    CQVTWaveExtraInfo(const CQVTWaveExtraInfo&) = delete;
    CQVTWaveExtraInfo& operator=(const CQVTWaveExtraInfo&) = delete;

    // 1 when a top-level chunk of that id exists in a RIFF or QRIF wave file.
    int Open(LPCSTR path, FOURCC id);
    int Open(HFILE_D file, FOURCC id);
    int Open(HMMIO mmio, FOURCC id);

    int InitChunkInfo();
    // Reports the first chunk of the id; it does not move on.
    int NextChunkInfo(FOURCC* id, int* size);
    int GetChunkInfo(QVTFILECHUNKINFO* chunk);
    int Close();

protected:
    int Descend(FOURCC id);

private:
    DWORD Mode() const { return static_cast<DWORD>(m_file >> 32); }

    MMCKINFO_D m_chunk;
    HFILE_D m_file;
    int m_borrowed;
};
