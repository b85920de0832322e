// A sliding read window over a raw AAC file that ends where a trailing tag
// begins, and the walk over its ADTS frame headers.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int kAdtsBufferSize = 4608;  // FAAD2's minimum stream size for six channels

struct AdtsReadBuffer {
    int bytesInBuffer = 0;
    int bytesConsumed = 0;
    std::int64_t fileOffset = 0;
    unsigned char buffer[kAdtsBufferSize] = {};
    int atEof = 0;
    std::FILE* file = nullptr;
};

// Twelve sync bits and layer 0.
inline bool PassesAdtsSync(const unsigned char* bytes)
{
    return bytes[0] == 0xFF && (bytes[1] & 0xF6) == 0xF0;
}

// The MPEG-4 sampling frequency of an index, 0 for the unused ones.
std::uint32_t AdtsSampleRate(unsigned index);

// Reads the first window: up to 4608 bytes from the current position.
void StartAdtsBuffer(AdtsReadBuffer& buffer, std::FILE* file);
void FillAdtsBuffer(AdtsReadBuffer& buffer);
void AdvanceAdtsBuffer(AdtsReadBuffer& buffer, int n);

// Bit rate in kbit/s and length in seconds from the current position.
void ScanAdtsFrames(AdtsReadBuffer& buffer, int* kbps, double* seconds);
