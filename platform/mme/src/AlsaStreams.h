// ALSA's output and input: a worker per device moves the buffers through a
// non-blocking PCM. Only the worker calls ALSA once the device is open, and
// it touches the caller's buffers only under the device's lock (it copies
// through its own block), so a reset or close never races the sound card.
#pragma once

#include "InputStream.h"
#include "OutputStream.h"

#include <alsa/asoundlib.h>

#include <deque>
#include <vector>

namespace mme {

class AlsaOutput final : public OutputStream {
public:
    AlsaOutput(const DeviceEntry& device, const SampleFormat& format);
    ~AlsaOutput() override;
    // Sets the PCM up; 0 or why it cannot open.
    MMRESULT Open();

private:
    struct Written {
        WAVEHDR* header;
        std::uint64_t endFrame;  // the buffer is heard once the card has played this far
    };
    void TakeHeldLocked(std::vector<WAVEHDR*>& buffers) override;
    void RunWorker() override;
    // The frames the card has played, from the frames written.
    std::uint64_t PlayedFrames(std::uint64_t written, bool& drained);
    void FailLocked();

    snd_pcm_t* pcm_ = nullptr;
    snd_pcm_uframes_t periodFrames_ = 0;
    bool canPause_ = false;
    std::deque<Written> written_;
};

class AlsaInput final : public InputStream {
public:
    AlsaInput(const DeviceEntry& device, const SampleFormat& format);
    ~AlsaInput() override;
    MMRESULT Open();

private:
    void RunWorker() override;
    void FailLocked();

    snd_pcm_t* pcm_ = nullptr;
    snd_pcm_uframes_t periodFrames_ = 0;
};

} // namespace mme
