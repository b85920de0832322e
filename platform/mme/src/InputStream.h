// An open input device: added buffers are filled in order while started.
#pragma once

#include "RecordQueue.h"
#include "WaveStream.h"

namespace mme {

class InputStream : public WaveStream {
public:
    InputStream(const DeviceEntry& device, const SampleFormat& format);

    MMRESULT AddBuffer(WAVEHDR* header, UINT headerSize);
    MMRESULT Start();
    MMRESULT Stop();
    MMRESULT Reset();

protected:
    RecordQueue queue_;
    bool started_ = false;
};

} // namespace mme
