#include "AlsaFormat.h"
#include "AlsaStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mme {

namespace {
constexpr int kCardWaitMs = 20;
} // namespace

AlsaInput::AlsaInput(const DeviceEntry& device, const SampleFormat& format) : InputStream(device, format) {}

AlsaInput::~AlsaInput()
{
    StopWorker();
    if (pcm_ != nullptr)
        snd_pcm_close(pcm_);
}

MMRESULT AlsaInput::Open()
{
    bool canPause = false;
    return OpenAlsaPcm(device_.pcm.c_str(), false, format_, pcm_, periodFrames_, canPause);
}

void AlsaInput::FailLocked()
{
    lost_ = true;
    CompleteLocked(queue_.TakeAll());
}

void AlsaInput::RunWorker()
{
    const WORD blockAlign = format_.blockAlign;
    std::vector<char> block(periodFrames_ * blockAlign);
    bool capturing = false;
    std::unique_lock lock(mutex_);
    std::uint64_t seenReset = resetCount_;
    while (!quit_) {
        if (seenReset != resetCount_ || (capturing && !started_)) {
            seenReset = resetCount_;
            capturing = false;
            lock.unlock();
            snd_pcm_drop(pcm_);
            snd_pcm_prepare(pcm_);
            lock.lock();
            continue;
        }
        if (!started_ || lost_) {
            wake_.wait(lock);
            continue;
        }
        const std::uint64_t generation = resetCount_;
        lock.unlock();
        if (!capturing) {
            snd_pcm_start(pcm_);
            capturing = true;
        }
        snd_pcm_sframes_t got = snd_pcm_readi(pcm_, block.data(), periodFrames_);
        bool failed = false;
        if (got == -EAGAIN) {
            got = 0;
            snd_pcm_wait(pcm_, kCardWaitMs);
        } else if (got < 0) {
            // An overrun: what the card dropped is lost, recording goes on.
            failed = snd_pcm_recover(pcm_, static_cast<int>(got), 1) < 0;
            capturing = false;
            got = 0;
        }
        lock.lock();
        if (generation != resetCount_ || !started_)
            continue;
        if (failed) {
            FailLocked();
            continue;
        }
        // With no buffer queued the frames are lost, as on any device.
        std::vector<WAVEHDR*> finished;
        DWORD offset = 0;
        const auto frames = static_cast<DWORD>(got);
        while (offset < frames) {
            queue_.SkipEmpty(finished);
            const DWORD room = std::min(queue_.FramesFree(), frames - offset);
            if (room == 0)
                break;
            std::memcpy(queue_.FreeData(), block.data() + static_cast<std::size_t>(offset) * blockAlign,
                        static_cast<std::size_t>(room) * blockAlign);
            queue_.Fill(room, finished);
            positionFrames_ += room;
            offset += room;
        }
        CompleteLocked(finished);
    }
    lock.unlock();
    snd_pcm_drop(pcm_);
}

} // namespace mme
