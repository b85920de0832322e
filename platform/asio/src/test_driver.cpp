#include "asio/testdriver.h"

#include "asio/asiodriver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Bytes one buffer of the type takes (one bit per sample for the packed DSD types).
std::size_t BufferBytes(ASIOSampleType type, long frames)
{
    switch (type) {
    case ASIOSTInt16MSB:
    case ASIOSTInt16LSB:
        return static_cast<std::size_t>(frames) * 2;
    case ASIOSTInt24MSB:
    case ASIOSTInt24LSB:
        return static_cast<std::size_t>(frames) * 3;
    case ASIOSTFloat64MSB:
    case ASIOSTFloat64LSB:
        return static_cast<std::size_t>(frames) * 8;
    case ASIOSTDSDInt8LSB1:
    case ASIOSTDSDInt8MSB1:
        return static_cast<std::size_t>(frames) / 8;
    case ASIOSTDSDInt8NER8:
        return static_cast<std::size_t>(frames);
    default:
        return static_cast<std::size_t>(frames) * 4;
    }
}

bool IsOneBitType(ASIOSampleType type)
{
    return type == ASIOSTDSDInt8LSB1 || type == ASIOSTDSDInt8MSB1 || type == ASIOSTDSDInt8NER8;
}

} // namespace

std::vector<unsigned char> AsioTestDriverState::Captured(long channel)
{
    std::lock_guard<std::mutex> hold(lock_);
    return channel >= 0 && channel < static_cast<long>(captured_.size()) ? captured_[static_cast<std::size_t>(channel)]
                                                                         : std::vector<unsigned char>();
}

std::size_t AsioTestDriverState::SwitchCount()
{
    std::lock_guard<std::mutex> hold(lock_);
    return switches_;
}

void AsioTestDriverState::Clear()
{
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& channel : captured_)
        channel.clear();
    switches_ = 0;
}

bool AsioTestDriverState::TakeBufferCreationFailure()
{
    std::lock_guard<std::mutex> hold(lock_);
    return bufferCreationFailures_++ < setup_.failedBufferCreations;
}

double AsioTestDriverState::Rate()
{
    std::lock_guard<std::mutex> hold(lock_);
    return rate_;
}

long AsioTestDriverState::SendMessage(long selector, long value)
{
    ASIOCallbacks* callbacks = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        callbacks = callbacks_;
    }
    return callbacks && callbacks->asioMessage ? callbacks->asioMessage(selector, value, nullptr, nullptr) : 0;
}

class AsioTestDriver : public AsioDriver {
public:
    explicit AsioTestDriver(std::shared_ptr<AsioTestDriverState> state) : state_(std::move(state)) {}
    ~AsioTestDriver() override
    {
        Stop();
        DisposeBuffers();
    }

    ASIOError Init(ASIODriverInfo* info) override
    {
        if (info) {
            std::memset(info, 0, sizeof *info);
            info->asioVersion = 2;
            std::strncpy(info->name, "Test", sizeof info->name - 1);
        }
        std::lock_guard<std::mutex> hold(state_->lock_);
        if (state_->rate_ == 0.0 && !state_->setup_.rates.empty())
            state_->rate_ = state_->setup_.rates.front();
        return ASE_OK;
    }

    ASIOError Start() override
    {
        if (!callbacks_ || running_)
            return callbacks_ ? ASE_OK : ASE_InvalidMode;
        running_ = true;
        half_ = 0;
        thread_ = std::thread([this] { Run(); });
        return ASE_OK;
    }

    ASIOError Stop() override
    {
        running_ = false;
        if (!thread_.joinable())
            return ASE_OK;
        thread_.join();
        for (int i = 0; i < Setup().switchesWhileStopping; ++i)
            Switch();
        return ASE_OK;
    }

