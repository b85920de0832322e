// The graphic-equaliser page: fifteen gain and fifteen bandwidth sliders,
// the input and output level knobs and the power switch, kept in the
// "GraphEQ" section of the panel's settings file.
#pragma once

#include "effectpanels/EffectController.h"
#include "shellui/BitmapButtons.h"
#include "shellui/BitmapKnob.h"
#include "shellui/BitmapSlider.h"

#include <array>

// Control ids of the page.
inline constexpr UINT kGraphEqGainFirst = 600;   // bands 1-15: 600-614
inline constexpr UINT kGraphEqWidthFirst = 615;  // bands 1-15: 615-629
inline constexpr UINT kGraphEqOutputLevel = 630;
inline constexpr UINT kGraphEqInputLevel = 631;
inline constexpr UINT kGraphEqPower = 632;
inline constexpr char kGraphEqSection[] = "GraphEQ";

class CQVTGraphEQrCtrller : public CQVTEfectCtrllerBsse {
public:
    static constexpr int kBands = 15;

    CQVTGraphEQrCtrller(EffectPanelBitmaps* bitmaps, CQVTEffectPanelBase* panel);
    ~CQVTGraphEQrCtrller() override;

    void Paint(CDC* dc) override;
    void LoadParameters() override;
    int GetProgramIndex() override;
    void ApplyProgramText(const char* text, const char* name, int index, int notify) override;
    void SaveParameters() override;
    void SetPowerSwitch(int on, int notify) override;

    CQVTBitmapSlider2KB& Gain(int band) { return gain_[static_cast<std::size_t>(band)]; }
    CQVTBitmapSlider2KB& Width(int band) { return width_[static_cast<std::size_t>(band)]; }
    CQVTBitmapTumamiKB& OutputLevel() { return output_; }
    CQVTBitmapTumamiKB& InputLevel() { return input_; }
    CQVTBitmapSwitch2& Power() { return power_; }
    // Hides the value-entry pop-ups of every slider but the one with that id.
    void HideValueTips(UINT except);
    // Where the band's value text starts for a text that wide.
    static int ValueTextX(int band, int width);

private:
    std::array<CQVTBitmapSlider2KB, kBands> gain_;
    std::array<CQVTBitmapSlider2KB, kBands> width_;
    CQVTBitmapTumamiKB output_;
    CQVTBitmapTumamiKB input_;
    CQVTBitmapSwitch2 power_;
};
