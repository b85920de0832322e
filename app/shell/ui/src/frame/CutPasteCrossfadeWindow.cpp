#include "shellui/CutPasteCrossfadeWindow.h"

namespace {

CutPasteCrossfadeWindowMaker TheMaker = nullptr;

} // namespace

void SetCutPasteCrossfadeWindowMaker(CutPasteCrossfadeWindowMaker maker)
{
    TheMaker = maker;
}

CutPasteCrossfadeWindow* MakeCutPasteCrossfadeWindow()
{
    return TheMaker ? TheMaker() : nullptr;
}

bool HasCutPasteCrossfadeWindowMaker()
{
    return TheMaker != nullptr;
}
