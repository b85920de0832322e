// The real-time side: start with a primed first block, the buffer switch on
// the driver's thread one block ahead, stop, the clock and monitoring.
#include "AsioEngineState.h"

#include "asio/asiohost.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioSampleConversion.h"

#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/MixerVU.h"
#include "win32/threads.h"
#include "win32/timeapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kDeviceDelayMs = 50;
constexpr int kDsdPreRollSwitches = 6;

AsioOutputStage OutputStage(CAsioDeviceEngine& engine)
{
    AsioOutputStage stage;
    stage.trim = wpGetFaderTrim();
    stage.dither = &engine.dither;
    stage.meter = wpGetMixerOutVU();
    stage.analyserLeft = engine.analyserLeft.data();
    stage.analyserRight = engine.analyserRight.data();
    return stage;
}

bool HasOutputPair(const CAsioDeviceEngine& engine)
{
    return engine.outLeft >= 0;
}

void* OutputBuffer(CAsioDeviceEngine& engine, int entry, long index)
{
    return engine.buffers[entry].buffers[index];
}

void SilenceBlock(CAsioDeviceEngine& engine)
{
    engine.blockHoldsInput = false;
    if (engine.dsd)
        FillAsioDsdBlockSilence(BlockBytes(engine), engine.block.size() * sizeof(float));
    else
        std::fill(engine.block.begin(), engine.block.end(), 0.0f);
}

void SilenceOtherOutputs(CAsioDeviceEngine& engine, long index)
{
    const long total = engine.usedInputs + engine.usedOutputs;
    for (long i = engine.usedInputs; i < total; ++i) {
        if (i == engine.outLeft || i == engine.outRight)
            continue;
        const int bytes = AsioSampleBytes(engine.channels[i].type);
        const long size = engine.channels[i].type == ASIOSTDSDInt8LSB1 || engine.channels[i].type == ASIOSTDSDInt8MSB1
                              ? engine.bufferSize / 8
                              : engine.bufferSize * bytes;
        if (bytes > 0 && engine.buffers[i].buffers[index])
            std::memset(engine.buffers[i].buffers[index], 0, static_cast<std::size_t>(size));
    }
}

void SilenceOutputs(CAsioDeviceEngine& engine, long index)
{
    SilenceOtherOutputs(engine, index);
    if (!HasOutputPair(engine))
        return;
    if (engine.dsd) {
        AsioWriteBlock(engine, index, engine.idleBlock.data());
        return;
    }
    // Zero bytes are silence in every PCM sample type.
    const std::size_t bytes = AsioDriverBufferBytes(engine.bufferSize, 1, GetAsioOutputSampleType());
    std::memset(OutputBuffer(engine, engine.outLeft, index), 0, bytes);
    if (engine.outRight >= 0)
        std::memset(OutputBuffer(engine, engine.outRight, index), 0, bytes);
}

bool InputPairIsInput(const CAsioDeviceEngine& engine)
{
    return engine.inLeft >= 0 && engine.inRight >= 0 && engine.buffers[engine.inLeft].isInput &&
           engine.buffers[engine.inRight].isInput;
}

// PCM monitoring converts the input through the input fader; one-bit
// monitoring copies what a running input side receives as it is.
void PassInputThrough(CAsioDeviceEngine& engine, long index, bool inputTaken)
{
    if (engine.dsd) {
        if (!inputTaken) {
            SilenceBlock(engine);
            return;
        }
        const std::size_t bytes = AsioDriverBufferBytes(engine.bufferSize, 1, GetAsioOutputSampleType());
        std::memcpy(BlockBytes(engine), engine.buffers[engine.inLeft].buffers[index], bytes);
        std::memcpy(BlockBytes(engine) + bytes, engine.buffers[engine.inRight].buffers[index], bytes);
        engine.blockHoldsInput = true;
        return;
    }
    ConvertAsioInputToFloat(engine.buffers[engine.inLeft].buffers[index], engine.buffers[engine.inRight].buffers[index],
                            static_cast<int>(engine.bufferSize), engine.block.data(), engine.channels[engine.inLeft].type,
                            wpGetInputFaderPan());
}

// A short block leaves the previous one's tail behind it: not to be played again.
void SilenceTail(CAsioDeviceEngine& engine)
{
    const long frames = std::clamp<long>(engine.lastFrames, 0, engine.bufferSize);
    if (!engine.dsd) {
        std::fill(engine.block.begin() + static_cast<std::ptrdiff_t>(frames) * 2, engine.block.end(), 0.0f);
        return;
    }
    const ASIOSampleType type = GetAsioOutputSampleType();
    const std::size_t kept = AsioDsdBlockBytes(frames, 1, type);
    const std::size_t part = AsioDsdBlockBytes(engine.bufferSize, 1, type);
    for (std::size_t channel = 0; channel < 2; ++channel)
        FillAsioDsdBlockSilence(BlockBytes(engine) + channel * part + kept, part - kept);
}

