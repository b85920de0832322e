// What a driver implements; the host calls reach the loaded one.
#pragma once

#include "asio/asiotypes.h"

#include <functional>
#include <memory>
#include <string>

class AsioDriver {
public:
    virtual ~AsioDriver() = default;
    virtual ASIOError Init(ASIODriverInfo* info) = 0;
    virtual ASIOError Start() = 0;
    virtual ASIOError Stop() = 0;
    virtual ASIOError GetChannels(long* inputs, long* outputs) = 0;
    virtual ASIOError GetLatencies(long* input, long* output) = 0;
    virtual ASIOError GetBufferSize(long* minimum, long* maximum, long* preferred, long* granularity) = 0;
    virtual ASIOError CanSampleRate(ASIOSampleRate rate) = 0;
    virtual ASIOError GetSampleRate(ASIOSampleRate* rate) = 0;
    virtual ASIOError SetSampleRate(ASIOSampleRate rate) = 0;
    virtual ASIOError GetClockSources(ASIOClockSource* sources, long* count) = 0;
    virtual ASIOError SetClockSource(long index) = 0;
    virtual ASIOError GetSamplePosition(ASIOSamples* position, ASIOTimeStamp* time) = 0;
    virtual ASIOError GetChannelInfo(ASIOChannelInfo* info) = 0;
    virtual ASIOError CreateBuffers(ASIOBufferInfo* infos, long count, long bufferSize, ASIOCallbacks* callbacks) = 0;
    virtual ASIOError DisposeBuffers() = 0;
    virtual ASIOError ControlPanel() = 0;
    virtual ASIOError Future(long selector, void* parameters) = 0;
    virtual ASIOError OutputReady() = 0;
};

// Makes drivers of one name when they are loaded. The test driver registers
// itself this way; a factory answering null means the driver cannot load.
using AsioDriverFactory = std::function<std::unique_ptr<AsioDriver>()>;
void AsioRegisterDriver(const std::string& name, AsioDriverFactory factory);
void AsioUnregisterDriver(const std::string& name);
