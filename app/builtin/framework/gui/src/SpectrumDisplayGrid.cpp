#include "builtin/gui/SpectrumDisplayGrid.h"

#include <cmath>
#include <limits>

namespace {

int HalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

SpectrumDisplayGrid::SpectrumDisplayGrid()
{
    setName("SpectrumDisplayGrid");
    setColour(kGridColourId, juce::Colour(0xff000000));
    setColour(kZeroLineColourId, juce::Colour(0xff00008b));
    setColour(kLabelColourId, juce::Colour(0xff000000));
}

SpectrumDisplayGrid::~SpectrumDisplayGrid()
{
    // Waits for a drawing in progress.
    const juce::ScopedLock lock(lock_);
}

void SpectrumDisplayGrid::SetXUnitText(const juce::String& text, int xOffset, int yOffset)
{
    xUnit_ = text;
    xUnitX_ = xOffset;
    xUnitY_ = yOffset;
}

void SpectrumDisplayGrid::SetYUnitText(const juce::String& text, int xOffset, int yOffset)
{
    yUnit_ = text;
    yUnitX_ = xOffset;
    yUnitY_ = yOffset;
}

void SpectrumDisplayGrid::XScaleChanged()
{
    if (!xScale_)
        return;
    const float span = xScale_->visibleMax - xScale_->visibleMin;
    if (span > 0.0f) {
        pixelsPerXUnit_ = static_cast<float>(PlotWidth()) / span;
        pixelsPerDecade_ = static_cast<float>(PlotWidth()) / (xScale_->logVisibleMax - xScale_->logVisibleMin);
    }
}

void SpectrumDisplayGrid::YScaleChanged()
{
    if (!yScale_)
        return;
    const float span = yScale_->visibleMax - yScale_->visibleMin;
    if (span > 0.0f)
        pixelsPerYUnit_ = static_cast<float>(PlotHeight()) / span;
}

juce::String SpectrumDisplayGrid::FormatFrequency(double value, int decimals)
{
    if (decimals < 0)
        return juce::String(value, -decimals);
    if (value < 1000.0)
        return juce::String(value);
    const auto scaled = [](double v, const char* suffix) {
        const bool whole = v == std::floor(v);
        return (whole ? juce::String(static_cast<juce::int64>(v)) : juce::String(v, 1)) + suffix;
    };
    if (value < 1000000.0)
        return scaled(value / 1000.0, "K");
    return scaled(value / 1000000.0, "M");
}

void SpectrumDisplayGrid::Draw(juce::Graphics& g)
{
    if (!xScale_ || !yScale_)
        return;
    const juce::ScopedLock lock(lock_);
    g.setFont(font_);
    DrawXAxis(g);
    DrawYAxis(g);
    if (yScale_->visibleMax > 0.0f && yScale_->visibleMin < 0.0f) {
        g.setColour(findColour(kZeroLineColourId));
        g.fillRect(juce::Rectangle<float>(static_cast<float>(left_),
                                          static_cast<float>(top_) + yScale_->visibleMax * pixelsPerYUnit_,
                                          static_cast<float>(PlotWidth()), 1.0f));
    }
    g.setColour(findColour(kLabelColourId));
    if (yUnit_.isNotEmpty() && yUnitY_ < topmostYLabel_ - 2)
        g.drawSingleLineText(yUnit_, getWidth() - yUnitX_, yUnitY_);
    if (xUnit_.isNotEmpty() && font_.getStringWidth(xUnit_) + xUnitX_ < leftmostXLabel_ - 2)
        g.drawSingleLineText(xUnit_, xUnitX_, getHeight() - xUnitY_);
}

void SpectrumDisplayGrid::DrawVerticalLineAndLabel(juce::Graphics& g, int x, const juce::String* label)
{
    g.setColour(findColour(kGridColourId));
    g.fillRect(left_ + x, top_, 1, PlotHeight());
    if (!label)
        return;
    const int width = font_.getStringWidth(*label);
    // On a narrow plot neighbouring labels would run into each other: a
    // label that would touch the one before it is left out, its line stays.
    if (left_ + x - width / 2 <= lastXLabelRight_ + 2)
        return;
    lastXLabelRight_ = left_ + x - width / 2 + width;
    g.setColour(findColour(kLabelColourId));
    g.drawSingleLineText(*label, left_ + x, getHeight() - bottom_ + static_cast<int>(font_.getHeight()),
                         juce::Justification::horizontallyCentred);
    leftmostXLabel_ = std::min(leftmostXLabel_, left_ + x - width / 2);
}

void SpectrumDisplayGrid::DrawXAxis(juce::Graphics& g)
{
    leftmostXLabel_ = getWidth() - right_;
    lastXLabelRight_ = std::numeric_limits<int>::min() / 2;
    const float vMin = xScale_->visibleMin;
    const float vMax = xScale_->visibleMax;
    if (xScale_->type == DisplayScale::kLogarithmic) {
        const float decades = xScale_->logVisibleMax - xScale_->logVisibleMin;
        std::vector<int> labelled;
        if (decades > 2.4f)
            labelled = {1, 2, 4, 6};
        else if (decades > 1.6f)
            labelled = {1, 2, 3, 4, 6};
        else if (decades > 0.8f)
            labelled = {1, 2, 3, 4, 6, 8};
        else
            labelled = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        int exponent = static_cast<int>(std::floor(std::log10(vMin)));
        float decade = std::pow(10.0f, static_cast<float>(exponent));
        while (HalfEven(10.0 * decade / vMax) < 10) {
            for (float v = decade; HalfEven(v / decade) < 10; v += decade) {
                if (HalfEven(10.0 * v / vMax) > 9)
                    break;
                if (HalfEven(10.0 * v / vMin) > 10) {
                    const int x = static_cast<int>((std::log10(v) - xScale_->logVisibleMin) * pixelsPerDecade_);
                    const int m = HalfEven(v / decade);
                    if (std::find(labelled.begin(), labelled.end(), m) != labelled.end()) {
                        const juce::String label = FormatFrequency(v, exponent < 0 ? -exponent : 0);
                        DrawVerticalLineAndLabel(g, x, &label);
                    } else {
                        DrawVerticalLineAndLabel(g, x, nullptr);
                    }
                }
            }
            decade *= 10.0f;
            ++exponent;
        }
    } else {
        const int span = static_cast<int>(vMax - vMin);
        const int step = span > 50000 ? 10000 : span > 10000 ? 2000 : span > 5000 ? 1000 : span > 2500 ? 500
                       : span > 1000  ? 200   : span > 500   ? 100  : span > 200  ? 40   : span > 100  ? 20
                       : span > 50    ? 10    : span > 10    ? 2    : 1;
        int first = static_cast<int>(vMin) / step * step;
        if (static_cast<float>(first) < vMin)
            first += step;
        for (int v = first; static_cast<float>(v) < vMax; v += step) {
            const int x = static_cast<int>((static_cast<float>(v) - vMin) * pixelsPerXUnit_);
            const juce::String label = FormatFrequency(v, 0);
            DrawVerticalLineAndLabel(g, x, &label);
        }
    }
    g.setColour(findColour(kGridColourId));
    g.fillRect(left_, top_, 1, PlotHeight());
    g.fillRect(getWidth() - right_, top_, 1, PlotHeight());
}

void SpectrumDisplayGrid::DrawYAxis(juce::Graphics& g)
{
    topmostYLabel_ = getHeight() - bottom_;
    const float vMin = yScale_->visibleMin;
    const float vMax = yScale_->visibleMax;
    const float unitsPerPixel = (vMax - vMin) / static_cast<float>(PlotHeight());
    const int step = unitsPerPixel > 0.7f ? 20 : unitsPerPixel > 0.4f ? 10 : 5;
    const int halfFont = static_cast<int>(font_.getHeight() / 2.0f);
    const int minusWidth = font_.getStringWidth("-");
    for (int v = static_cast<int>(vMin) / step * step; static_cast<float>(v) <= vMax; v += step) {
        const int y = PlotHeight() - static_cast<int>((static_cast<float>(v) - vMin) * pixelsPerYUnit_);
        g.setColour(findColour(kGridColourId));
        g.fillRect(left_, top_ + y, PlotWidth(), 1);
        g.setColour(findColour(kLabelColourId));
        const int b = v < 0 ? 2 : minusWidth + 2;
        g.drawSingleLineText(juce::String(v), left_ - b, top_ + y + halfFont, juce::Justification::right);
        topmostYLabel_ = std::min(topmostYLabel_, top_ + y - halfFont);
    }
    g.setColour(findColour(kGridColourId));
    g.fillRect(left_, top_, PlotWidth(), 1);
    g.fillRect(left_, getHeight() - bottom_, PlotWidth(), 1);
}

void RestoreGraphicalComponentBase::SetSampleRate(double rate)
{
    sampleRate_ = rate;
    SampleRateChanged();
}

unsigned RestoreGraphicalComponentBase::PixelToBin(float x) const
{
    if (sampleRate_ <= 0.0)
        return 0;
    const float f = xScale_ ? xScale_->PositionToValue(x) : 0.0f;
    return static_cast<unsigned>(f * static_cast<float>(numBins_) / (static_cast<float>(sampleRate_) * 0.5f));
}
