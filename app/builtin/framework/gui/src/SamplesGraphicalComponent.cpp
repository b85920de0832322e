#include "builtin/gui/SamplesGraphicalComponent.h"

SamplesGraphicalComponent::~SamplesGraphicalComponent()
{
    SetSuspended(true);
    const juce::ScopedLock lock(drawLock_);
    drawers_.clear();
    DeleteSampleSets();
}

void SamplesGraphicalComponent::DeleteSampleSets()
{
    points_.clear();
    numPoints_ = 0;
}

void SamplesGraphicalComponent::AddDrawer(Drawer* drawer)
{
    if (!drawer)
        return;
    {
        const juce::ScopedLock lock(drawLock_);
        drawers_.emplace_back(drawer);
    }
    drawer->SetSize(getWidth() - right_ - left_, getHeight() - bottom_ - top_);
    DrawerAdded(drawer);
}

Drawer* SamplesGraphicalComponent::GetDrawer(int index) const
{
    return index >= 0 && index < static_cast<int>(drawers_.size()) ? drawers_[static_cast<std::size_t>(index)].get()
                                                                    : nullptr;
}

void SamplesGraphicalComponent::ResizeDrawers()
{
    for (auto& drawer : drawers_)
        drawer->SetSize(getWidth() - left_ - right_, getHeight() - top_ - bottom_);
}

void SamplesGraphicalComponent::resized()
{
    GraphicalComponent::resized();
    ResizeDrawers();
}

void SamplesGraphicalComponent::Refresh()
{
    if (!IsDataChanged() || IsSuspended())
        return;
    const juce::ScopedLock lock(drawLock_);
    pointsReady_ = false;
    // A writer holding the data makes this refresh skip rather than wait.
    if (dataLock_.tryEnter()) {
        RecomputePoints();
        dataChanged_.store(false, std::memory_order_release);
        dataLock_.exit();
    }
    pointsReady_ = true;
}

void SamplesGraphicalComponent::Draw(juce::Graphics& g)
{
    const juce::ScopedLock lock(drawLock_);
    if (!pointsReady_ || IsSuspended())
        return;
    const int count = std::min(numPoints_, static_cast<int>(points_.size()));
    for (auto& drawer : drawers_)
        if (drawer->enabled)
            drawer->Draw(g, points_.data(), count);
    AfterDraw();
    pointsReady_ = false;
}
