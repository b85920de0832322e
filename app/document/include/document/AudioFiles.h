// Headerless PCM, AIFF and Sun/NeXT AU files read by the program itself and
// turned into PCM WAVE work files; also 32-bit float WAVE files turned into
// integer PCM.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Percent 0..100 of a conversion; 0 cancels it.
using AudioFileProgress = int (*)(int percent, void* context);

// The C runtime stream under the audio file classes.
class CCacheFile {
public:
    CCacheFile() = default;
    virtual ~CCacheFile();
    CCacheFile(const CCacheFile&) = delete;
    CCacheFile& operator=(const CCacheFile&) = delete;

    // 1 when the stream opened.
    int Open(LPCSTR path, const char* mode);
    virtual void Close();
    std::FILE* Stream() const { return m_pFile; }
    // The bytes written; nothing while the work drive is below its free-space
    // margin, so that callers see a short write.
    virtual int Write(const void* data, int bytes);
    // Between big- and little-endian storage in place: 8 bits subtract 128
    // (signed and unsigned trade places), wider samples reverse their bytes.
    virtual void SwapSamples(int bits, void* buffer, int count);

protected:
    std::FILE* m_pFile = nullptr;
};

// Format codes of SetFormat and the header readers.
enum : int {
    AUDIOFMT_MULAW8 = 1,
    AUDIOFMT_LINEAR8 = 2,
    AUDIOFMT_LINEAR16 = 3,
    AUDIOFMT_LINEAR24 = 4,
    AUDIOFMT_LINEAR32 = 5,
};

enum : int { AUDIOENC_SIGNED = 0, AUDIOENC_UNSIGNED = 1, AUDIOENC_MULAW = 2 };

// Raw PCM, and the base of the AIFF and AU readers.
class CAudioFile : public CCacheFile {
public:
    virtual const char* DefaultExtension() const { return ".raw"; }
    // Raw data starts at the first byte.
    virtual int ReadHeader();
    // The stream's new position, or -1.
    virtual long SeekToData();
    virtual void SetFormat(int dataSize, int formatCode, int rate, int channels, int dataOffset, int bigEndian);
    // The header of this format at the stream's position, for the format set
    // by SetFormat; raw data has none. 1 on success.
    virtual int WriteHeader() { return 1; }
    // Puts the sizes known only after the data into the header; 1 on success.
    virtual int FinishHeader() { return 1; }

    // Samples from the stream's position as left-justified signed 32-bit
    // values; the count read, which stops at the first short read.
    int ReadSamples(std::int32_t* buffer, int count);
    // Samples in this file's size, encoding and byte order; the count, or 0
    // for an unknown layout or a failed write.
    int WriteSamples(const std::int32_t* buffer, int count);
    // This file's data, sample by sample, into target after the header the
    // caller wrote, then the target's header finished. The last write's count,
    // 0 on failure or when the callback cancels.
    int CopyTo(CAudioFile& target, AudioFileProgress progress, void* context);

    int GetFrameCount() const;
    int FormatCode() const { return m_nFormat; }
    int Rate() const { return m_nRate; }
    int Channels() const { return m_nChannels; }
    int DataSize() const { return m_nDataSize; }
    int DataOffset() const { return m_nDataOffset; }
    int Encoding() const { return m_nEncoding; }

    // This file's data as a PCM WAVE (mu-law data as mu-law WAVE); 1 on
    // success. A failed or cancelled write leaves the partial file to the
    // caller.
    int WriteWaveFile(LPCSTR target, AudioFileProgress progress, void* context);

    // Reads the header (which must succeed) and writes the audio into a new
    // work file (no extension) under the application's percent dialog. 1 on
    // success with its path in workPath; a failed or cancelled conversion
    // leaves no file.
    int ConvertToWorkWave(std::string& workPath);
    // The same into path without a dialog; an empty path takes a new work
    // name, stored into path after success.
    int ConvertToWave(std::string& path, AudioFileProgress progress, void* context);

    // A 32-bit IEEE float WAVE's format and data position; 1 on success.
    int ReadFloatWaveHeader(LPCSTR path);
    // That float data as integer PCM of the bits (16 or 24); 1 on success.
    int WriteWaveFromFloat(LPCSTR target, int bits, AudioFileProgress progress, void* context);

protected:
    int m_nDataSize = 0;
    int m_nFormat = 0;
    int m_nRate = 0;
    int m_nChannels = 0;
    int m_nDataOffset = 0;
    int m_nEncoding = AUDIOENC_SIGNED;
    int m_nSampleSize = 0; // bytes per sample - 1
    int m_nFloatBytes = 4; // a float source's sample width: 4 or 8
    int m_bBigEndian = 1;
};

class CAiffFile : public CAudioFile {
public:
    const char* DefaultExtension() const override { return ".aif"; }
    // From the stream's position: FORM/AIFF with COMM and SSND in any order.
    int ReadHeader() override;
    // FORM, COMM and SSND for the data size set; a form size of 0 until
    // FinishHeader.
    int WriteHeader() override;
    // The form size, frame count and SSND size of the data the file holds.
    int FinishHeader() override;

    unsigned FrameCount() const { return m_nFrames; }
    double ExactRate() const { return m_dRate; }

private:
    unsigned m_nFrames = 0;
    double m_dRate = 0;
};

class CAuFile : public CAudioFile {
public:
    const char* DefaultExtension() const override { return ".au"; }
    // The 24-byte ".snd" header from the stream's position.
    int ReadHeader() override;
    // The 24-byte header with the data running to the end of the file.
    int WriteHeader() override;
};

// The 80-bit IEEE extended value of AIFF's COMM chunk as a double.
double ReadExtended80(const unsigned char bytes[10]);
// A double as that value (every double is exact in it).
void WriteExtended80(double value, unsigned char bytes[10]);
