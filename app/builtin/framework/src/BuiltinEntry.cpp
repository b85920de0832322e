#include "builtin/BuiltinEntry.h"
#include "builtin/MessageThreadClaim.h"

#include "builtin/TimeSliceThreadSingleton.h"

#include <algorithm>
#include <vector>

namespace builtin {

namespace {

std::vector<GruelVSTWrapper*>& LiveAdapters()
{
    static std::vector<GruelVSTWrapper*> adapters;
    return adapters;
}

// Set when the first creation found no message manager and made one: the
// program's own windows run JUCE already, and theirs must outlive every effect.
bool& OwnMessageManager()
{
    static bool own = false;
    return own;
}

void EnsureMessageManager()
{
    if (juce::MessageManager::getInstanceWithoutCreating())
        return;
    juce::initialiseJuce_GUI();
    OwnMessageManager() = true;
}

} // namespace

AEffect* CreateVSTInstance(audioMasterCallback host, const std::function<GruelAudioProcessor*()>& createProcessor,
                           const BuiltinIdentity& identity)
{
    try {
        EnsureMessageManager();
        if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST);
        std::unique_ptr<GruelAudioProcessor> processor;
        try {
            processor.reset(createProcessor());
        } catch (...) {
            juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
            throw;
        }
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        if (!processor)
            return nullptr;
        auto* adapter = new GruelVSTWrapper(host, processor.release(), identity);
        return adapter->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

bool HostRunsJuce()
{
    return juce::MessageManager::getInstanceWithoutCreating() != nullptr && !OwnMessageManager();
}

int LiveAdapterCount()
{
    return static_cast<int>(LiveAdapters().size());
}

void AdapterCreated(GruelVSTWrapper* adapter)
{
    LiveAdapters().push_back(adapter);
}

void AdapterDestroyed(GruelVSTWrapper* adapter)
{
    auto& adapters = LiveAdapters();
    adapters.erase(std::remove(adapters.begin(), adapters.end(), adapter), adapters.end());
    if (!adapters.empty())
        return;
    // A later host starts its claim on the message thread again for this type.
    ForgetMessageThreadConfirmation(adapter->getAeffect()->uniqueID);
    // The drawing thread goes with the last effect even when the program keeps JUCE running.
    TimeSliceThreadSingleton::DeleteInstance();
    if (OwnMessageManager()) {
        juce::shutdownJuce_GUI();
        OwnMessageManager() = false;
    }
}

} // namespace builtin
