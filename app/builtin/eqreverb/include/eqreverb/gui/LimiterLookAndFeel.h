// The limiter's look: its panel, About picture and the pictures of the
// input, output and gain-reduction meters.
#pragma once

#include "builtin/gui/QVTLookAndFeel.h"

inline constexpr int kInputMeterKind = 0x200001;
inline constexpr int kOutputMeterKind = 0x200002;
inline constexpr int kGainReductionMeterKind = 0x300002;

class LimiterLookAndFeel : public QVTLookAndFeel {
public:
    LimiterLookAndFeel();
    // One for the process, made on first use.
    static LimiterLookAndFeel& Get();

    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;
    void setupDrawableMeter(int kind, DrawableMeter& meter) override;
    void drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter& meter) override;

    // Rows of the reduction picture above, of the rest picture below, for a proportion of the bar.
    static int ReductionRows(float proportion, int height);
    const juce::Image& ReductionPicture() const { return reduction_; }
    const juce::Image& RestPicture() const { return rest_; }

private:
    juce::Image background_, about_;
    juce::Image inputOff_, inputOn_, outputOff_, outputOn_;
    juce::Image reduction_, rest_;
};
