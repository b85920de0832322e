// Drawers turn a layer's point list into pixels: lines and curves with or
// without the area under them, a band between two lines, dots, vertical
// lines and step columns, in colours looked up by id.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <utility>
#include <vector>

// One point in layer pixels (x right, y down) with the values its layer keeps on it.
struct SamplePoint {
    float x = 0.0f;
    float y = 0.0f;
    std::vector<float> extra;
};

class Drawer {
public:
    virtual ~Drawer() = default;
    virtual void Draw(juce::Graphics& g, const SamplePoint* points, int count);
    virtual void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) = 0;
    virtual void SetSize(int width, int height);
    virtual void ColoursChanged() {}

    void SetColour(int id, juce::Colour colour);
    juce::Colour GetColour(int id) const;
    int NumColours() const { return static_cast<int>(colours_.size()); }

    bool enabled = true;
    float persistence = 0.0f;
    int imageMargin = 0;
    juce::AffineTransform transform;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    juce::Image GetPersistenceImage() const;

protected:
    int width_ = 0;
    int height_ = 0;

private:
    std::vector<std::pair<int, juce::Colour>> colours_;
    juce::Image persistenceImage_;
    juce::CriticalSection lock_;
};

class SingleLineDrawer : public Drawer {
public:
    enum Mode : int { kStraight = 0, kTension = 1, kSpline = 2 };
    SingleLineDrawer();
    void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) override;
    virtual void ComputeControlPoints(const SamplePoint* points, int count);
    virtual void DrawPath(juce::Graphics& g, juce::Path& path, float startX, float endX, float height);

    int mode = kStraight;
    bool fill = true;
    bool stroke = true;
    bool splitEveryTen = true;
    bool closed = false;
    float tension = 0.5f;
    float thickness = 1.0f;

    const std::vector<juce::Point<float>>& FirstControlPoints() const { return first_; }
    const std::vector<juce::Point<float>>& SecondControlPoints() const { return second_; }

protected:
    std::vector<juce::Point<float>> first_;
    std::vector<juce::Point<float>> second_;

private:
    void TensionControlPoints(const SamplePoint* p, int n);
    void SplineControlPoints(const SamplePoint* p, int n);
};

class DoubleLineDrawer : public SingleLineDrawer {
public:
    DoubleLineDrawer();
    void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) override;
    void DrawPath(juce::Graphics& g, juce::Path& path, float startX, float endX, float height) override;
};

class ScatteredPointsDrawer : public Drawer {
public:
    void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) override;
};

class VerticalLineDrawer : public Drawer {
public:
    void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) override;
};

class ColumnDrawer : public Drawer {
public:
    void DrawContent(juce::Graphics& g, const SamplePoint* points, int count) override;
};
