// An open output device: buffers are played in the order written, with
// pause, restart, reset and loops. The back end consumes the play queue.
#pragma once

#include "PlayQueue.h"
#include "WaveStream.h"

namespace mme {

class OutputStream : public WaveStream {
public:
    OutputStream(const DeviceEntry& device, const SampleFormat& format);

    MMRESULT Write(WAVEHDR* header, UINT headerSize);
    MMRESULT Pause();
    MMRESULT Restart();
    MMRESULT Reset();
    MMRESULT BreakLoop();

protected:
    // Buffers the back end has taken from the queue but not yet returned
    // (written to the sound card, not yet heard); a reset returns them first.
    virtual void TakeHeldLocked(std::vector<WAVEHDR*>& buffers) { (void)buffers; }

    PlayQueue queue_;
    bool paused_ = false;
};

} // namespace mme
