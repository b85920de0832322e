// A layer holding a point list that its drawers turn into pixels. The owner
// stores new data and refreshes; the refresh rebuilds the points under the
// drawing lock that the rendering thread's draw also takes.
#pragma once

#include "builtin/gui/Drawers.h"
#include "builtin/gui/GraphicalComponent.h"

#include <memory>
#include <vector>

class SamplesGraphicalComponentListener {
public:
    virtual ~SamplesGraphicalComponentListener() = default;
    virtual void SamplesChanged() {}
};

class SamplesGraphicalComponent : public GraphicalComponent, public SamplesGraphicalComponentListener {
public:
    SamplesGraphicalComponent() = default;
    ~SamplesGraphicalComponent() override;

    void Refresh() override;
    void Draw(juce::Graphics& g) override;
    void SizeChanged() override { ResizeDrawers(); }
    void ScalesReset() override { SetPointsReady(false); }
    void resized() override;

    virtual void AfterDraw() {}
    // Turns the layer's data into points and sets the count to draw.
    virtual void RecomputePoints() {}
    virtual void ResizeDrawers();
    virtual void DrawerAdded(Drawer*) {}

    // The layer owns the drawer from now on.
    void AddDrawer(Drawer* drawer);
    Drawer* GetDrawer(int index) const;
    void DeleteSampleSets();

    bool ArePointsReady() const { return pointsReady_; }
    void SetPointsReady(bool ready) { pointsReady_ = ready; }
    void MarkDataChanged() { dataChanged_.store(true, std::memory_order_release); }
    bool IsDataChanged() const { return dataChanged_.load(std::memory_order_acquire); }
    juce::CriticalSection& DataLock() { return dataLock_; }
    juce::CriticalSection& DrawLock() { return drawLock_; }

protected:
    std::vector<SamplePoint> points_;
    int numPoints_ = 0;

private:
    std::vector<std::unique_ptr<Drawer>> drawers_;
    bool pointsReady_ = false;
    std::atomic<bool> dataChanged_{false};
    juce::CriticalSection drawLock_;
    juce::CriticalSection dataLock_;
};