    ASIOError GetChannels(long* inputs, long* outputs) override
    {
        *inputs = *outputs = Setup().channels;
        return ASE_OK;
    }
    ASIOError GetLatencies(long* input, long* output) override
    {
        *input = *output = Setup().bufferSize;
        return ASE_OK;
    }
    ASIOError GetBufferSize(long* minimum, long* maximum, long* preferred, long* granularity) override
    {
        *minimum = *maximum = *preferred = Setup().bufferSize;
        *granularity = 0;
        return ASE_OK;
    }
    ASIOError CanSampleRate(ASIOSampleRate rate) override
    {
        for (const double accepted : Setup().rates)
            if (accepted == rate)
                return ASE_OK;
        return ASE_NoClock;
    }
    ASIOError GetSampleRate(ASIOSampleRate* rate) override
    {
        *rate = state_->Rate();
        return ASE_OK;
    }
    ASIOError SetSampleRate(ASIOSampleRate rate) override
    {
        if (CanSampleRate(rate) != ASE_OK)
            return ASE_NoClock;
        std::lock_guard<std::mutex> hold(state_->lock_);
        state_->rate_ = rate;
        return ASE_OK;
    }
    ASIOError GetClockSources(ASIOClockSource* sources, long* count) override
    {
        if (*count < 1)
            return ASE_InvalidParameter;
        std::memset(sources, 0, sizeof *sources);
        sources->associatedChannel = sources->associatedGroup = -1;
        sources->isCurrentSource = ASIOTrue;
        std::strncpy(sources->name, "Internal", sizeof sources->name - 1);
        *count = 1;
        return ASE_OK;
    }
    ASIOError SetClockSource(long index) override { return index == 0 ? ASE_OK : ASE_InvalidParameter; }
    ASIOError GetSamplePosition(ASIOSamples* position, ASIOTimeStamp* time) override
    {
        if (!running_)
            return ASE_SPNotAdvancing;
        *position = AsioSamplesFromInt64(position_);
        *time = AsioSamplesFromInt64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
        return ASE_OK;
    }
    ASIOError GetChannelInfo(ASIOChannelInfo* info) override
    {
        if (info->channel < 0 || info->channel >= Setup().channels)
            return ASE_InvalidParameter;
        info->isActive = ASIOTrue;
        info->channelGroup = 0;
        info->type = Setup().type;
        std::snprintf(info->name, sizeof info->name, "%s %ld", info->isInput ? "In" : "Out", info->channel + 1);
        return ASE_OK;
    }
    ASIOError CreateBuffers(ASIOBufferInfo* infos, long count, long bufferSize, ASIOCallbacks* callbacks) override
    {
        if (!callbacks || count <= 0 || bufferSize != Setup().bufferSize || !buffers_.empty())
            return ASE_InvalidMode;
        if (state_->TakeBufferCreationFailure())
            return ASE_HWMalfunction;
        const std::size_t bytes = BufferBytes(Setup().type, bufferSize);
        for (long i = 0; i < count; ++i) {
            if (infos[i].channelNum < 0 || infos[i].channelNum >= Setup().channels)
                return ASE_InvalidParameter;
            auto& halves = buffers_.emplace_back();
            for (int half = 0; half < 2; ++half) {
                halves.halves[half].assign(bytes, 0);
                infos[i].buffers[half] = halves.halves[half].data();
            }
            halves.isInput = infos[i].isInput != ASIOFalse;
            halves.channel = infos[i].channelNum;
        }
        callbacks_ = callbacks;
        std::lock_guard<std::mutex> hold(state_->lock_);
        state_->callbacks_ = callbacks;
        state_->captured_.assign(static_cast<std::size_t>(Setup().channels), {});
        return ASE_OK;
    }
    ASIOError DisposeBuffers() override
    {
        Stop();
        buffers_.clear();
        callbacks_ = nullptr;
        std::lock_guard<std::mutex> hold(state_->lock_);
        state_->callbacks_ = nullptr;
        return ASE_OK;
    }
    ASIOError ControlPanel() override { return ASE_OK; }
    // Only a one-bit driver knows the io-format: it runs in whichever it is given.
    ASIOError Future(long selector, void* parameters) override
    {
        auto* format = static_cast<ASIOIoFormat*>(parameters);
        if (!format || !IsOneBitType(Setup().type))
            return ASE_InvalidParameter;
        if (selector == kAsioSetIoFormat) {
            if (format->FormatType != kASIOPCMFormat && format->FormatType != kASIODSDFormat)
                return ASE_InvalidParameter;
            ioFormat_ = format->FormatType;
            return ASE_SUCCESS;
        }
        if (selector == kAsioGetIoFormat) {
            format->FormatType = ioFormat_;
            return ASE_SUCCESS;
        }
        return ASE_InvalidParameter;
    }
    ASIOError OutputReady() override { return ASE_OK; }

private:
    struct Channel {
        bool isInput = false;
        long channel = 0;
        std::vector<unsigned char> halves[2];
    };

    const AsioTestDriverSetup& Setup() const { return state_->setup_; }

    void FillInputs(long half)
    {
        const AsioTestDriverSetup& setup = Setup();
        std::size_t index = 0;
        std::size_t length = 0;
        for (Channel& channel : buffers_) {
            if (!channel.isInput)
                continue;
            const std::vector<unsigned char>& pattern =
                setup.inputPatterns.empty() ? setup.inputPattern
                                            : setup.inputPatterns[std::min(index, setup.inputPatterns.size() - 1)];
            ++index;
            length = channel.halves[half].size();
            if (pattern.empty())
                continue;
            std::size_t at = inputOffset_ % pattern.size();
            for (unsigned char& byte : channel.halves[half]) {
                byte = pattern[at];
                at = at + 1 == pattern.size() ? 0 : at + 1;
            }
        }
        inputOffset_ += length;
    }

    // One period: inputs filled, the host called, what it wrote kept.
    void Switch()
    {
        ASIOTime time{};
        time.timeInfo.samplePosition = AsioSamplesFromInt64(position_);
        time.timeInfo.flags = kSamplePositionValid | kSystemTimeValid;
        FillInputs(half_);
        if (callbacks_->bufferSwitchTimeInfo)
            callbacks_->bufferSwitchTimeInfo(&time, half_, ASIOTrue);
        else
            callbacks_->bufferSwitch(half_, ASIOTrue);
        {
            std::lock_guard<std::mutex> hold(state_->lock_);
            for (const Channel& channel : buffers_) {
                auto& kept = state_->captured_[static_cast<std::size_t>(channel.channel)];
                if (!channel.isInput && kept.size() < Setup().captureBytes)
                    kept.insert(kept.end(), channel.halves[half_].begin(), channel.halves[half_].end());
            }
            ++state_->switches_;
        }
        position_ += Setup().bufferSize;
        half_ = 1 - half_;
    }

    void Run()
    {
        auto next = std::chrono::steady_clock::now();
        const double rate = state_->Rate() > 0 ? state_->Rate() : 48000.0;
        const auto period = std::chrono::duration<double>(static_cast<double>(Setup().bufferSize) / rate);
        while (running_) {
            Switch();
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }

    std::shared_ptr<AsioTestDriverState> state_;
    std::vector<Channel> buffers_;
    ASIOCallbacks* callbacks_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::atomic<std::int64_t> position_{0};
    long half_ = 0;
    long ioFormat_ = kASIOPCMFormat;
    std::size_t inputOffset_ = 0;
};

void AsioRegisterTestDriver(const std::string& name, std::shared_ptr<AsioTestDriverState> state)
{
    AsioRegisterDriver(name, [state] { return std::make_unique<AsioTestDriver>(state); });
}
