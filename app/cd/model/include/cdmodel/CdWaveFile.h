// Integer PCM wave files read and written frame by frame through the engine,
// samples as signed values (8-bit re-centred); mono or stereo, 8 to 32 bits.
// Both sides move the file's bytes in large pieces, whatever the callers'
// block size: a track is tens of megabytes passed in blocks of a few frames.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"

#include <cstdint>
#include <string>
#include <vector>

class CdWaveReader {
public:
    CdWaveReader() = default;
    CdWaveReader(const CdWaveReader&) = delete;
    CdWaveReader& operator=(const CdWaveReader&) = delete;
    ~CdWaveReader() { Close(); }

    // False unless the file is integer PCM of 1 or 2 channels and 8, 16, 24 or 32 bits.
    bool Open(const std::string& path);
    void Close();
    int Rate() const { return static_cast<int>(format_.nSamplesPerSec); }
    int Channels() const { return format_.nChannels; }
    int Bits() const { return format_.wBitsPerSample; }
    std::int64_t Frames() const { return frames_; }
    // Up to count frames, interleaved; the frames delivered.
    std::int64_t Read(std::int32_t* samples, std::int64_t count);

private:
    HFILE_D file_ = 0;
    WAVEFORMATEX format_{};
    DWORD sampleCode_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
    // Frames read ahead: bytes_[taken_, bytes_.size()) are still to deliver.
    std::vector<unsigned char> bytes_;
    std::size_t taken_ = 0;
};

class CdWaveWriter {
public:
    CdWaveWriter() = default;
    CdWaveWriter(const CdWaveWriter&) = delete;
    CdWaveWriter& operator=(const CdWaveWriter&) = delete;
    // A writer not finished deletes its file.
    ~CdWaveWriter();

    bool Create(const std::string& path, int rate, int channels, int bits);
    // Interleaved signed samples, clamped by the caller.
    bool Write(const std::int32_t* samples, std::int64_t frames);
    // Fixes the sizes and closes; false (and no file) on a write error.
    bool Finish();
    // Closes and deletes the file.
    void Discard();

private:
    bool Flush();

    std::string path_;
    HFILE_D file_ = 0;
    MMCKINFO_D container_{};
    MMCKINFO_D chunk_{};
    int channels_ = 0;
    int bits_ = 0;
    bool failed_ = false;
    std::vector<unsigned char> bytes_;
};

std::int32_t SampleTop(int bits);    // largest positive value
std::int32_t SampleBottom(int bits); // most negative value
