// The driver registry and the host calls, forwarded to the loaded driver.
#include "asio/asiodriver.h"
#include "asio/asiohost.h"

#include "JackDriver.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, AsioDriverFactory> factories;
    std::unique_ptr<AsioDriver> current;
    std::string currentName;
};

Registry& TheRegistry()
{
    static Registry* registry = [] {
        auto* made = new Registry;
        made->factories[kJackDriverName] = [] { return MakeJackDriver(); };
        return made;
    }();
    return *registry;
}

AsioDriver* Current()
{
    return TheRegistry().current.get();
}

} // namespace

void AsioRegisterDriver(const std::string& name, AsioDriverFactory factory)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    registry.factories[name] = std::move(factory);
}

void AsioUnregisterDriver(const std::string& name)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    registry.factories.erase(name);
}

int AsioGetDriverNames(char (*names)[ASIO_DRIVER_NAME_CHARS], int capacity)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    int count = 0;
    for (const auto& entry : registry.factories) {
        if (count >= capacity)
            break;
        std::strncpy(names[count], entry.first.c_str(), ASIO_DRIVER_NAME_CHARS - 1);
        names[count][ASIO_DRIVER_NAME_CHARS - 1] = '\0';
        ++count;
    }
    return count;
}

bool AsioLoadDriver(const char* name)
{
    AsioRemoveCurrentDriver();
    Registry& registry = TheRegistry();
    AsioDriverFactory factory;
    {
        std::lock_guard<std::mutex> hold(registry.lock);
        const auto found = registry.factories.find(name ? name : "");
        if (found == registry.factories.end())
            return false;
        factory = found->second;
    }
    std::unique_ptr<AsioDriver> driver = factory();
    if (!driver)
        return false;
    std::lock_guard<std::mutex> hold(registry.lock);
    registry.current = std::move(driver);
    registry.currentName = name;
    return true;
}

void AsioRemoveCurrentDriver()
{
    Registry& registry = TheRegistry();
    std::unique_ptr<AsioDriver> driver;
    {
        std::lock_guard<std::mutex> hold(registry.lock);
        driver = std::move(registry.current);
        registry.currentName.clear();
    }
    if (driver) {
        driver->Stop();
        driver->DisposeBuffers();
    }
}

const char* AsioGetCurrentDriverName()
{
    return TheRegistry().currentName.c_str();
}

#define FORWARD(call)                  \
    AsioDriver* driver = Current();    \
    return driver ? driver->call : ASE_NotPresent

ASIOError ASIOInit(ASIODriverInfo* info) { FORWARD(Init(info)); }
ASIOError ASIOExit()
{
    AsioRemoveCurrentDriver();
    return ASE_OK;
}
ASIOError ASIOStart() { FORWARD(Start()); }
ASIOError ASIOStop() { FORWARD(Stop()); }
ASIOError ASIOGetChannels(long* inputs, long* outputs) { FORWARD(GetChannels(inputs, outputs)); }
ASIOError ASIOGetLatencies(long* input, long* output) { FORWARD(GetLatencies(input, output)); }
ASIOError ASIOGetBufferSize(long* minimum, long* maximum, long* preferred, long* granularity)
{
    FORWARD(GetBufferSize(minimum, maximum, preferred, granularity));
}
ASIOError ASIOCanSampleRate(ASIOSampleRate rate) { FORWARD(CanSampleRate(rate)); }
ASIOError ASIOGetSampleRate(ASIOSampleRate* rate) { FORWARD(GetSampleRate(rate)); }
ASIOError ASIOSetSampleRate(ASIOSampleRate rate) { FORWARD(SetSampleRate(rate)); }
ASIOError ASIOGetClockSources(ASIOClockSource* sources, long* count) { FORWARD(GetClockSources(sources, count)); }
ASIOError ASIOSetClockSource(long index) { FORWARD(SetClockSource(index)); }
ASIOError ASIOGetSamplePosition(ASIOSamples* position, ASIOTimeStamp* time)
{
    FORWARD(GetSamplePosition(position, time));
}
ASIOError ASIOGetChannelInfo(ASIOChannelInfo* info) { FORWARD(GetChannelInfo(info)); }
ASIOError ASIOCreateBuffers(ASIOBufferInfo* infos, long count, long bufferSize, ASIOCallbacks* callbacks)
{
    FORWARD(CreateBuffers(infos, count, bufferSize, callbacks));
}
ASIOError ASIODisposeBuffers() { FORWARD(DisposeBuffers()); }
ASIOError ASIOControlPanel() { FORWARD(ControlPanel()); }
ASIOError ASIOFuture(long selector, void* parameters) { FORWARD(Future(selector, parameters)); }
ASIOError ASIOOutputReady() { FORWARD(OutputReady()); }
