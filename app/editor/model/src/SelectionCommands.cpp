#include "editor/SelectionCommands.h"

#include "editor/WaveEditorModel.h"
#include "editor/ZeroCrossing.h"

#include <utility>

namespace {

constexpr int kLeftButton = 1091;
constexpr int kRightButton = 1092;

} // namespace

bool UnselectIfIdle(WaveEditorModel& model)
{
    if (model.transportRunning || model.scrubbing || model.previewing)
        return false;
    model.ClearSelection();
    return true;
}

void ApplySelectRange(WaveEditorModel& model, std::int64_t start, std::int64_t end, int channelButton)
{
    int channel = SELECT_BOTH;
    if (model.Document().GetChannels() >= 2) {
        if (channelButton == kLeftButton)
            channel = SELECT_LEFT;
        else if (channelButton == kRightButton)
            channel = SELECT_RIGHT;
    }
    model.SetSelection(start, end, channel);
}

bool AdjustToZeroCrossings(WaveEditorModel& model, bool outward)
{
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    const bool selection = model.HasSelection();
    if (!selection) {
        model.GetPlayRange(&s, &e);
        if (s == -1 || e == -1)
            return false;
        if (e < s)
            std::swap(s, e);
    }
    if (s == e)
        return false;
    if (!AdjustRangeToZeroCrossings(&model.Document(), model.GetSelectionChannel(), outward, selection, &s, &e))
        return false;
    if (selection)
        model.SetSelection(s, e, SELECT_KEEP);
    else
        model.SetPlayRange(s, e);
    return true;
}
