// The background layer of the frequency displays: frame, frequency lines on
// a linear or logarithmic axis with labels like "2K", level lines with
// integer labels, a zero line, and two unit captions placed clear of them.
#pragma once

#include "builtin/gui/GraphicalComponent.h"
#include "builtin/gui/SamplesGraphicalComponent.h"

class SpectrumDisplayGrid : public GraphicalComponent {
public:
    enum ColourIds : int { kGridColourId = 0, kZeroLineColourId = 1, kLabelColourId = 2 };

    SpectrumDisplayGrid();
    ~SpectrumDisplayGrid() override;

    virtual void SetXUnitText(const juce::String& text, int xOffset, int yOffset);
    virtual void SetYUnitText(const juce::String& text, int xOffset, int yOffset);
    virtual void DrawXAxis(juce::Graphics& g);
    virtual void DrawYAxis(juce::Graphics& g);

    void Draw(juce::Graphics& g) override;
    void XScaleChanged() override;
    void YScaleChanged() override;

    static juce::String FormatFrequency(double value, int decimals);

    float PixelsPerXUnit() const { return pixelsPerXUnit_; }
    float PixelsPerDecade() const { return pixelsPerDecade_; }
    float PixelsPerYUnit() const { return pixelsPerYUnit_; }
    int LeftmostXLabel() const { return leftmostXLabel_; }
    int TopmostYLabel() const { return topmostYLabel_; }

private:
    int PlotWidth() const { return getWidth() - right_ - left_; }
    int PlotHeight() const { return getHeight() - bottom_ - top_; }
    void DrawVerticalLineAndLabel(juce::Graphics& g, int x, const juce::String* label);

    float pixelsPerXUnit_ = 0.0f, pixelsPerDecade_ = 0.0f, pixelsPerYUnit_ = 0.0f;
    juce::Font font_{12.0f};
    juce::String xUnit_, yUnit_;
    int xUnitX_ = 5, xUnitY_ = 5, yUnitX_ = 5, yUnitY_ = 5;
    int leftmostXLabel_ = 0, topmostYLabel_ = 0;
    // The right edge of the frequency label drawn last, while the axis is drawn.
    int lastXLabelRight_ = 0;
    juce::CriticalSection lock_;
};

// The layer the restoration effects' spectra derive from: the audio context
// and the mapping from a pixel column to a frequency bin.
class RestoreGraphicalComponentBase : public SamplesGraphicalComponent {
public:
    explicit RestoreGraphicalComponentBase(int numBins) : numBins_(numBins) {}
    virtual void SampleRateChanged() {}
    virtual unsigned PixelToBin(float x) const;

    void SetSampleRate(double rate);
    void SetNumBins(int bins) { numBins_ = bins; }
    // 0 the first channel, 1 the second, 2 both averaged.
    void SetChannelSelection(int selection) { channelSelection_ = selection; }
    double GetSampleRate() const { return sampleRate_; }
    int GetNumBins() const { return numBins_; }
    int GetChannelSelection() const { return channelSelection_; }

private:
    double sampleRate_ = 44100.0;
    int numBins_;
    int channelSelection_ = 2;
};
