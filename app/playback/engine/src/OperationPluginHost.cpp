#include "playback/OperationPluginHost.h"

#include <atomic>

namespace {

std::atomic<OperationPluginHost*> g_host{nullptr};

} // namespace

void SetOperationPluginHost(OperationPluginHost* host)
{
    g_host = host;
}

OperationPluginHost* GetOperationPluginHost()
{
    return g_host;
}
