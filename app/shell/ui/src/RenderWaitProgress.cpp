#include "shellui/RenderWaitProgress.h"

#include "shellui/ProgressDialogs.h"
#include "winui/Session.h"

#include <algorithm>

int RenderWaitProgress(std::int64_t position, std::int64_t total, void* context)
{
    auto* watch = static_cast<RenderWaitWatch*>(static_cast<WaveProgressContext*>(context));
    if (watch && total > 0)
        watch->Wait().SetPercentWithTime(static_cast<int>(std::clamp<std::int64_t>(position * 100 / total, 0, 100)));
    winui::PumpPendingMessages();
    return watch && watch->Wait().cancelled ? 0 : 1;
}
