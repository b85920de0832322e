// Loading a driver, creating its buffers, opening a stream at a rate the
// driver accepts, closing, and the driver's messages.
#include "AsioEngineState.h"

#include "asio/asiohost.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioSampleConversion.h"
#include "playbackdevices/AsioSettings.h"
#include "resource_devices.h"
#include "winui/CString.h"
#include "winui/WinApp.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

CAsioDeviceEngine* g_engine = nullptr;

constexpr double kRateTable[] = {4000,   8000,   11025,  22050,  32000,  44100,  48000,  88200,
                                 96000,  176400, 192000, 352800, 384000, 705600, 768000};
constexpr int kRateCount = static_cast<int>(sizeof(kRateTable) / sizeof(kRateTable[0]));
constexpr int kAsioEngineVersionAnswer = 2;
constexpr const char* kAsioSuffix = " [ASIO]";

void SampleRateDidChange(ASIOSampleRate) {}

// Told on the thread that opens the stream, which is the UI thread.
void ShowDriverMessage(UINT id, const std::string& name)
{
    CString text;
    text.Format(id, name.c_str());
    AfxMessageBox(text.GetString(), MB_OK | (id == IDS_ASIO_LOAD_FAILED ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

void CloseDriver(CAsioDeviceEngine& engine)
{
    engine.driverName.clear();
    if (engine.driverStarted) {
        ASIOStop();
        engine.driverStarted = false;
    }
    engine.driverFailed = false;
    if (engine.buffersCreated) {
        ASIODisposeBuffers();
        engine.buffersCreated = false;
    }
    ASIOExit();
    engine.running = false;
}

// The rate the driver accepts for a stream at `rate`: the table's rates below
// it downwards, then from it upwards; 44100 when none.
double ChooseFallbackRate(double rate)
{
    int found = -1;
    for (int i = 0; i < kRateCount; ++i)
        if (kRateTable[i] == rate)
            found = i;
    const int start = found < 0 ? 5 : found < 5 ? 6 : found;
    for (int i = start - 1; i >= 0; --i)
        if (CanAsioSampleRate(kRateTable[i]))
            return kRateTable[i];
    // The start entry itself is a rate like any other when it is not the one refused.
    for (int i = start == found ? start + 1 : start; i < kRateCount; ++i)
        if (CanAsioSampleRate(kRateTable[i]))
            return kRateTable[i];
    return 44100.0;
}

void FillDeviceFormat(const WAVEFORMATEX& stream, WAVEFORMATEX* device)
{
    if (!device)
        return;
    const int bytes = AsioSampleBytes(GetAsioOutputSampleType());
    if (bytes > 0)
        device->wBitsPerSample = static_cast<WORD>(8 * bytes);
    device->nChannels = 1;
    device->nSamplesPerSec = stream.nSamplesPerSec;
    device->nBlockAlign = static_cast<WORD>(device->wBitsPerSample / 8);
    device->nAvgBytesPerSec = device->nBlockAlign * stream.nSamplesPerSec;
}

void Prepare(CAsioDeviceEngine& engine)
{
    if (!engine.error && !engine.running) {
        engine.endOfData = false;
        engine.stopped = false;
    }
}

} // namespace

CAsioDeviceEngine* AsioEngine()
{
    return g_engine;
}

void CreateAsioDeviceEngine()
{
    if (g_engine)
        return;
    g_engine = new CAsioDeviceEngine;
    g_engine->callbacks = {&AsioBufferSwitch, &SampleRateDidChange, &AsioMessageCallback, &AsioBufferSwitchTimeInfo};
}

void DestroyAsioDeviceEngine()
{
    if (!g_engine)
        return;
    CloseDriver(*g_engine);
    delete g_engine;
    g_engine = nullptr;
}

CAsioDeviceEngine* GetAsioDeviceEngine()
{
    return g_engine;
}

int GetAsioDriverNames(char (*names)[32], int capacity)
{
    if (!g_engine)
        return 0;
    return AsioGetDriverNames(names, std::min(capacity, 32));
}

int LoadAsioDriver(const char* name, int dsd)
{
    if (!g_engine)
        return 0;
    CAsioDeviceEngine& engine = *g_engine;
    engine.dopFrames = 0;
    CloseDriver(engine);
    engine.nativeDsd = false;
    if (!AsioLoadDriver(name) || ASIOInit(&engine.driverInfo) != ASE_OK) {
        AsioRemoveCurrentDriver();
        engine.error = true;
        engine.driverFailed = true;
        return 0;
    }
    engine.dsd = dsd;
    ASIOIoFormat format{dsd ? kASIODSDFormat : kASIOPCMFormat};
    ASIOFuture(kAsioSetIoFormat, &format);
    if (ASIOFuture(kAsioGetIoFormat, &format) == ASE_SUCCESS && format.FormatType == kASIODSDFormat)
        engine.nativeDsd = true;
    if (ASIOGetChannels(&engine.inputChannels, &engine.outputChannels) != ASE_OK ||
        ASIOGetBufferSize(&engine.minimumSize, &engine.maximumSize, &engine.bufferSize, &engine.granularity) != ASE_OK) {
        engine.error = true;
        engine.driverFailed = true;
        return 0;
    }
    engine.outLeft = 2;
    engine.outRight = 3;
    engine.inLeft = 0;
    engine.inRight = 1;
    engine.driverFailed = false;
    return 1;
}

int StartAsioDriverByName(const char* name)
{
    if (!g_engine)
        return 0;
    CAsioDeviceEngine& engine = *g_engine;
    ASIOGetChannels(&engine.inputChannels, &engine.outputChannels);
    ASIOGetBufferSize(&engine.minimumSize, &engine.maximumSize, &engine.bufferSize, &engine.granularity);
    engine.usedInputs = std::min<long>(engine.inputChannels, kMaxAsioChannels);
    engine.usedOutputs = std::min<long>(engine.outputChannels, kMaxAsioChannels);
    const long total = engine.usedInputs + engine.usedOutputs;
    for (long i = 0; i < total; ++i) {
        engine.buffers[i].isInput = i < engine.usedInputs ? ASIOTrue : ASIOFalse;
        engine.buffers[i].channelNum = i < engine.usedInputs ? i : i - engine.usedInputs;
        engine.buffers[i].buffers[0] = engine.buffers[i].buffers[1] = nullptr;
    }
    engine.outLeft = engine.outRight = engine.inLeft = engine.inRight = -1;
    if (total <= 0 || ASIOCreateBuffers(engine.buffers, total, engine.bufferSize, &engine.callbacks) != ASE_OK) {
        engine.error = true;
        return 0;
    }
    engine.buffersCreated = true;
    ASIOError result = ASE_OK;
    for (long i = 0; i < total && result == ASE_OK; ++i) {
        ASIOChannelInfo& channel = engine.channels[i];
        channel.channel = engine.buffers[i].channelNum;
        channel.isInput = engine.buffers[i].isInput;
        if (channel.isInput) {
            if (engine.inLeft < 0)
                engine.inLeft = static_cast<int>(i);
            else if (engine.inRight < 0)
                engine.inRight = static_cast<int>(i);
        } else {
            if (engine.outLeft < 0)
                engine.outLeft = static_cast<int>(i);
            else if (engine.outRight < 0)
                engine.outRight = static_cast<int>(i);
        }
        result = ASIOGetChannelInfo(&channel);
    }
    if (result == ASE_OK) {
        result = ASIOGetLatencies(&engine.inputLatency, &engine.outputLatency);
        engine.createdOutputLatency = engine.outputLatency;
    }
    engine.clockSourceCount = kMaxAsioClockSources;
    if (ASIOGetClockSources(engine.clockSources, &engine.clockSourceCount) != ASE_OK)
        engine.clockSourceCount = 0;
    ApplyStoredAsioChoices();
    const auto size = static_cast<std::size_t>(engine.bufferSize);
    engine.createdBufferSize = engine.bufferSize;
    engine.block.assign(size * 2, 0.0f);
    engine.dummyInput.assign(size * 4, 0);
    // With no input pair a one-bit client hears the idle pattern.
    if (engine.dsd)
        FillAsioDsdSilence(engine.dummyInput.data(), engine.dummyInput.size(), GetAsioOutputSampleType());
    engine.idleBlock.assign(size * 4, kDsdIdleMsbFirst);
    engine.analyserLeft.assign(size, 0.0f);
    engine.analyserRight.assign(size, 0.0f);
    if (result != ASE_OK) {
        engine.error = true;
        return 0;
    }
    engine.error = false;
    engine.driverName = name;
    engine.driverFailed = false;
    return 1;
}

BOOL SetAsioSampleRate(double rate)
{
    if (!g_engine || ASIOCanSampleRate(rate) != ASE_OK)
        return FALSE;
    g_engine->rateSet = rate;
    return ASIOSetSampleRate(rate) == ASE_OK;
}

BOOL CanAsioSampleRate(double rate)
{
    return g_engine && ASIOCanSampleRate(rate) == ASE_OK;
}

void CloseAsioDriver()
{
    if (!g_engine)
        return;
    {
        std::lock_guard<std::recursive_mutex> hold(g_engine->lock);
        g_engine->closing = true;
    }
    // Stopping waits for the driver's thread, which takes the lock to switch.
    CloseDriver(*g_engine);
    std::lock_guard<std::recursive_mutex> hold(g_engine->lock);
    g_engine->closing = false;
    g_engine->streamRate = 0.0;
}

BOOL IsAsioDriverFailed()
{
    return g_engine && g_engine->driverFailed;
}

BOOL IsAsioStreamRunningOn(const char* driverName)
{
    return g_engine && driverName && g_engine->running && g_engine->buffersCreated &&
           ::strcasecmp(g_engine->driverName.c_str(), driverName) == 0;
}

namespace {

std::string DriverNameOf(const std::string& device)
{
    const std::size_t suffix = std::strlen(kAsioSuffix);
    if (device.size() > suffix && device.compare(device.size() - suffix, std::string::npos, kAsioSuffix) == 0)
        return device.substr(0, device.size() - suffix);
    return device;
}

bool SameClients(const CAsioDeviceEngine& engine, AsioOutputClient output, void* outputContext, AsioInputClient input,
                 void* inputContext)
{
    return engine.output == output && engine.outputContext == outputContext && engine.input == input &&
           engine.inputContext == inputContext;
}

// A one-bit stream's format carries a sixteenth of its bit rate: a native
// driver runs at the bit rate, any other carries the stream over PCM at the
// format's rate. The rate set, or 0 when the driver refuses it.
double SetDsdRate(CAsioDeviceEngine& engine, const WAVEFORMATEX& format)
{
    engine.dsdBitRate = 16.0 * format.nSamplesPerSec;
    const double rate = engine.nativeDsd ? engine.dsdBitRate : static_cast<double>(format.nSamplesPerSec);
    if (!SetAsioSampleRate(rate))
        return 0.0;
    engine.dop = !engine.nativeDsd;
    return rate;
}

// Over PCM a frame carries a marker byte above 16 DSD bits, at a sixteenth
// of the bit rate: a container of fewer than 24 valid bits cannot, and would
// play and record at half the rate it is opened at.
bool CarriesDsdOverPcm(const CAsioDeviceEngine& engine)
{
    const bool output = AsioDopBytesPerFrame(GetAsioOutputSampleType()) == 2;
    return output && (engine.inLeft < 0 || AsioDopBytesPerFrame(GetAsioInputSampleType()) == 2);
}

// The user's limit on PCM rates comes before what the driver accepts.
double SetPcmRate(WAVEFORMATEX* format)
{
    const long limit = ReadAsioMaxFsSetting();
    if (limit != -1 && format->nSamplesPerSec > static_cast<DWORD>(limit)) {
        format->nSamplesPerSec = static_cast<DWORD>(limit);
        format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
    }
    const double rate = format->nSamplesPerSec;
    if (SetAsioSampleRate(rate))
        return rate;
    const double choice = ChooseFallbackRate(rate);
    if (!SetAsioSampleRate(choice))
        return 0.0;
    format->nSamplesPerSec = static_cast<DWORD>(choice);
    format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
    return choice;
}

} // namespace

int OpenAsioStream(WAVEFORMATEX* format, AsioOutputClient output, void* outputContext, WAVEFORMATEX* deviceFormat,
                   AsioInputClient input, void* inputContext, int dsd)
{
    if (!g_engine || !format)
        return 0;
    CAsioDeviceEngine& engine = *g_engine;
    // The same one-bit stream again: the driver runs as it is.
    if (dsd && !engine.driverName.empty() && format->nSamplesPerSec == engine.streamRate && engine.streamDsd == dsd &&
        SameClients(engine, output, outputContext, input, inputContext)) {
        std::lock_guard<std::recursive_mutex> hold(engine.lock);
        FillDeviceFormat(*format, deviceFormat);
        Prepare(engine);
        return 1;
    }
    const std::string name = DriverNameOf(engine.outputDeviceName);
    engine.dop = false;
    if (!LoadAsioDriver(name.c_str(), dsd)) {
        ShowDriverMessage(IDS_ASIO_LOAD_FAILED, name);
        return 0;
    }
    engine.streamChannels = format->nChannels == 1 ? 1 : 2;
    engine.streamRate = format->nSamplesPerSec;
    const double rate = dsd ? SetDsdRate(engine, *format) : SetPcmRate(format);
    if (rate == 0.0) {
        engine.streamRate = 0.0;
        engine.streamDsd = 0;
        return 0;
    }
    engine.streamRate = format->nSamplesPerSec;
    engine.streamDsd = dsd;
    if (!StartAsioDriverByName(name.c_str())) {
        ShowDriverMessage(IDS_ASIO_LOAD_FAILED, name);
        if (!LoadAsioDriver(name.c_str(), dsd) || !SetAsioSampleRate(rate) || !StartAsioDriverByName(name.c_str()))
            return -2;
        ShowDriverMessage(IDS_ASIO_INIT_SUCCEEDED, name);
    }
    if (engine.dop && !CarriesDsdOverPcm(engine)) {
        engine.dop = false;
        engine.streamRate = 0.0;
        engine.streamDsd = 0;
        return 0;
    }
    if (rate != engine.rememberedRate)
        engine.rememberedRate = rate;
    std::lock_guard<std::recursive_mutex> hold(engine.lock);
    engine.output = output;
    engine.outputContext = outputContext;
    engine.input = input;
    engine.inputContext = inputContext;
    FillDeviceFormat(*format, deviceFormat);
    Prepare(engine);
    return 1;
}

long AsioMessageCallback(long selector, long value, void*, double*)
{
    CAsioDeviceEngine* engine = g_engine;
    switch (selector) {
    case kAsioSelectorSupported:
        return value == kAsioEngineVersion || value == kAsioResetRequest || value == kAsioBufferSizeChange ||
                       value == kAsioResyncRequest || value == kAsioLatenciesChanged || value == kAsioSupportsTimeInfo ||
                       value == kAsioSupportsTimeCode || value == kAsioSupportsInputMonitor
                   ? 1
                   : 0;
    case kAsioEngineVersion:
        return kAsioEngineVersionAnswer;
    case kAsioBufferSizeChange:
    case kAsioResetRequest:
        // The buffers stay as created until the UI thread rebuilds them.
        if (engine)
            engine->resetPending = true;
        return 1;
    case kAsioResyncRequest:
    case kAsioLatenciesChanged:
    case kAsioSupportsTimeInfo:
    case kAsioSupportsTimeCode:
    case kAsioSupportsInputMonitor:
        return 1;
    default:
        return 0;
    }
}

void SetAsioOutputDeviceName(const char* name)
{
    if (g_engine)
        g_engine->outputDeviceName = name ? name : "";
}

BOOL IsAsioResetPending()
{
    return g_engine && g_engine->resetPending;
}

BOOL ServiceAsioResetRequest()
{
    if (!g_engine || !g_engine->resetPending.exchange(false))
        return FALSE;
    CAsioDeviceEngine& engine = *g_engine;
    const std::string name = engine.driverName;
    const double rate = engine.rateSet;
    const bool wasRunning = engine.running;
    {
        std::lock_guard<std::recursive_mutex> hold(engine.lock);
        engine.running = false;
    }
    if (name.empty() || !LoadAsioDriver(name.c_str(), engine.dsd) || (rate > 0 && !SetAsioSampleRate(rate)) ||
        !StartAsioDriverByName(name.c_str()))
        return FALSE;
    {
        std::lock_guard<std::recursive_mutex> hold(engine.lock);
        Prepare(engine);
    }
    return wasRunning ? StartAsioEngine() : TRUE;
}
