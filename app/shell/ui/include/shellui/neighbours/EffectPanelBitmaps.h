// The effect panels' shared set of 49 bitmaps. Stands in until the effect
// panels exist: their bitmaps are not drawn yet, so none is loaded.
#pragma once

class EffectPanelBitmaps {};
