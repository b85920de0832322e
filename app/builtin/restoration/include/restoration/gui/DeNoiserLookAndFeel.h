// The de-noiser's look: its two panel pictures and the input/output meter
// pictures, drawn once in code at their fixed sizes.
#pragma once

#include "builtin/gui/QVTLookAndFeel.h"

inline constexpr int kDeNoiserMeterKind = 0x200004;

class DeNoiserLookAndFeel : public QVTLookAndFeel {
public:
    DeNoiserLookAndFeel();
    // One for the process, made on first use.
    static DeNoiserLookAndFeel& Get();

    juce::Image GetBackgroundImage() override { return panel_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;

    const juce::Image& MeterBackground() const { return meterBackground_; }
    const juce::Image& MeterFill() const { return meterFill_; }

private:
    juce::Image panel_, about_, meterBackground_, meterFill_;
};
