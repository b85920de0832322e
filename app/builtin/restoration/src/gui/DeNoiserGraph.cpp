#include "restoration/gui/DeNoiserGraph.h"

#include <algorithm>
#include <cmath>

using namespace denoiser;

namespace {

// Each component c becomes 255 - (255 - c) / 1.4.
juce::Colour Brightened(juce::Colour c)
{
    auto up = [](juce::uint8 v) { return static_cast<juce::uint8>(255 - static_cast<int>((255 - v) / 1.4)); };
    return juce::Colour(up(c.getRed()), up(c.getGreen()), up(c.getBlue()));
}

SingleLineDrawer* SpectrumDrawer(juce::Colour base)
{
    auto* drawer = new SingleLineDrawer;
    drawer->mode = SingleLineDrawer::kStraight;
    drawer->fill = true;
    drawer->stroke = true;
    drawer->thickness = 4.0f;
    drawer->splitEveryTen = false;
    drawer->closed = false;
    drawer->SetColour(0, Brightened(base));
    drawer->SetColour(1, base);
    return drawer;
}

float Decibels(double power) { return static_cast<float>(10.0 * std::log10(power + 4e-15)); }

} // namespace

DeNoiseFFTGraphicalComponent::DeNoiseFFTGraphicalComponent() : RestoreGraphicalComponentBase(1024)
{
    values_[0].assign(kMaxValues, 0.0);
    values_[1].assign(kMaxValues, 0.0);
    AddDrawer(SpectrumDrawer(juce::Colour::fromRGB(40, 60, 120)));
    AddDrawer(SpectrumDrawer(juce::Colour::fromRGB(120, 60, 120)));
    SetSuspended(false);
}

void DeNoiseFFTGraphicalComponent::SetSpectrum(const SpectrumRecord& record)
{
    if (!ready_.load())
        return;
    {
        const juce::ScopedLock lock(DataLock());
        hfLimit_ = record.hfLimitHz;
        n_ = record.frameLength;
        const int count = std::min(record.frameLength, kMaxValues);
        for (int c = 0; c < 2; ++c) {
            const double* source = c == 0 || GetChannelSelection() == 2 ? record.spectra[c] : nullptr;
            if (source)
                std::copy(source, source + count, values_[c].begin());
            else if (c == 1)
                std::copy(values_[0].begin(), values_[0].begin() + count, values_[1].begin());
        }
        if (GetChannelSelection() == 2 && !record.spectra[1])
            std::copy(values_[0].begin(), values_[0].begin() + count, values_[1].begin());
    }
    MarkDataChanged();
    Refresh();
    NotifyLayerChanged();
    if (request_)
        request_(kSpectrumData);
}

void DeNoiseFFTGraphicalComponent::RecomputePoints()
{
    ready_ = false;
    lower_.clear();
    upper_.clear();
    const int width = getWidth() - left_ - right_;
    const float height = static_cast<float>(getHeight() - top_ - bottom_);
    if (width > 0 && xScale_ && yScale_) {
        const double rate = GetSampleRate();
        const int split =
            rate > 0.0 ? std::min(width, static_cast<int>(std::lround(xScale_->ValueToPosition(static_cast<float>(hfLimit_)))))
                       : width;
        for (int i = 0; i < width; ++i) {
            const unsigned bin = PixelToBin(static_cast<float>(i));
            double v = 0.0;
            if (bin < static_cast<unsigned>(kMaxValues))
                v = GetChannelSelection() == 2 ? 0.5 * (values_[0][bin] + values_[1][bin]) : values_[0][bin];
            SamplePoint p;
            p.x = static_cast<float>(i + 1);
            p.y = height - yScale_->ValueToPosition(Decibels(v));
            if (i < split)
                lower_.push_back(p);
            if (i >= split - 1)
                upper_.push_back(p);
        }
    }
    ready_ = true;
}

void DeNoiseFFTGraphicalComponent::Draw(juce::Graphics& g)
{
    const juce::ScopedLock lock(DrawLock());
    if (IsSuspended())
        return;
    if (Drawer* d = GetDrawer(0); d && !lower_.empty())
        d->Draw(g, lower_.data(), static_cast<int>(lower_.size()));
    if (Drawer* d = GetDrawer(1); d && !upper_.empty())
        d->Draw(g, upper_.data(), static_cast<int>(upper_.size()));
}

FingerprintGraphicalComponent::FingerprintGraphicalComponent()
    : RestoreGraphicalComponentBase(1024), profile_(kMaxDisplayBins, 0.0)
{
    auto* drawer = new SingleLineDrawer;
    drawer->mode = SingleLineDrawer::kStraight;
    drawer->fill = false;
    drawer->stroke = true;
    drawer->thickness = 2.0f;
    drawer->splitEveryTen = true;
    drawer->closed = false;
    drawer->SetColour(0, colour_);
    drawer->SetColour(1, colour_);
    AddDrawer(drawer);
    SetSuspended(false);
}

