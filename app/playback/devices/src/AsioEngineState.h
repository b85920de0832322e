// The engine record shared by the driver handling and the buffer switch.
#pragma once

#include "playbackdevices/AsioDeviceEngine.h"

#include "VxWaveCore/Dither.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

constexpr int kMaxAsioChannels = 32;
constexpr int kMaxAsioClockSources = 16;

class CAsioDeviceEngine {
public:
    bool error = false;
    bool driverFailed = false;
    ASIOClockSource clockSources[kMaxAsioClockSources] = {};
    long clockSourceCount = 0;
    int monitorRequested = 0;
    int monitorSeen = 0;
    bool monitorStopPending = false;
    int dsd = 0;
    std::string driverName;
    std::string outputDeviceName;
    std::vector<float> analyserLeft;
    std::vector<float> analyserRight;
    int outLeft = -1;
    int outRight = -1;
    int inLeft = -1;
    int inRight = -1;
    int lastFrames = 0;
    int streamChannels = 2;
    int streamDsd = 0;
    std::vector<float> block;
    std::vector<unsigned char> dummyInput;
    // A one-bit block of the idle pattern, for the pre-roll switches to pack.
    std::vector<unsigned char> idleBlock;
    bool endOfData = false;
    bool stopped = false;
    bool running = false;
    bool buffersCreated = false;
    bool driverStarted = false;
    // Set while the driver is being closed: its thread may still switch.
    bool closing = false;
    AsioOutputClient output = nullptr;
    void* outputContext = nullptr;
    AsioInputClient input = nullptr;
    void* inputContext = nullptr;
    double rateSet = 0.0;
    double streamRate = 0.0;
    double rememberedRate = 0.0;
    CDither dither;
    int preRoll = 0;
    bool nativeDsd = false;
    // The stream's one-bit audio runs packed into PCM samples.
    bool dop = false;
    double dsdBitRate = 0.0;
    // Frames packed over PCM since the driver was loaded: the marker alternates on it.
    std::uint64_t dopFrames = 0;
    // In DSD mode the block holds the input's own buffers, to be copied as they are.
    bool blockHoldsInput = false;

    ASIODriverInfo driverInfo = {};
    ASIOCallbacks callbacks = {};
    long inputChannels = 0;
    long outputChannels = 0;
    long minimumSize = 0;
    long maximumSize = 0;
    long bufferSize = 0;
    long granularity = 0;
    long inputLatency = 0;
    long outputLatency = 0;
    long createdOutputLatency = 0;
    long createdBufferSize = 0;
    long usedInputs = 0;
    long usedOutputs = 0;
    ASIOBufferInfo buffers[2 * kMaxAsioChannels] = {};
    ASIOChannelInfo channels[2 * kMaxAsioChannels] = {};

    double framesProcessed = 0.0;
    ASIOTime lastTime = {};
    std::int64_t startStamp = 0;
    DWORD lastSwitchMs = 0;
    std::int64_t position = 0;
    bool positionValid = false;
    DWORD lastSwitchTick = 0;

    std::atomic<bool> resetPending{false};

    std::recursive_mutex lock;
    std::mutex positionLock;
};

// In DSD mode the block holds planar one-bit bytes instead of float pairs.
inline unsigned char* BlockBytes(CAsioDeviceEngine& engine)
{
    return reinterpret_cast<unsigned char*>(engine.block.data());
}

CAsioDeviceEngine* AsioEngine();
void AsioBufferSwitch(long index, ASIOBool directProcess);
ASIOTime* AsioBufferSwitchTimeInfo(ASIOTime* time, long index, ASIOBool directProcess);
long AsioMessageCallback(long selector, long value, void* message, double* opt);
// Writes the block into half `index` of the output pair's buffers; in DSD
// mode another source of planar bytes may be given.
void AsioWriteBlock(CAsioDeviceEngine& engine, long index, const unsigned char* dsdSource = nullptr);
