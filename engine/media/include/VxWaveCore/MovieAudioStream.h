// One open movie audio stream handed out as PCM blocks in the caller's
// format, and the movie manager that owns one (and the Windows Media writer).
#pragma once

#include "VxWaveCore/Export.h"
#include "VxWaveCore/FormatNegotiator.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>

namespace mediaplatform {
class MultiMediaStream;
class WmaFileWriter;
}

struct QVTMASTERINGINFO;

struct VXWAVECORE_API DXAUDIORENDERSTREAMSTRUCT {
    DXAUDIORENDERSTREAMSTRUCT();
    ~DXAUDIORENDERSTREAMSTRUCT();
    // The stream, buffers and converter belong to one record.
    DXAUDIORENDERSTREAMSTRUCT(const DXAUDIORENDERSTREAMSTRUCT&) = delete;
    DXAUDIORENDERSTREAMSTRUCT& operator=(const DXAUDIORENDERSTREAMSTRUCT&) = delete;

    // 0 or E_FAIL; the source format and (when asked) the duration in 100 ns.
    long MMStreamInit(const char* path, WAVEFORMATEX* source, std::int64_t* duration);
    void MMStreamEnd();
    // Target may be null (blocks then stay in the source format); a block
    // size other than 0 is counted in target bytes and needs a target.
    long Init(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs);
    void End();
    long Update();
    void Wait();
    long GetInfo(unsigned long* validBytes);
    char* GetInternalAudioBuffer(int validBytes, int* length);
    char* GetInternalAudioBufferEnd(int* length);
    // 1 when a block (maybe empty) or the converter's tail was delivered.
    int GetAudioBuffer(char* destination, int* length);
    int IsOpened() const { return m_stream != nullptr; }
    // Bytes the destination of GetAudioBuffer must hold.
    int GetBlockCapacity() const { return m_pConvertBuffer ? m_nConvertBufferSize : m_nSampleBufferSize; }

    std::unique_ptr<mediaplatform::MultiMediaStream> m_stream;
    WAVEFORMATEX m_wfxSource;
    unsigned char* m_pSampleBuffer;
    int m_nSampleBufferSize;
    int m_nValidBytes;
    long m_lLastUpdate;
    char* m_pConvertBuffer;
    int m_nConvertBufferSize;
    // 0 streaming, 1 source ended (converter tail still to deliver), 2 finished.
    int m_nEndState;
    CQVTWaveFormatNegotiator m_negotiator;
};

class VXWAVECORE_API CQVTDirectXMovieManager {
public:
    CQVTDirectXMovieManager();
    ~CQVTDirectXMovieManager();
    CQVTDirectXMovieManager(const CQVTDirectXMovieManager&) = delete;
    CQVTDirectXMovieManager& operator=(const CQVTDirectXMovieManager&) = delete;

    int OpenAudio(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs);
    int CloseAudio();
    int GetAudioBuffer(char* destination, int* length);
    const DXAUDIORENDERSTREAMSTRUCT& Stream() const { return m_stream; }

    // The Windows Media writer: Create, SetFrameAudio for every block,
    // CreateClose (also run by the destructor).
    int Create(char* path, const QVTMASTERINGINFO* settings);
    int CreateClose();
    int BeginPreprocessingPass();
    int SetFrameAudio_PreprocessingPass(int, char* data, int frames, int);
    int EndPreprocessingPass();
    int SetFrameAudio(int, char* data, int frames, int);
    int GetMaxPass() const { return static_cast<int>(m_dwPasses); }
    DWORD GetFramesWritten() const { return m_dwFramesWritten; }
    std::uint64_t GetSampleTime() const { return m_qwSampleTime; }

private:
    int DeliverAudio(const char* data, int frames);

    std::unique_ptr<mediaplatform::WmaFileWriter> m_writer;
    bool m_bHasAudioInput = false;
    WAVEFORMATEX m_wfxInput{};
    DWORD m_dwFramesWritten = 0;
    std::uint64_t m_qwSampleTime = 0;
    DWORD m_dwPasses = 0;
    DXAUDIORENDERSTREAMSTRUCT m_stream;
};
