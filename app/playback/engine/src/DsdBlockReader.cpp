#include "playback/DsdBlockReader.h"

#include "DsdSegmentBytes.h"

#include "document/WaveDocument.h"

#include <algorithm>
#include <cstring>

DsdBlockReader::DsdBlockReader() = default;
DsdBlockReader::~DsdBlockReader() = default;

bool DsdBlockReader::Open(const WaveDocument& document, std::int64_t start, std::int64_t end, int loopCount)
{
    mono_ = document.GetChannels() != 2;
    for (int c = 0; c < (mono_ ? 1 : 2); ++c) {
        channels_[c] = std::make_unique<DsdSegmentBytes>();
        if (!channels_[c]->Open(document, document.GetList(c)))
            return false;
    }
    const std::int64_t length = document.GetLength();
    start_ = std::clamp<std::int64_t>(start, 0, length);
    end_ = std::clamp<std::int64_t>(end, start_, length);
    loopCount_ = loopCount;
    loopsDone_ = 0;
    Rewind();
    return true;
}

int DsdBlockReader::BytesPerFrame() const
{
    return channels_[0] ? channels_[0]->BytesPerFrame() : 0;
}

bool DsdBlockReader::Failed() const
{
    for (const auto& channel : channels_)
        if (channel && channel->Failed())
            return true;
    return false;
}

void DsdBlockReader::Rewind()
{
    at_ = start_ * BytesPerFrame();
    for (auto& channel : channels_)
        if (channel)
            channel->Seek(start_);
}

int DsdBlockReader::Read(unsigned char* left, unsigned char* right, int bytes)
{
    int done = 0;
    const std::int64_t end = end_ * BytesPerFrame();
    while (channels_[0] && done < bytes && end > start_ * BytesPerFrame()) {
        if (at_ >= end) {
            ++loopsDone_;
            if (loopCount_ != 0 && loopsDone_ >= loopCount_)
                break;
            Rewind();
        }
        const int n = static_cast<int>(std::min<std::int64_t>(bytes - done, end - at_));
        channels_[0]->Read(left + done, n);
        if (mono_)
            std::memcpy(right + done, left + done, static_cast<std::size_t>(n));
        else
            channels_[1]->Read(right + done, n);
        done += n;
        at_ += n;
    }
    std::memset(left + done, kDsdSilenceByte, static_cast<std::size_t>(bytes - done));
    std::memset(right + done, kDsdSilenceByte, static_cast<std::size_t>(bytes - done));
    return done;
}