// False when the client has no output playing.
bool AskOutputClient(CAsioDeviceEngine& engine)
{
    engine.blockHoldsInput = false;
    const int frames = engine.output ? engine.output(engine.block.data(), engine.outputContext) : 0;
    if (frames == kAsioOutputIdle)
        return false;
    engine.lastFrames = frames;
    if (engine.lastFrames != engine.bufferSize) {
        engine.endOfData = true;
        SilenceTail(engine);
    }
    return true;
}

int DitherWidth(ASIOSampleType type)
{
    switch (type) {
    case ASIOSTInt16MSB:
    case ASIOSTInt32MSB16:
    case ASIOSTInt16LSB:
    case ASIOSTInt32LSB16:
        return 16;
    case ASIOSTInt24MSB:
    case ASIOSTInt32MSB:
    case ASIOSTInt32MSB24:
    case ASIOSTInt24LSB:
    case ASIOSTInt32LSB:
    case ASIOSTInt32LSB24:
        return 24;
    case ASIOSTInt32MSB18:
    case ASIOSTInt32LSB18:
        return 18;
    case ASIOSTInt32MSB20:
    case ASIOSTInt32LSB20:
        return 20;
    default:
        return 0;
    }
}

} // namespace

void AsioWriteBlock(CAsioDeviceEngine& engine, long index, const unsigned char* dsdSource)
{
    if (!HasOutputPair(engine))
        return;
    void* left = OutputBuffer(engine, engine.outLeft, index);
    void* right = OutputBuffer(engine, engine.outRight >= 0 ? engine.outRight : engine.outLeft, index);
    const ASIOSampleType type = GetAsioOutputSampleType();
    const int frames = static_cast<int>(engine.bufferSize);
    if (!engine.dsd) {
        AsioProcessBlock(engine.block.data(), left, right, engine.streamChannels, frames, type, OutputStage(engine));
        return;
    }
    if (!dsdSource)
        dsdSource = BlockBytes(engine);
    if (dsdSource == BlockBytes(engine) && engine.blockHoldsInput) {
        engine.monitorStopPending = false;
        const std::size_t bytes = AsioDriverBufferBytes(frames, 1, type);
        std::memcpy(left, dsdSource, bytes);
        std::memcpy(right, dsdSource + bytes, bytes);
        return;
    }
    PackAsioSamples(dsdSource, left, right, engine.streamChannels, frames, type, &engine.dopFrames);
}

BOOL StartAsioEngine()
{
    CAsioDeviceEngine* found = AsioEngine();
    if (!found)
        return FALSE;
    CAsioDeviceEngine& engine = *found;
    {
        std::lock_guard<std::mutex> hold(engine.positionLock);
        engine.positionValid = false;
        engine.lastSwitchTick = 0;
    }
    if (engine.error || engine.running || !engine.buffersCreated)
        return FALSE;
    if (engine.rateSet > 0)
        Sleep(static_cast<DWORD>(4000.0 * engine.bufferSize / engine.rateSet));
    {
        std::lock_guard<std::recursive_mutex> hold(engine.lock);
        engine.framesProcessed = 0.0;
        engine.running = true;
        engine.startStamp = 0;
        engine.monitorSeen = engine.monitorRequested;
        {
            std::lock_guard<std::mutex> position(engine.positionLock);
            engine.positionValid = false;
        }
        if (engine.driverStarted)
            return TRUE;
        SilenceBlock(engine);
        AsioWriteBlock(engine, 1);
        if (!engine.endOfData) {
            SilenceBlock(engine);
            AskOutputClient(engine);
        }
        // Every switch is played: a pre-roll switch carries silence rather than
        // the first block again. PCM needs none; a one-bit stream gives the
        // converter six buffers of the idle pattern to lock onto first.
        engine.preRoll = engine.dsd ? kDsdPreRollSwitches : 0;
    }
    if (ASIOStart() != ASE_OK)
        return FALSE;
    engine.driverStarted = true;
    if (const int width = DitherWidth(GetAsioOutputSampleType()))
        engine.dither.Set_BitWidth(width);
    return TRUE;
}

BOOL StopAsioEngine()
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine || !engine->running)
        return FALSE;
    std::lock_guard<std::recursive_mutex> hold(engine->lock);
    engine->running = false;
    engine->stopped = true;
    return TRUE;
}

void AsioBufferSwitch(long index, ASIOBool directProcess)
{
    ASIOTime time{};
    if (ASIOGetSamplePosition(&time.timeInfo.samplePosition, &time.timeInfo.systemTime) == ASE_OK)
        time.timeInfo.flags = kSystemTimeValid | kSamplePositionValid;
    AsioBufferSwitchTimeInfo(&time, index, directProcess);
}

