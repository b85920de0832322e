// One output and one input operation sharing the single low-latency driver:
// the first side to open opens the driver, the first to start starts it, the
// last to stop stops it. Device positions come from the engine's clock, the
// source position from the marks the output client leaves with its blocks.
#pragma once

#include "win32/mmeapi.h"

#include <cstdint>
#include <memory>
#include <mutex>

class AsioMarkHistory;

inline constexpr int kAsioPositionMarkCount = 64;

// Filled by the output client with every block it delivers; field order and
// widths are shared with it.
struct AsioPositionMarks {
    std::int32_t frames[kAsioPositionMarkCount];
    std::int32_t advances[kAsioPositionMarkCount];
    std::int32_t forward[kAsioPositionMarkCount];
    std::int32_t lastForward;
    std::int64_t rangeStart;
    std::int64_t rangeEnd;
    std::int64_t startPosition;
    std::int32_t pendingAdvance;
    std::int32_t loop;
    std::int32_t written;
    std::int32_t consumed;
};

// Frames it delivered into the block (interleaved float pairs).
using AsioStreamOutputClient = int (*)(float* block, void* context, AsioPositionMarks* marks);
using AsioStreamInputClient = void (*)(void* left, void* right, void* context);

class CAsioDuplexStream {
public:
    enum SideState : int { kIdle = 0, kOpened = 1, kRunning = 2 };

    CAsioDuplexStream();
    ~CAsioDuplexStream();
    CAsioDuplexStream(const CAsioDuplexStream&) = delete;
    CAsioDuplexStream& operator=(const CAsioDuplexStream&) = delete;

    // The format must be stereo; its rate may change to the one the driver runs at.
    int OpenOutput(WAVEFORMATEX* format, AsioStreamOutputClient client, void* context, std::int64_t startPosition,
                   int loop, int dsd);
    int StartOutput(int dsd);
    int StopOutput();
    // An output side opened for this client and never started goes back to idle.
    void ReleaseOutput(void* context);
    // The record receives the driver's device format.
    int OpenInput(WAVEFORMATEX* format, AsioStreamInputClient client, void* context, int useGivenFormat, int dsd);
    int StartInput();
    int StopInput();
    // The same for an input side that never started.
    void ReleaseInput(void* context);

    void SetOutputStartPosition(std::int64_t position);
    int GetOutputPosition(std::int64_t* position, DWORD* milliseconds);
    int GetInputPosition(std::int64_t* position, DWORD* milliseconds);
    // The source position of the block now handed to the driver.
    int GetOutputSourcePosition(std::int64_t* position);
    // The source position of what is heard now: the output frame the clock
    // says is playing, looked up in the blocks delivered, whatever speed and
    // direction they were played at.
    int GetHeardSourcePosition(std::int64_t* position);
    std::int64_t GetTimeSinceLastMark(std::int64_t unitsPerSecond);

    // The format the first side opened with, at the rate the driver runs at.
    WAVEFORMATEX GetStreamFormat();
    WAVEFORMATEX GetDeviceFormat();
    int GetBufferFrames();
    int GetOutputLatencyFrames();
    int GetInputLatencyFrames();
    int GetOutputState();
    int GetInputState();

    // Called by the engine on the driver's thread, inside the engine lock.
    int OnOutputBuffer(float* block);
    // Nonzero when the input side is running and took the buffers.
    int OnInputBuffer(void* left, void* right);

private:
    bool OpenDriver(WAVEFORMATEX* format, int dsd);
    void ResetMarks(std::int64_t startPosition, int loop);
    void ConsumeMarks();
    int ReadSidePosition(const int& state, const std::int64_t& start, const int& latency, const bool& pending,
                         std::int64_t* position, DWORD* milliseconds);
    template <typename Client>
    int StopSide(int& state, const int& other, Client& client, void*& context);
    template <typename Client>
    void ReleaseSide(int& state, Client& client, void*& context, void* owner);
    template <typename T>
    T Locked(const T& member)
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        return member;
    }

    int outputState_ = kIdle;
    int inputState_ = kIdle;
    int bufferFrames_ = 0;
    int outputLatency_ = 0;
    int inputLatency_ = 0;
    AsioStreamOutputClient output_ = nullptr;
    void* outputContext_ = nullptr;
    WAVEFORMATEX streamFormat_{};
    AsioStreamInputClient input_ = nullptr;
    void* inputContext_ = nullptr;
    WAVEFORMATEX deviceFormat_{};
    std::int64_t enginePosition_ = 0;
    DWORD engineMilliseconds_ = 0;
    std::int64_t outputStart_ = 0;
    std::int64_t inputStart_ = 0;
    std::int64_t markTime_ = 0;
    bool outputStartPending_ = false;
    bool inputStartPending_ = false;
    AsioPositionMarks marks_{};
    std::int64_t framesDelivered_ = 0;
    std::int64_t framesCovered_ = 0;
    std::int64_t offset_ = 0;
    std::int64_t markPosition_ = 0;
    std::unique_ptr<AsioMarkHistory> history_;
    int dsd_ = 0;
    bool dsdKnown_ = false;
    std::recursive_mutex lock_;
};

BOOL IsAsioStreamOutputRunning(CAsioDuplexStream* stream);
BOOL IsAsioStreamInputRunning(CAsioDuplexStream* stream);
