#include "document/AutomationPlayer.h"

#include "VxWaveCore/FaderPan.h"

void AutomationPlayer::SetTrack(CAutomationTrack* track)
{
    CQVTAutoLock hold(&lock_);
    track_ = track;
    volume_.reset();
    pan_.reset();
    if (!track)
        return;
    volume_ = std::make_unique<AutomationCursor>();
    volume_->Init(AUTOMATION_VOLUME, track);
    pan_ = std::make_unique<AutomationCursor>();
    pan_->Init(AUTOMATION_PAN, track);
}

void AutomationPlayer::BeginPlayback(std::int64_t rangeStart, std::int64_t rangeEnd)
{
    if (!playbackEnabled.load())
        return;
    // The worker is not running yet for this operation, but a track change
    // may be under way on another thread.
    CQVTAutoLock hold(&lock_);
    rangeStart_ = rangeStart;
    currentFrame_ = rangeStart;
    rangeEnd_ = rangeEnd;
    if (volume_)
        volume_->Seek(rangeStart);
    if (pan_)
        pan_->Seek(rangeStart);
}

void AutomationPlayer::ProcessBlock(float* left, float* right, int frames)
{
    if (!playbackEnabled.load() || !left || !right)
        return;
    CFaderPan* fader = wpGetFaderPan();
    CQVTAutoLock hold(&lock_);
    for (int i = 0; i < frames; ++i) {
        if (rangeEnd_ != kNoWrap && currentFrame_ >= rangeEnd_) {
            currentFrame_ = rangeStart_;
            if (volume_)
                volume_->Seek(currentFrame_);
            if (pan_)
                pan_->Seek(currentFrame_);
        }
        if (volume_) {
            const float v = volume_->ValueAt(currentFrame_);
            if (v != kNoAutomationValue && readEnabled_)
                fader->SetFader(v);
        }
        if (pan_) {
            const float p = pan_->ValueAt(currentFrame_);
            if (p != kNoAutomationValue && readEnabled_)
                fader->SetPan(p);
        }
        float in[2] = {left[i], right[i]};
        float out[2];
        fader->process(in, out);
        left[i] = out[0];
        right[i] = out[1];
        ++currentFrame_;
    }
}

void AutomationPlayer::SetReadEnabled(bool enabled)
{
    CQVTAutoLock hold(&lock_);
    readEnabled_ = enabled;
}

AutomationPlayer& GetAutomationPlayer()
{
    static AutomationPlayer player;
    return player;
}

void SetAutomationPlaybackEnabled(int enabled) { GetAutomationPlayer().playbackEnabled.store(enabled); }
