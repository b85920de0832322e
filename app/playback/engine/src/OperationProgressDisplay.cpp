#include "playback/OperationProgressDisplay.h"

#include <atomic>

namespace {

std::atomic<OperationProgressDisplay*> g_display{nullptr};

} // namespace

void SetOperationProgressDisplay(OperationProgressDisplay* display)
{
    g_display = display;
}

OperationProgressDisplay* GetOperationProgressDisplay()
{
    return g_display;
}
