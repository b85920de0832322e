#include "playbackdevices/AsioDuplexStream.h"

#include "AsioMarkHistory.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

int AsioStreamOutputCallback(float* block, void* context)
{
    return static_cast<CAsioDuplexStream*>(context)->OnOutputBuffer(block);
}

int AsioStreamInputCallback(void* left, void* right, void* context, CAsioDeviceEngine*)
{
    return static_cast<CAsioDuplexStream*>(context)->OnInputBuffer(left, right);
}

std::int64_t CounterNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kCounterFrequency = 1000000000;

// A latency in frames as the stream compensates it.
int Compensation(long latency, int buffer)
{
    return buffer > 0 ? static_cast<int>(latency + buffer * (latency / buffer)) : static_cast<int>(latency);
}

// One-bit positions count frames of the PCM base rate of the bit rate's
// family (44100 or 48000); `toDevice` goes the other way.
std::int64_t DsdScaled(std::int64_t position, bool toDevice)
{
    const double bitRate = GetAsioDsdBitRate();
    const double base = std::fmod(bitRate, 44100.0) == 0.0 ? 44100.0 : 48000.0;
    const double bits = AsioDsdBitsPerFrame(GetAsioOutputSampleType());
    if (bitRate <= 0.0)
        return position;
    const double factor = toDevice ? bitRate / (bits * base) : bits * base / bitRate;
    return static_cast<std::int64_t>(static_cast<double>(position) * factor);
}

bool SameFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
           a.wBitsPerSample == b.wBitsPerSample && a.cbSize == b.cbSize;
}

} // namespace

CAsioDuplexStream::CAsioDuplexStream() : history_(std::make_unique<AsioMarkHistory>())
{
    ResetMarks(0, 0);
}

CAsioDuplexStream::~CAsioDuplexStream() = default;

bool CAsioDuplexStream::OpenDriver(WAVEFORMATEX* format, int dsd)
{
    WAVEFORMATEX device{};
    if (OpenAsioStream(format, &AsioStreamOutputCallback, this, &device, &AsioStreamInputCallback, this, dsd) != 1)
        return false;
    long frames = 0;
    if (!GetAsioBufferSize(&frames))
        return false;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    streamFormat_ = *format;
    deviceFormat_ = device;
    bufferFrames_ = static_cast<int>(frames);
    outputLatency_ = Compensation(GetAsioOutputLatency(), bufferFrames_);
    inputLatency_ = Compensation(GetAsioInputLatency(), bufferFrames_);
    return true;
}

void CAsioDuplexStream::ResetMarks(std::int64_t startPosition, int loop)
{
    std::memset(&marks_, 0, sizeof marks_);
    marks_.lastForward = -1;
    marks_.rangeStart = INT64_MAX;
    marks_.rangeEnd = INT64_MIN;
    marks_.startPosition = startPosition;
    marks_.loop = loop;
    offset_ = 0;
    markPosition_ = 0;
    history_->Reset();
    markTime_ = 0;
    framesCovered_ = 0;
    framesDelivered_ = 0;
}

int CAsioDuplexStream::OpenOutput(WAVEFORMATEX* format, AsioStreamOutputClient client, void* context,
                                  std::int64_t startPosition, int loop, int dsd)
{
    if (!format || format->nChannels != 2)
        return 0;
    // One-bit and PCM outputs do not share a stream: the caller retries after a change.
    const bool changed = dsdKnown_ && dsd != dsd_;
    dsd_ = dsd;
    dsdKnown_ = true;
    if (changed)
        return 0;
    int inputState = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        inputState = inputState_;
    }
    if (inputState == kIdle) {
        if (!OpenDriver(format, dsd))
            return 0;
    } else {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (!SameFormat(*format, streamFormat_))
            return 0;
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    outputState_ = kOpened;
    output_ = client;
    outputContext_ = context;
    ResetMarks(dsd ? DsdScaled(startPosition, true) : startPosition, loop);
    return 1;
}

int CAsioDuplexStream::StartOutput(int)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (outputState_ != kOpened)
            return 0;
        outputStart_ = 0;
        if (inputState_ == kRunning) {
            outputStartPending_ = true;
            outputState_ = kRunning;
            return 1;
        }
        // Running before the engine starts: its primed first block is the client's.
        outputState_ = kRunning;
    }
    if (StartAsioEngine())
        return 1;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        outputState_ = kOpened;
    }
    WAVEFORMATEX format = GetStreamFormat();
    if (OpenDriver(&format, dsd_)) {
        {
            std::lock_guard<std::recursive_mutex> hold(lock_);
            ResetMarks(marks_.startPosition, marks_.loop);
            outputState_ = kRunning;
        }
        if (StartAsioEngine())
            return 1;
        std::lock_guard<std::recursive_mutex> hold(lock_);
        outputState_ = kOpened;
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    inputState_ = kIdle;
    return 0;
}

