#include "AlsaFormat.h"
#include "AlsaStreams.h"
#include "SoftwareGain.h"
#include "VolumeStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace mme {

namespace {
// How often the worker looks at what the card has played while it waits.
constexpr auto kPlayedPoll = std::chrono::milliseconds(5);
constexpr int kCardWaitMs = 20;
} // namespace

AlsaOutput::AlsaOutput(const DeviceEntry& device, const SampleFormat& format) : OutputStream(device, format) {}

AlsaOutput::~AlsaOutput()
{
    StopWorker();
    if (pcm_ != nullptr)
        snd_pcm_close(pcm_);
}

MMRESULT AlsaOutput::Open()
{
    return OpenAlsaPcm(device_.pcm.c_str(), true, format_, pcm_, periodFrames_, canPause_);
}

void AlsaOutput::TakeHeldLocked(std::vector<WAVEHDR*>& buffers)
{
    for (const Written& w : written_)
        buffers.push_back(w.header);
    written_.clear();
}

void AlsaOutput::FailLocked()
{
    lost_ = true;
    std::vector<WAVEHDR*> buffers;
    TakeHeldLocked(buffers);
    const std::vector<WAVEHDR*> queued = queue_.TakeAll();
    buffers.insert(buffers.end(), queued.begin(), queued.end());
    CompleteLocked(buffers);
}

std::uint64_t AlsaOutput::PlayedFrames(std::uint64_t written, bool& drained)
{
    drained = false;
    switch (snd_pcm_state(pcm_)) {
    case SND_PCM_STATE_RUNNING:
    case SND_PCM_STATE_DRAINING:
    case SND_PCM_STATE_PAUSED:
    case SND_PCM_STATE_PREPARED: {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm_, &delay) < 0)
            return 0;
        const auto queued = static_cast<std::uint64_t>(std::max<snd_pcm_sframes_t>(delay, 0));
        return queued >= written ? 0 : written - queued;
    }
    default:
        // An underrun: the card has played everything it was given.
        drained = true;
        return written;
    }
}

void AlsaOutput::RunWorker()
{
    const WORD blockAlign = format_.blockAlign;
    std::vector<char> block(periodFrames_ * blockAlign);
    std::uint64_t written = 0;  // frames given to the card since the last reset
    bool cardPaused = false;
    std::unique_lock lock(mutex_);
    std::uint64_t seenReset = resetCount_;
    while (!quit_) {
        if (seenReset != resetCount_) {
            seenReset = resetCount_;
            written = 0;
            lock.unlock();
            snd_pcm_drop(pcm_);
            snd_pcm_prepare(pcm_);
            cardPaused = false;
            lock.lock();
            continue;
        }
        std::vector<WAVEHDR*> finished;
        queue_.SkipEmpty(finished);
        for (WAVEHDR* header : finished)
            written_.push_back({header, written});
        const bool pause = paused_;
        DWORD chunk = 0;
        if (!pause && !lost_) {
            chunk = static_cast<DWORD>(std::min<std::uint64_t>(queue_.FramesLeftInCurrent(), periodFrames_));
            if (chunk > 0)
                std::memcpy(block.data(), queue_.CurrentData(), static_cast<std::size_t>(chunk) * blockAlign);
        }
        lock.unlock();

        if (pause != cardPaused) {
            const snd_pcm_state_t state = snd_pcm_state(pcm_);
            // Without pause support the card runs dry and the buffers come back.
            if (canPause_ && (state == SND_PCM_STATE_RUNNING || state == SND_PCM_STATE_PAUSED))
                snd_pcm_pause(pcm_, pause ? 1 : 0);
            cardPaused = pause;
        }
        snd_pcm_sframes_t wrote = 0;
        bool failed = false;
        if (chunk > 0) {
            ApplyGain(format_, GetDeviceVolume(device_.pcm), block.data(), chunk);
            wrote = snd_pcm_writei(pcm_, block.data(), chunk);
            if (wrote == -EAGAIN) {
                wrote = 0;
            } else if (wrote < 0) {
                failed = snd_pcm_recover(pcm_, static_cast<int>(wrote), 1) < 0;
                wrote = 0;
            }
        } else if (!pause && written > 0 && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) {
            // A sound shorter than the start threshold starts when nothing more comes.
            snd_pcm_start(pcm_);
        }
        bool drained = false;
        const std::uint64_t played = PlayedFrames(written + static_cast<std::uint64_t>(wrote), drained);

        lock.lock();
        if (seenReset != resetCount_)
            continue;
        if (failed) {
            FailLocked();
            continue;
        }
        if (wrote > 0) {
            finished.clear();
            queue_.Advance(static_cast<DWORD>(wrote), finished);
            written += static_cast<std::uint64_t>(wrote);
            for (WAVEHDR* header : finished)
                written_.push_back({header, written});
        }
        positionFrames_ = std::max(positionFrames_, std::min(played, written));
        finished.clear();
        while (!written_.empty() && (drained || written_.front().endFrame <= positionFrames_)) {
            finished.push_back(written_.front().header);
            written_.pop_front();
        }
        CompleteLocked(finished);

        if (quit_)
            break;
        if (chunk > 0 && wrote == static_cast<snd_pcm_sframes_t>(chunk))
            continue;
        if (chunk > 0) {
            lock.unlock();
            snd_pcm_wait(pcm_, kCardWaitMs);
            lock.lock();
        } else if (!written_.empty() && !pause) {
            wake_.wait_for(lock, kPlayedPoll);
        } else {
            // The state was read before the card calls: what changed since
            // (a write, a pause) must not wait for another wake-up.
            wake_.wait(lock, [&] {
                return quit_ || seenReset != resetCount_ || paused_ != pause || (!paused_ && !queue_.Empty());
            });
        }
    }
    lock.unlock();
    snd_pcm_drop(pcm_);
}

} // namespace mme
