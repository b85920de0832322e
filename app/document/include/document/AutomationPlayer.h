// The one process-wide automation player: applies the active editor's
// volume and pan lanes to the engine's output fader, frame by frame, on the
// playback worker.
#pragma once

#include "document/Automation.h"

#include "VxWaveCore/Locks.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

class AutomationPlayer {
public:
    static constexpr std::int64_t kNoWrap = std::numeric_limits<std::int64_t>::max();

    AutomationPlayer() = default;
    AutomationPlayer(const AutomationPlayer&) = delete;
    AutomationPlayer& operator=(const AutomationPlayer&) = delete;

    // The active editor's track, or none; fresh cursors at index 0.
    void SetTrack(CAutomationTrack* track);
    const CAutomationTrack* GetTrack() const { return track_; }
    // Re-arms range and cursors for a started output operation.
    void BeginPlayback(std::int64_t rangeStart, std::int64_t rangeEnd);
    // Replaces the samples in place; allocates nothing.
    void ProcessBlock(float* left, float* right, int frames);
    void SetReadEnabled(bool enabled);
    bool IsReadEnabled() const { return readEnabled_; }
    std::atomic<int> writeEnabled{0};
    std::atomic<int> playbackEnabled{1};

    // Held by the user-interface thread around every change of a track the
    // player may be reading, so the worker never sees a lane half-edited.
    CQVTCritSec* GetLock() { return &lock_; }

private:
    CQVTCritSec lock_;
    bool readEnabled_ = true;
    CAutomationTrack* track_ = nullptr;
    std::unique_ptr<AutomationCursor> volume_;
    std::unique_ptr<AutomationCursor> pan_;
    std::int64_t rangeStart_ = 0;
    std::int64_t rangeEnd_ = kNoWrap;
    std::int64_t currentFrame_ = 0;
};

AutomationPlayer& GetAutomationPlayer();
void SetAutomationPlaybackEnabled(int enabled);

// Scoped edit of a track: takes the player's lock when the track is the one
// it plays.
class AutomationEditGuard {
public:
    explicit AutomationEditGuard(const CAutomationTrack* track)
        : lock_(track && track == GetAutomationPlayer().GetTrack() ? GetAutomationPlayer().GetLock() : nullptr)
    {
    }

private:
    CQVTAutoLock lock_;
};