template <typename Client>
int CAsioDuplexStream::StopSide(int& state, const int& other, Client& client, void*& context)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (state != kRunning)
            return 0;
        // The other side keeps the engine running.
        if (other == kRunning) {
            state = kIdle;
            client = nullptr;
            context = nullptr;
            return 1;
        }
    }
    // An engine that stopped already (a reset or a failed driver) has nothing
    // left to stop: the side is idle either way, so it can open again.
    StopAsioEngine();
    std::lock_guard<std::recursive_mutex> hold(lock_);
    state = kIdle;
    client = nullptr;
    context = nullptr;
    return 1;
}

template <typename Client>
void CAsioDuplexStream::ReleaseSide(int& state, Client& client, void*& context, void* owner)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (state == kOpened && context == owner) {
        state = kIdle;
        client = nullptr;
        context = nullptr;
    }
}

int CAsioDuplexStream::StopOutput()
{
    return StopSide(outputState_, inputState_, output_, outputContext_);
}

void CAsioDuplexStream::ReleaseOutput(void* context)
{
    ReleaseSide(outputState_, output_, outputContext_, context);
}

void CAsioDuplexStream::ReleaseInput(void* context)
{
    ReleaseSide(inputState_, input_, inputContext_, context);
}

int CAsioDuplexStream::OpenInput(WAVEFORMATEX* format, AsioStreamInputClient client, void* context, int, int dsd)
{
    if (!format)
        return 0;
    int outputState = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (inputState_ != kIdle)
            return 0;
        outputState = outputState_;
    }
    if (outputState == kIdle) {
        WAVEFORMATEX wanted = *format;
        if (!OpenDriver(&wanted, dsd))
            return 0;
        std::lock_guard<std::recursive_mutex> hold(lock_);
        ResetMarks(0, 0);
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    *format = deviceFormat_;
    input_ = client;
    inputContext_ = context;
    inputState_ = kOpened;
    return 1;
}

int CAsioDuplexStream::StartInput()
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (inputState_ != kOpened)
            return 0;
        inputStart_ = 0;
        inputState_ = kRunning;
        if (outputState_ == kRunning) {
            inputStartPending_ = true;
            return 1;
        }
    }
    if (StartAsioEngine())
        return 1;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    inputState_ = kOpened;
    outputState_ = kIdle;
    return 0;
}

int CAsioDuplexStream::StopInput()
{
    return StopSide(inputState_, outputState_, input_, inputContext_);
}

void CAsioDuplexStream::SetOutputStartPosition(std::int64_t position)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    marks_.startPosition = dsd_ ? DsdScaled(position, true) : position;
}

int CAsioDuplexStream::OnOutputBuffer(float* block)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::int64_t position = 0;
    DWORD milliseconds = 0;
    GetAsioPosition(&position, &milliseconds);
    enginePosition_ = position;
    engineMilliseconds_ = milliseconds;
    if (outputStartPending_) {
        outputStartPending_ = false;
        outputStart_ = enginePosition_;
    }
    if (inputStartPending_) {
        inputStartPending_ = false;
        inputStart_ = enginePosition_;
    }
    // The engine plays silence, or the input while monitoring.
    if (outputState_ != kRunning || !output_)
        return kAsioOutputIdle;
    const int result = output_(block, outputContext_, &marks_);
    framesDelivered_ += bufferFrames_;
    ConsumeMarks();
    return result;
}

void CAsioDuplexStream::ConsumeMarks()
{
    while (marks_.consumed < marks_.written) {
        const int i = marks_.consumed % kAsioPositionMarkCount;
        if (framesDelivered_ < framesCovered_ + marks_.frames[i])
            break;
        const int forward = marks_.forward[i];
        if (marks_.lastForward == -1)
            marks_.lastForward = forward;
        if (marks_.lastForward != forward && marks_.loop == 0) {
            // A turn never moves the source before the range start or past the start position.
            if (forward && marks_.rangeStart != INT64_MAX && marks_.rangeStart + offset_ < 0)
                offset_ = -marks_.rangeStart;
            else if (!forward && marks_.rangeEnd != INT64_MIN && marks_.rangeStart + offset_ > marks_.startPosition)
                offset_ = marks_.startPosition - marks_.rangeStart;
        }
        marks_.lastForward = forward;
        markPosition_ = outputStart_ + offset_;
        markTime_ = CounterNow();
        history_->Add(framesCovered_, marks_.frames[i], offset_, marks_.advances[i], forward != 0);
        framesCovered_ += marks_.frames[i];
        offset_ += forward ? marks_.advances[i] : -marks_.advances[i];
        ++marks_.consumed;
    }
}

