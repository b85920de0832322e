#include "builtin/CachedImageDrawer.h"

#include "builtin/TimeSliceThreadSingleton.h"

// Registered before it is added: a first slice that came early would otherwise drop the drawer.
CachedImageDrawer::CachedImageDrawer(int periodMs) : renderPeriodMs(periodMs)
{
    registered_.store(true, std::memory_order_release);
    TimeSliceThreadSingleton::getInstance()->addTimeSliceClient(this, renderPeriodMs);
}

CachedImageDrawer::~CachedImageDrawer()
{
    const juce::ScopedLock hold(imageLock_);
    image_ = {};
}

void CachedImageDrawer::Start()
{
    if (registered_.exchange(true, std::memory_order_acq_rel))
        return;
    TimeSliceThreadSingleton::getInstance()->addTimeSliceClient(this, renderPeriodMs);
}

void CachedImageDrawer::Stop()
{
    if (!registered_.exchange(false, std::memory_order_acq_rel))
        return;
    TimeSliceThreadSingleton::getInstance()->removeTimeSliceClient(this);
}

int CachedImageDrawer::useTimeSlice()
{
    if (!IsRegistered())
        return -1;
    // The size is read without a lock: a render that races a resize draws the old size once.
    if (auto* component = dynamic_cast<juce::Component*>(this)) {
        const int width = component->getWidth();
        const int height = component->getHeight();
        if (width > 0 && height > 0) {
            juce::Image fresh(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            bool keep = false;
            {
                juce::Graphics g(fresh);
                keep = RenderImage(g);
            }
            if (keep) {
                const juce::ScopedLock hold(imageLock_);
                std::swap(image_, fresh);
            }
        }
    }
    return IsRegistered() ? renderPeriodMs : -1;
}

void CachedImageDrawer::PaintCachedImage(juce::Graphics& g)
{
    const juce::ScopedLock hold(imageLock_);
    if (image_.isValid())
        g.drawImageTransformed(image_, juce::AffineTransform());
}

juce::Image CachedImageDrawer::LastImage()
{
    const juce::ScopedLock hold(imageLock_);
    return image_;
}