void FingerprintGraphicalComponent::SetFingerprint(const FingerprintRecord& record)
{
    {
        const juce::ScopedLock lock(DataLock());
        hasProfile_ = record.profiles[0] != nullptr;
        if (hasProfile_) {
            const int count = std::min(GetNumBins() + 1, kMaxDisplayBins);
            std::copy(record.profiles[0], record.profiles[0] + count, profile_.begin());
        }
    }
    Rebuild();
    if (request_)
        request_(kFingerprintData);
}

void FingerprintGraphicalComponent::SetScale(double sensitivityFactor)
{
    {
        const juce::ScopedLock lock(DataLock());
        scale_ = sensitivityFactor;
    }
    Rebuild();
}

void FingerprintGraphicalComponent::Rebuild()
{
    MarkDataChanged();
    Refresh();
    NotifyLayerChanged();
}

void FingerprintGraphicalComponent::SetCurveColour(juce::Colour colour)
{
    const juce::ScopedLock lock(DrawLock());
    colour_ = colour;
    NotifyLayerChanged();
}

juce::Colour FingerprintGraphicalComponent::CurveColour() const
{
    const juce::ScopedLock lock(const_cast<FingerprintGraphicalComponent*>(this)->DrawLock());
    return colour_;
}

void FingerprintGraphicalComponent::RecomputePoints()
{
    points_.clear();
    numPoints_ = 0;
    const int width = getWidth() - left_ - right_;
    const float height = static_cast<float>(getHeight() - top_ - bottom_);
    if (!hasProfile_ || width <= 0 || !xScale_ || !yScale_)
        return;
    const double* profile = profile_.data();
    const auto bins = static_cast<unsigned>(std::min(GetNumBins() + 1, kMaxDisplayBins));
    for (int i = 0; i < width; ++i) {
        const unsigned bin = std::min(PixelToBin(static_cast<float>(i)), bins - 1);
        SamplePoint p;
        p.x = static_cast<float>(i + 1);
        p.y = height - yScale_->ValueToPosition(Decibels(profile[bin] * scale_));
        points_.push_back(p);
    }
    numPoints_ = static_cast<int>(points_.size());
}

void FingerprintGraphicalComponent::Draw(juce::Graphics& g)
{
    const juce::ScopedLock lock(DrawLock());
    if (Drawer* d = GetDrawer(0)) {
        d->SetColour(0, colour_);
        d->SetColour(1, colour_);
    }
    if (numPoints_ > 0 && !IsSuspended())
        if (Drawer* d = GetDrawer(0))
            d->Draw(g, points_.data(), numPoints_);
}

GraphComponent::GraphComponent() : display_(20.0f, 22000.0f, -144.0f, 0.0f, 60)
{
    display_.setColour(Display2D::kBackgroundColourId, juce::Colour::fromRGB(34, 42, 44));
    grid_.SetYUnitText("dB", 14, 6);
    grid_.SetXUnitText("Hz", 5, 5);
    grid_.setColour(SpectrumDisplayGrid::kGridColourId, juce::Colour::fromRGB(86, 92, 92));
    grid_.setColour(SpectrumDisplayGrid::kLabelColourId, juce::Colours::white);
    display_.SetGrid(&grid_);
    display_.AddLayer(&spectrum_);
    display_.AddLayer(&fingerprint_);
    display_.SetXScaleType(DisplayScale::kLogarithmic);
    display_.SetYScaleType(DisplayScale::kLinear);
    display_.SetMargins(12, 12, 5, 23);
    display_.crosshairEnabled = false;
    display_.RequestBackgroundRedraw();
    addAndMakeVisible(display_);
    setSize(277, 77);
}

GraphComponent::~GraphComponent()
{
    display_.Stop();
    display_.RemoveLayer(&fingerprint_);
    display_.RemoveLayer(&spectrum_);
}

void GraphComponent::resized() { display_.setBounds(getLocalBounds()); }

void GraphComponent::SetDataListener(DataRequest request)
{
    spectrum_.SetDataListener(request);
    fingerprint_.SetDataListener(std::move(request));
}

void GraphComponent::SetSampleRate(double rate)
{
    spectrum_.SetSampleRate(rate);
    fingerprint_.SetSampleRate(rate);
}

void GraphComponent::SetChannelMode(int mode)
{
    spectrum_.SetChannelSelection(mode);
    fingerprint_.SetChannelSelection(mode);
}

void GraphComponent::SetDisplayData(int kind, const void* record)
{
    if (!record)
        return;
    switch (kind) {
    case kSpectrumData: spectrum_.SetSpectrum(*static_cast<const SpectrumRecord*>(record)); break;
    case kStatusData: {
        const auto& status = *static_cast<const StatusRecord*>(record);
        if (status.frameLength != lastN_) {
            lastN_ = status.frameLength;
            spectrum_.SetNumBins(lastN_);
            fingerprint_.SetNumBins(lastN_);
        }
        fingerprint_.SetScale(status.sensitivityFactor);
        break;
    }
    case kFingerprintData: fingerprint_.SetFingerprint(*static_cast<const FingerprintRecord*>(record)); break;
    default: break;
    }
}