int CAsioDuplexStream::OnInputBuffer(void* left, void* right)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (inputState_ != kRunning || !input_)
        return 0;
    input_(left, right, inputContext_);
    return 1;
}

int CAsioDuplexStream::ReadSidePosition(const int& state, const std::int64_t& start, const int& latency,
                                        const bool& pending, std::int64_t* position, DWORD* milliseconds)
{
    std::int64_t engine = 0;
    DWORD time = 0;
    GetAsioPosition(&engine, &time);
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (state != kRunning)
        return 0;
    enginePosition_ = engine;
    engineMilliseconds_ = time;
    std::int64_t value = enginePosition_;
    // A side that joined the running engine counts from its own start, behind the latency.
    if (pending)
        value = 0;
    else if (start > 0)
        value = std::max<std::int64_t>(enginePosition_ - start - latency, 0);
    if (position)
        *position = IsAsioDsdMode() ? DsdScaled(value, false) : value;
    if (milliseconds)
        *milliseconds = engineMilliseconds_;
    return 1;
}

int CAsioDuplexStream::GetOutputPosition(std::int64_t* position, DWORD* milliseconds)
{
    return ReadSidePosition(outputState_, outputStart_, outputLatency_, outputStartPending_, position, milliseconds);
}

int CAsioDuplexStream::GetInputPosition(std::int64_t* position, DWORD* milliseconds)
{
    return ReadSidePosition(inputState_, inputStart_, inputLatency_, inputStartPending_, position, milliseconds);
}

int CAsioDuplexStream::GetOutputSourcePosition(std::int64_t* position)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (outputState_ != kRunning)
        return 0;
    std::int64_t value = 0;
    if (!outputStartPending_) {
        value = markPosition_;
        if (outputStart_ > 0)
            value -= outputLatency_ + outputStart_;
    }
    if (position)
        *position = IsAsioDsdMode() ? DsdScaled(value, false) : value;
    return 1;
}

int CAsioDuplexStream::GetHeardSourcePosition(std::int64_t* position)
{
    std::int64_t engine = 0;
    DWORD milliseconds = 0;
    GetAsioPosition(&engine, &milliseconds);
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (outputState_ != kRunning)
        return 0;
    std::int64_t value = 0;
    if (!outputStartPending_) {
        // The output frame heard now, counted from the side's first delivered frame.
        const std::int64_t heard =
            outputStart_ > 0 ? std::max<std::int64_t>(engine - outputStart_ - outputLatency_, 0) : engine;
        const int i = marks_.consumed % kAsioPositionMarkCount;
        // A long block (slow play) may be heard before the stream is done with it.
        if (marks_.consumed < marks_.written && heard >= framesCovered_)
            value = AsioMarkHistory::Inside(offset_, marks_.advances[i], marks_.forward[i] != 0,
                                            heard - framesCovered_, marks_.frames[i]);
        else if (!history_->SourceAt(heard, &value))
            value = 0;
    }
    if (position)
        *position = IsAsioDsdMode() ? DsdScaled(value, false) : value;
    return 1;
}

std::int64_t CAsioDuplexStream::GetTimeSinceLastMark(std::int64_t unitsPerSecond)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (markTime_ == 0)
        return 0;
    return (CounterNow() - markTime_) * unitsPerSecond / kCounterFrequency;
}

WAVEFORMATEX CAsioDuplexStream::GetStreamFormat()
{
    return Locked(streamFormat_);
}

WAVEFORMATEX CAsioDuplexStream::GetDeviceFormat()
{
    return Locked(deviceFormat_);
}

int CAsioDuplexStream::GetBufferFrames()
{
    return Locked(bufferFrames_);
}

int CAsioDuplexStream::GetOutputLatencyFrames()
{
    return Locked(outputLatency_);
}

int CAsioDuplexStream::GetInputLatencyFrames()
{
    return Locked(inputLatency_);
}

int CAsioDuplexStream::GetOutputState()
{
    return Locked(outputState_);
}

int CAsioDuplexStream::GetInputState()
{
    return Locked(inputState_);
}

BOOL IsAsioStreamOutputRunning(CAsioDuplexStream* stream)
{
    return stream && stream->GetOutputState() == CAsioDuplexStream::kRunning;
}

BOOL IsAsioStreamInputRunning(CAsioDuplexStream* stream)
{
    return stream && stream->GetInputState() == CAsioDuplexStream::kRunning;
}
