// A component drawn by the shared background thread: every period the thread
// renders the whole component into a fresh image, and a finished image
// replaces the last one, so the component's paint only copies an image and
// never sees a half-drawn one.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class CachedImageDrawer : public juce::TimeSliceClient {
public:
    // Drawn from periodMs from now on.
    explicit CachedImageDrawer(int periodMs);
    ~CachedImageDrawer() override;

    // Draws again after a Stop; nothing while drawing.
    void Start();
    // Stops drawing; returns only after a render in progress has returned.
    // The owner stops the drawer before it is destroyed.
    void Stop();
    bool IsRegistered() const { return registered_.load(std::memory_order_acquire); }

    int useTimeSlice() override;
    // Draws the component into the new image; true keeps the image.
    virtual bool RenderImage(juce::Graphics& g) = 0;

    // What the component's paint draws: the last finished image.
    void PaintCachedImage(juce::Graphics& g);
    juce::Image LastImage();

protected:
    const int renderPeriodMs;

private:
    std::atomic<bool> registered_{false};
    juce::Image image_;
    juce::CriticalSection imageLock_;
};
