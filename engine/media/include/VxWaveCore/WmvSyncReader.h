// The synchronous reader that decodes the audio of a Windows Media file (or
// any file the runtime opens) to PCM in blocks of one second, over a
// read-only file stream, and the small host that owns it for one import.
#pragma once

#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"
#include "media/MediaInput.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace mediaplatform {
class AudioTrackReader;
}

// A C runtime file opened "rb", counted by reference; the reader reads it.
class VXWAVECORE_API CROStream : public mediaplatform::ByteSource {
public:
    CROStream() = default;
    CROStream(const CROStream&) = delete;
    CROStream& operator=(const CROStream&) = delete;

    // 0 or E_FAIL.
    long Open(const char* path);
    void Close();
    ULONG AddRef();
    // At zero the file is closed and the object deleted.
    ULONG Release();
    // S_OK only when all bytes were read.
    long Read(void* buffer, ULONG count, ULONG* read);
    // Origin 0, 1, 2: from the start, the current position, the end.
    long Seek(std::int64_t offset, DWORD origin);
    // The file's size, found by seeking to its end and back.
    long Stat(std::uint64_t* size);

    int Read(std::uint8_t* buffer, int count) override;
    std::int64_t Seek(std::int64_t offset, int whence) override;
    std::int64_t Size() override;

private:
    ~CROStream() override;

    std::FILE* m_file = nullptr;
    std::atomic<LONG> m_refs{1};
};

class VXWAVECORE_API CWmvSyncReader {
public:
    CWmvSyncReader();
    virtual ~CWmvSyncReader();
    CWmvSyncReader(const CWmvSyncReader&) = delete;
    CWmvSyncReader& operator=(const CWmvSyncReader&) = delete;

    long SetOptions(int readCompressed, int selectAudio, int selectVideo);
    long Open(const char* path);
    // The reader delivers the target PCM format in blocks of framesPerSecond
    // frames from the start (milliseconds).
    long Configure(const WAVEFORMATEX* target, int framesPerSecond, long startMs);
    // 1 when *result is not negative; *result 0 at the end of the samples.
    int ReadBlock(char* destination, int* length, long* result);
    long Close();

    std::int64_t GetDuration() const { return m_qwDuration; }
    int IsEndOfSamples() const { return m_bEndOfSamples; }

private:
    std::unique_ptr<mediaplatform::AudioTrackReader> m_reader;
    WORD m_wAudioStreamNum = 0;
    WORD m_wVideoStreamNum = 0;
    int m_bReadCompressed = 0;
    int m_bSelectAudio = 1;
    int m_bSelectVideo = 1;
    CROStream* m_pStream = nullptr;
    std::int64_t m_qwDuration = 0;
    bool m_bConfigured = false;
    WAVEFORMATEX m_wfxChosen{};
    int m_nFramesPerBlock = 0;
    int m_nBlockSize = 0;
    std::vector<std::uint8_t> m_carry;
    std::size_t m_nCarryLength = 0;
    std::vector<std::uint8_t> m_sample;
    int m_bEndOfSamples = 0;
};

class VXWAVECORE_API CWmvSyncReaderHost {
public:
    CWmvSyncReaderHost() = default;
    ~CWmvSyncReaderHost() { Destroy(); }
    CWmvSyncReaderHost(const CWmvSyncReaderHost&) = delete;
    CWmvSyncReaderHost& operator=(const CWmvSyncReaderHost&) = delete;

    // 0 or a negative code; the reader is gone again on failure.
    long Open(const char* path, const WAVEFORMATEX* target, DWORD targetByteRate, long startMs);
    int ReadBlock(char* destination, int* length, long* result);
    int IsEnd() const;
    int Close();
    void Destroy() { Close(); }
    const CWmvSyncReader* Reader() const { return m_reader.get(); }

private:
    CQVTCritSec m_lock;
    std::unique_ptr<CWmvSyncReader> m_reader;
};
