// The driver's tables as the dialogs and the stream read them.
#include "AsioEngineState.h"

#include "asio/asiohost.h"

#include <cstring>

namespace {

void CopyName(char* to, const char* from)
{
    std::strncpy(to, from, 31);
    to[31] = '\0';
}

void ChannelInfo(int entry, bool input, long* channel, char* name, ASIOBool* active)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine) {
        if (name)
            name[0] = '\0';
        return;
    }
    if (entry < 0 || entry >= engine->usedInputs + engine->usedOutputs)
        return;
    const ASIOChannelInfo& info = engine->channels[entry];
    if ((info.isInput != ASIOFalse) != input)
        return;
    if (channel)
        *channel = info.channel;
    if (name)
        CopyName(name, info.name);
    if (active)
        *active = info.isActive;
}

} // namespace

BOOL GetAsioBufferSize(long* frames)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine)
        return FALSE;
    *frames = engine->bufferSize;
    return engine->bufferSize != 0;
}

long GetAsioOutputLatency() { return AsioEngine() ? AsioEngine()->outputLatency : 0; }
long GetAsioInputLatency() { return AsioEngine() ? AsioEngine()->inputLatency : 0; }
long GetAsioCreatedOutputLatency() { return AsioEngine() ? AsioEngine()->createdOutputLatency : 0; }
long GetAsioCreatedBufferSize() { return AsioEngine() ? AsioEngine()->createdBufferSize : 0; }
long GetAsioOutputChannelCount() { return AsioEngine() ? AsioEngine()->outputChannels : 0; }
long GetAsioInputChannelCount() { return AsioEngine() ? AsioEngine()->inputChannels : 0; }

void GetAsioOutputChannelInfo(int index, long* channel, char* name, ASIOBool* active)
{
    CAsioDeviceEngine* engine = AsioEngine();
    ChannelInfo(engine ? static_cast<int>(engine->usedInputs) + index : -1, false, channel, name, active);
}

void GetAsioInputChannelInfo(int index, long* channel, char* name, ASIOBool* active)
{
    ChannelInfo(index, true, channel, name, active);
}

void SetAsioOutputPair(int pair)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine || pair < 0 || 2 * pair + 1 >= engine->usedOutputs)
        return;
    std::lock_guard<std::recursive_mutex> hold(engine->lock);
    engine->outLeft = static_cast<int>(engine->usedInputs) + 2 * pair;
    engine->outRight = engine->outLeft + 1;
}

void SetAsioInputPair(int pair)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine || pair < 0 || 2 * pair + 1 >= engine->usedInputs)
        return;
    std::lock_guard<std::recursive_mutex> hold(engine->lock);
    engine->inLeft = 2 * pair;
    engine->inRight = engine->inLeft + 1;
}

long GetAsioClockSourceCount()
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine)
        return 0;
    long count = 1;
    if (ASIOGetClockSources(engine->clockSources, &count) != ASE_OK)
        return 0;
    engine->clockSourceCount = count;
    return count;
}

void GetAsioClockSourceName(long value, char* name)
{
    name[0] = '\0';
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine)
        return;
    for (long i = 0; i < engine->clockSourceCount; ++i)
        if (engine->clockSources[i].index == value)
            CopyName(name, engine->clockSources[i].name);
}

void SetAsioClockSource(long index)
{
    if (AsioEngine())
        ASIOSetClockSource(index);
}

BOOL HasAsioInputChannels()
{
    CAsioDeviceEngine* engine = AsioEngine();
    return engine && engine->inLeft != -1;
}

ASIOSampleType GetAsioOutputSampleType()
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine || engine->outLeft < 0)
        return -1;
    return engine->channels[engine->outLeft].type;
}

ASIOSampleType GetAsioInputSampleType()
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine || engine->inLeft < 0)
        return -1;
    return engine->channels[engine->inLeft].type;
}
