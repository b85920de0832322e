// LED-style level meters: values pass through hold-and-decay ballistics and
// a piecewise level scale; a meter group draws its meters and clip lights
// into a cached image on the shared rendering thread.
#pragma once

#include "builtin/CachedImageDrawer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <climits>
#include <memory>
#include <vector>

inline constexpr int kHoldForever = INT_MAX;

struct MeterBallistics {
    float target = 0.0f;
    juce::Time lastTime;
    int holdTime = 10;
    int decayTime = 50; // milliseconds per unit of fall
    float value = 0.0f;
    bool holding = false;

    void Update(juce::Time now = juce::Time::getCurrentTime());
    void Push(float x, juce::Time now = juce::Time::getCurrentTime());
    float GetValue(juce::Time now = juce::Time::getCurrentTime());
};

class MeterScale {
public:
    struct Segment {
        float inLow, inHigh, outLow, outHigh;
    };
    // Refused when an end lies inside an existing segment.
    bool AddSegment(const float input[2], const float output[2]);
    float Map(float v) const;
    int NumSegments() const { return static_cast<int>(segments_.size()); }

private:
    std::vector<Segment> segments_;
    float lowestIn_ = 0.0f, lowestOut_ = 0.0f, highestIn_ = 0.0f, highestOut_ = 0.0f;
};

class DrawableMeter : public juce::Component {
public:
    class LookAndFeelMethods {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void setupDrawableMeter(int kind, DrawableMeter& meter) = 0;
        virtual void drawDrawableMeter(juce::Graphics& g, int kind, float value, DrawableMeter& meter) = 0;
        virtual void drawDrawableMeterScaled(juce::Graphics& g, int kind, float proportion,
                                             DrawableMeter& meter) = 0;
    };

    DrawableMeter(bool usesScale, int kind);

    virtual void SetLevel(float x);
    // Advances the ballistics; true when the meter must be drawn again.
    virtual bool Tick();
    virtual void Reset();
    virtual bool AddScaleSegment(const float input[2], const float output[2]);
    virtual float MapToScale(float x) const;

    int GetKind() const { return kind_; }
    bool UsesScale() const { return usesScale_; }
    float GetDrawnValue() const { return drawnValue_; }
    MeterBallistics& Ballistics() { return ballistics_; }
    void SetHoldTime(int ms) { ballistics_.holdTime = ms; }

    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override;

protected:
    const int kind_;
    const bool usesScale_;
    MeterBallistics ballistics_;
    MeterScale scale_;
    float drawnValue_ = 0.0f;
    float lastDrawnValue_ = -1.0f;
};

class ClipLightDrawableMeter : public DrawableMeter {
public:
    class LookAndFeelMethods {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void setupClipLight(int kind, ClipLightDrawableMeter& light) = 0;
        virtual void drawClipLight(juce::Graphics& g, int kind, bool lit, ClipLightDrawableMeter& light) = 0;
    };
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void clipLightClicked() = 0;
    };

    explicit ClipLightDrawableMeter(int kind);
    bool Tick() override;
    void AddListener(Listener* listener);
    void SetMode(int mode) { mode_ = mode; }
    void SetThreshold(float threshold) { threshold_ = threshold; }
    bool IsLit() const { return lit_; }

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;

private:
    int mode_ = 1;
    float previous_ = 0.0f;
    float threshold_ = 1.0f;
    std::vector<Listener*> listeners_;
    bool lit_ = false;
};

class IODrawableMeter : public DrawableMeter {
public:
    class LookAndFeelMethods {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void setupIOMeter(int kind, IODrawableMeter& meter) = 0;
        virtual void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale,
                                 IODrawableMeter& meter) = 0;
    };

    explicit IODrawableMeter(int kind);
    // A linear level, shown in decibels.
    void SetLevel(float x) override;
    bool Tick() override;
    void Reset() override;
    bool AddScaleSegment(const float input[2], const float output[2]) override;
    float GetPeakProportion() const { return peakProportion_; }
    MeterBallistics& PeakBallistics() { return peak_; }

    void paint(juce::Graphics& g) override;

private:
    MeterBallistics peak_{0.0f, {}, 2000, 100, 0.0f, false};
    float peakProportion_ = 0.0f;
    float lastPeakProportion_ = -1.0f;
};

class QVTDrawableMeter : public DrawableMeter {
public:
    explicit QVTDrawableMeter(int kind) : DrawableMeter(false, kind) {}
};

class IOMeterGroup : public juce::Component, public ClipLightDrawableMeter::Listener, public CachedImageDrawer {
public:
    class LookAndFeelMethods {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void setupIOMeterGroup(IOMeterGroup& group) = 0;
        virtual void drawIOMeterGroupBackground(juce::Graphics& g, IOMeterGroup& group) = 0;
    };

    explicit IOMeterGroup(int style);
    ~IOMeterGroup() override;

    virtual void SetNumMeterChannels(int n);
    virtual void SetupMeterScale(DrawableMeter* meter);

    void SetChannelLevel(int channel, float linearLevel);
    void ResetClipLights();
    void SetClipLightHoldTime(int ms);
    void SetClipLightThreshold(float level);
    // One rendering pass; true when a meter's drawn state changed.
    bool RenderMeters(juce::Graphics& g);
    // A render drew a change that the screen has not shown yet; the editor
    // takes it when it next hands out the levels and repaints the group.
    bool TakeRenderChanged() { return renderChanged_.exchange(false); }
    void SetDisplayScale(double scale) { doubleResolution_ = scale == 2.0; }

    int GetStyle() const { return style_; }
    int GetNumChannels() const { return channels_; }
    int GetGap() const { return gap_; }
    int GetSpacing() const { return spacing_; }
    void SetGap(int gap) { gap_ = gap; }
    void SetSpacing(int spacing) { spacing_ = spacing; }
    IODrawableMeter* GetMeter(int i) const;
    ClipLightDrawableMeter* GetClipLight(int i) const;

    void clipLightClicked() override { ResetClipLights(); }
    bool RenderImage(juce::Graphics& g) override { return RenderMeters(g); }
    void paint(juce::Graphics& g) override { PaintCachedImage(g); }
    void resized() override;
    void lookAndFeelChanged() override;

protected:
    void ClearMeters();
    std::vector<std::unique_ptr<IODrawableMeter>> meters_;
    std::vector<std::unique_ptr<ClipLightDrawableMeter>> clipLights_;
    int channels_ = 0;
    // Levels arrive on the message thread while the rendering thread ticks.
    juce::CriticalSection meterLock_;

private:
    bool doubleResolution_ = false;
    int gap_ = 2;
    int spacing_ = 16;
    const int style_;
    std::atomic<bool> renderChanged_{false};
};

class QVTIOMeterGroup : public IOMeterGroup {
public:
    explicit QVTIOMeterGroup(int style) : IOMeterGroup(style) {}
    void SetNumMeterChannels(int n) override;
    void SetupMeterScale(DrawableMeter* meter) override;
    void resized() override;
};
