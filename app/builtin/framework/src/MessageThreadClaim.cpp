#include "builtin/MessageThreadClaim.h"

#include <mutex>
#include <set>

namespace {

std::mutex ConfirmedLock;
std::set<int32_t>& Confirmed()
{
    static auto* types = new std::set<int32_t>;
    return *types;
}

} // namespace

bool HostCallsEditorsOnItsOwnThread(const juce::PluginHostType& host)
{
    return host.isPremiere() || host.isCubaseBridged() || host.isWavelab();
}

bool MessageThreadConfirmed(int32_t effectType)
{
    const std::lock_guard<std::mutex> hold(ConfirmedLock);
    return Confirmed().count(effectType) != 0;
}

void ForgetMessageThreadConfirmation(int32_t effectType)
{
    const std::lock_guard<std::mutex> hold(ConfirmedLock);
    Confirmed().erase(effectType);
}

void ClaimMessageThreadForHost(int32_t effectType, const juce::PluginHostType& host)
{
    if (!HostCallsEditorsOnItsOwnThread(host) || MessageThreadConfirmed(effectType))
        return;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    juce::MessageManager::callAsync([effectType] {
        const std::lock_guard<std::mutex> hold(ConfirmedLock);
        Confirmed().insert(effectType);
    });
}
