// The effect panels' shared set of 49 bitmap slots, loaded once at start-up
// and drawn by the effect panel and its page controllers. Slots 30 and 31
// stay empty.
#pragma once

#include "shellui/QvtBitmap.h"

#include <array>

class EffectPanelBitmaps {
public:
    static constexpr int kSlots = 49;
    // Slots the graphic-equaliser page and the panel draw.
    enum Slot : int {
        kSizeSlot = 0, // gives a panel its size at creation
        kPowerOn = 19,
        kPowerOff = 20,
        kCloseSwitch = 28,
        kCloseDisabled = 29,
        kKnobFace = 32,
        kKnobDot = 33,
        kKnobDotMask = 34,
        kSliderTrack = 38,
        kSliderThumb = 39,
        kGraphEqLed = 43,
        kGraphEqBackground = 44,
        kKnobMask = 47,
        kHelpSwitch = 48,
    };

    EffectPanelBitmaps();
    EffectPanelBitmaps(const EffectPanelBitmaps&) = delete;
    EffectPanelBitmaps& operator=(const EffectPanelBitmaps&) = delete;

    CQVTBitmap* Get(int slot);
    // The slot's resource number, 0 for the empty slots.
    static unsigned ResourceOf(int slot);

private:
    std::array<CQVTBitmap, kSlots> bitmaps_;
};

// Width and height of a bitmap.
CSize GetBitmapSize(const CBitmap& bitmap);