ASIOTime* AsioBufferSwitchTimeInfo(ASIOTime* time, long index, ASIOBool)
{
    CAsioDeviceEngine* found = AsioEngine();
    if (!found)
        return nullptr;
    CAsioDeviceEngine& engine = *found;
    std::lock_guard<std::recursive_mutex> hold(engine.lock);
    if (!engine.buffersCreated)
        return nullptr;
    if (engine.closing) {
        // The driver may switch again before it stops: that half must not play an old block twice.
        SilenceOutputs(engine, index);
        return nullptr;
    }
    if (engine.preRoll >= 1) {
        AsioWriteBlock(engine, index, engine.idleBlock.data());
        --engine.preRoll;
        ASIOOutputReady();
        return nullptr;
    }
    engine.framesProcessed += static_cast<double>(engine.bufferSize);
    if (time)
        engine.lastTime = *time;
    {
        std::lock_guard<std::mutex> position(engine.positionLock);
        const std::int64_t systemTime = time ? AsioSamplesToInt64(time->timeInfo.systemTime) : 0;
        engine.lastSwitchMs = static_cast<DWORD>((systemTime - engine.startStamp) / 1000000);
        const auto size = static_cast<std::int64_t>(engine.bufferSize);
        const auto latency = static_cast<std::int64_t>(engine.outputLatency);
        engine.position = static_cast<std::int64_t>(engine.framesProcessed) - (size ? size * (latency / size) : 0) - latency;
        engine.positionValid = true;
        engine.lastSwitchTick = timeGetTime();
    }
    SilenceOtherOutputs(engine, index);
    AsioWriteBlock(engine, index);
    bool inputTaken = false;
    if (!engine.stopped && engine.input) {
        if (engine.inLeft < 0)
            inputTaken = engine.input(engine.dummyInput.data(), engine.dummyInput.data(), engine.inputContext, &engine);
        else if (InputPairIsInput(engine))
            inputTaken = engine.input(engine.buffers[engine.inLeft].buffers[index],
                                      engine.buffers[engine.inRight].buffers[index], engine.inputContext, &engine);
    }
    engine.monitorSeen = engine.monitorRequested;
    const bool monitoring = engine.monitorSeen != 0 && InputPairIsInput(engine);
    if (engine.stopped) {
        if ((engine.monitorSeen || engine.monitorStopPending) && InputPairIsInput(engine))
            PassInputThrough(engine, index, inputTaken);
        else
            SilenceBlock(engine);
    } else if (engine.output && !engine.endOfData && AskOutputClient(engine)) {
        engine.monitorSeen = 0;
    } else if (monitoring) {
        PassInputThrough(engine, index, inputTaken);
    } else {
        SilenceBlock(engine);
    }
    ASIOOutputReady();
    return nullptr;
}

int GetAsioPosition(std::int64_t* position, DWORD* milliseconds)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine)
        return 0;
    std::lock_guard<std::mutex> hold(engine->positionLock);
    if (engine->positionValid && engine->position >= 0) {
        *position = engine->position;
        *milliseconds = engine->lastSwitchMs;
    } else if (engine->positionValid) {
        *position = 0;
        // Driver frames run at the driver's rate, a one-bit stream's bit rate included.
        const double rate = engine->rateSet > 0 ? engine->rateSet : engine->streamRate;
        const double offset = rate > 0 ? static_cast<double>(engine->position) * 1000.0 / rate : 0.0;
        *milliseconds = static_cast<DWORD>(static_cast<std::int64_t>(engine->lastSwitchMs) + std::llround(offset));
    } else {
        *position = 0;
        *milliseconds = timeGetTime();
    }
    return 1;
}

void SetAsioDirectMonitor(int state)
{
    CAsioDeviceEngine* engine = AsioEngine();
    if (!engine)
        return;
    std::lock_guard<std::recursive_mutex> hold(engine->lock);
    if (engine->monitorRequested)
        engine->monitorStopPending = true;
    engine->monitorRequested = state;
}

int GetAsioDirectMonitor()
{
    CAsioDeviceEngine* engine = AsioEngine();
    return engine ? engine->monitorRequested : 0;
}

int GetDeviceDelayMs()
{
    return kDeviceDelayMs;
}

BOOL IsAsioDsdMode()
{
    const CAsioDeviceEngine* engine = AsioEngine();
    return engine && engine->dsd;
}

BOOL IsAsioDopMode()
{
    const CAsioDeviceEngine* engine = AsioEngine();
    return engine && engine->dsd && engine->dop;
}

double GetAsioDsdBitRate()
{
    const CAsioDeviceEngine* engine = AsioEngine();
    return engine ? engine->dsdBitRate : 0.0;
}
