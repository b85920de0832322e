#include "shellui/EffectPanelBitmaps.h"

namespace {

constexpr unsigned kResources[EffectPanelBitmaps::kSlots] = {
    355, 472, 474, 475, 471, 473, 477, 476, 478, 479, 492, 622, 623, 624, 625, 626, 674, 675, 680, // 0-18
    356, 357,                                                                                   // 19, 20
    368, 480, 485, 484, 486, 483, 482,                                                          // 21-27
    469, 470,                                                                                   // 28, 29
    0, 0,                                                                                       // 30, 31
    489, 490, 491,                                                                              // 32-34
    358, 360, 488,                                                                              // 35-37
    361, 362,                                                                                   // 38, 39
    364, 627, 366,                                                                              // 40-42
    549, 546,                                                                                   // 43, 44
    550, 551,                                                                                   // 45, 46
    679, 637,                                                                                   // 47, 48
};

// The order the set has always been loaded in.
constexpr int kLoadOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                              17, 18, 32, 33, 34, 38, 42, 43, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                              28, 29, 35, 36, 37, 39, 40, 41, 44, 45, 46, 47, 48};

} // namespace

EffectPanelBitmaps::EffectPanelBitmaps()
{
    for (int slot : kLoadOrder)
        bitmaps_[static_cast<std::size_t>(slot)].LoadResource(kResources[slot]);
}

CQVTBitmap* EffectPanelBitmaps::Get(int slot)
{
    return slot >= 0 && slot < kSlots ? &bitmaps_[static_cast<std::size_t>(slot)] : nullptr;
}

unsigned EffectPanelBitmaps::ResourceOf(int slot)
{
    return slot >= 0 && slot < kSlots ? kResources[slot] : 0;
}

CSize GetBitmapSize(const CBitmap& bitmap)
{
    return CSize(GetBitmapWidth(bitmap), GetBitmapHeight(bitmap));
}
