// An ACM stream with its prepared header and buffers, closed on every path.
#pragma once

#include "win32/msacm.h"

#include <vector>

class AcmStreamHolder {
public:
    AcmStreamHolder() = default;
    AcmStreamHolder(const AcmStreamHolder&) = delete;
    AcmStreamHolder& operator=(const AcmStreamHolder&) = delete;
    ~AcmStreamHolder() { Close(); }

    // Opens the stream and prepares a header of sourceBytes and the
    // destination the ACM asks for them.
    bool Open(HACMDRIVER driver, WAVEFORMATEX* source, WAVEFORMATEX* dest, DWORD sourceBytes)
    {
        if (acmStreamOpen(&stream_, driver, source, dest, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
            stream_ = nullptr;
            return false;
        }
        DWORD destBytes = 0;
        if (acmStreamSize(stream_, sourceBytes, &destBytes, ACM_STREAMSIZEF_SOURCE) != 0 || destBytes == 0)
            return false;
        source_.assign(sourceBytes, 0);
        dest_.assign(destBytes, 0);
        header_ = ACMSTREAMHEADER{};
        header_.cbStruct = sizeof header_;
        header_.pbSrc = source_.data();
        header_.cbSrcLength = sourceBytes;
        header_.pbDst = dest_.data();
        header_.cbDstLength = destBytes;
        prepared_ = acmStreamPrepareHeader(stream_, &header_, 0) == 0;
        return prepared_;
    }

    unsigned char* Source() { return source_.data(); }
    DWORD SourceCapacity() const { return static_cast<DWORD>(source_.size()); }
    DWORD DestCapacity() const { return static_cast<DWORD>(dest_.size()); }
    const unsigned char* Dest() const { return dest_.data(); }
    DWORD SourceUsed() const { return header_.cbSrcLengthUsed; }
    DWORD DestUsed() const { return header_.cbDstLengthUsed; }

    // Converts the first count source bytes.
    bool Convert(DWORD count, DWORD flags)
    {
        header_.cbSrcLength = count;
        header_.cbSrcLengthUsed = 0;
        header_.cbDstLengthUsed = 0;
        return acmStreamConvert(stream_, &header_, flags) == 0;
    }

    void Close()
    {
        if (prepared_) {
            header_.cbSrcLength = static_cast<DWORD>(source_.size());
            acmStreamUnprepareHeader(stream_, &header_, 0);
            prepared_ = false;
        }
        if (stream_)
            acmStreamClose(stream_, 0);
        stream_ = nullptr;
    }

private:
    HACMSTREAM stream_ = nullptr;
    ACMSTREAMHEADER header_{};
    bool prepared_ = false;
    std::vector<unsigned char> source_;
    std::vector<unsigned char> dest_;
};
