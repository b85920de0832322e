// One file conversion: the source is read a second at a time, changed in
// rate, channels and width, and written to a wave file or copied to memory.
#pragma once

#include <cstdint>
#include <memory>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/FileConversion.h"
#include "win32/mmreg.h"

struct FFC_CALLBACKINFO;

class ConversionJob {
public:
    ConversionJob() = default;
    ~ConversionJob() { Close(); }
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // Opens a PCM source (1-2 channels, 8-32 bits) for output of 1-2
    // channels, 8-32 bits (32 when float). sourceRate replaces the file's.
    bool Open(const char* sourcePath, DWORD sourceRate, DWORD outputRate, WORD outputChannels, WORD outputBits,
              bool outputFloat);
    // A new classic RIFF file: the source's DISP and plst chunks, fmt, fact, data.
    bool CreateOutputFile(const char* path);
    // An existing wave file of the output format, from startSample
    // (INT64_MAX: after its data).
    bool OpenOutputFile(const char* path, std::int64_t startSample);
    void SetMemoryTarget(unsigned char* target, std::int64_t capacity);

    bool Run(WVCONVERTPROGRESS progress);
    // Finishes the output's sizes and closes both files.
    void Close();

    std::int64_t BytesProduced() const { return produced_; }
    const WAVEFORMATEX& OutputFormat() const { return outputFormat_; }

private:
    struct FreeBytes {
        void operator()(unsigned char* bytes) const;
    };
    using Buffer = std::unique_ptr<unsigned char, FreeBytes>;
    static Buffer Allocate(std::int64_t bytes);

    bool WriteHeaders();
    bool CopyListedChunks();
    bool Pump(FFC_CALLBACKINFO& converter, WVCONVERTPROGRESS progress);
    std::int64_t Convert(FFC_CALLBACKINFO* converter, const unsigned char* data, std::int64_t frames);
    std::int64_t Drain(FFC_CALLBACKINFO& converter);
    bool Deliver(std::int64_t bytes);
    void FinishFact();

    HFILE_D source_ = 0;
    HFILE_D output_ = 0;
    MMCKINFO_D sourceContainer_;
    MMCKINFO_D outputContainer_;
    MMCKINFO_D outputData_;
    DWORD sampleCode_ = 0;
    bool mulaw_ = false;
    // The file as stored, the samples as read (16-bit for µ-law), the output,
    // and what the rate converter writes (integers, also for float output).
    WAVEFORMATEX fileFormat_{};
    WAVEFORMATEX sourceFormat_{};
    WAVEFORMATEX outputFormat_{};
    WAVEFORMATEX converterFormat_{};
    std::int64_t totalFrames_ = 0;
    std::int64_t dataPosition_ = 0;
    std::int64_t totalInputBytes_ = 0;
    std::int64_t inputBytes_ = 0;
    std::int64_t outputCapacity_ = 0;
    Buffer input_;
    Buffer expanded_;
    Buffer outputBuffer_;
    std::int64_t produced_ = 0;
    bool newFile_ = false;
    std::int64_t factPosition_ = 0;
    unsigned char* target_ = nullptr;
    std::int64_t targetCapacity_ = 0;
};
