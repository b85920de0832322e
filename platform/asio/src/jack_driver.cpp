#include "JackDriver.h"
#include "JackSession.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kChannels = kJackChannels;

std::uint64_t NowNanoseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

class JackDriver final : public AsioDriver, private JackPeriodHandler {
public:
    ~JackDriver() override { DisposeBuffers(); }

    ASIOError Init(ASIODriverInfo* info) override
    {
        if (!client_) {
            session_ = JackSession::Acquire();
            if (!session_)
                return ASE_NotPresent;
            client_ = session_->Client();
            for (long i = 0; i < kChannels; ++i) {
                inputs_[i] = session_->Input(i);
                outputs_[i] = session_->Output(i);
            }
        }
        if (info) {
            info->driverVersion = 1;
            std::strncpy(info->name, kJackDriverName, sizeof(info->name) - 1);
        }
        return ASE_OK;
    }

    ASIOError Start() override
    {
        if (!attached_)
            return ASE_InvalidMode;
        running_ = true;
        return ASE_OK;
    }

    ASIOError Stop() override
    {
        running_ = false;
        return ASE_OK;
    }

    ASIOError GetChannels(long* inputs, long* outputs) override
    {
        if (!client_)
            return ASE_NotPresent;
        *inputs = kChannels;
        *outputs = kChannels;
        return ASE_OK;
    }

    ASIOError GetLatencies(long* input, long* output) override
    {
        if (!client_)
            return ASE_NotPresent;
        *input = static_cast<long>(PortLatency(inputs_[0], JackCaptureLatency));
        *output = static_cast<long>(PortLatency(outputs_[0], JackPlaybackLatency));
        return ASE_OK;
    }

    ASIOError GetBufferSize(long* minimum, long* maximum, long* preferred, long* granularity) override
    {
        if (!client_)
            return ASE_NotPresent;
        const long size = static_cast<long>(jack_get_buffer_size(client_));
        *minimum = size;
        *maximum = size;
        *preferred = size;
        *granularity = 0;
        return ASE_OK;
    }

    ASIOError CanSampleRate(ASIOSampleRate rate) override
    {
        if (!client_)
            return ASE_NotPresent;
        return rate == static_cast<double>(jack_get_sample_rate(client_)) ? ASE_OK : ASE_NoClock;
    }

    ASIOError GetSampleRate(ASIOSampleRate* rate) override
    {
        if (!client_)
            return ASE_NotPresent;
        *rate = jack_get_sample_rate(client_);
        return ASE_OK;
    }

    // The server's rate is the only one.
    ASIOError SetSampleRate(ASIOSampleRate rate) override { return CanSampleRate(rate); }

    ASIOError GetClockSources(ASIOClockSource* sources, long* count) override
    {
        if (*count < 1)
            return ASE_InvalidParameter;
        ASIOClockSource& source = sources[0];
        std::memset(&source, 0, sizeof(source));
        source.associatedChannel = -1;
        source.associatedGroup = -1;
        source.isCurrentSource = ASIOTrue;
        std::strncpy(source.name, "JACK server", sizeof(source.name) - 1);
        *count = 1;
        return ASE_OK;
    }

    ASIOError SetClockSource(long index) override { return index == 0 ? ASE_OK : ASE_InvalidParameter; }

    ASIOError GetSamplePosition(ASIOSamples* position, ASIOTimeStamp* time) override
    {
        if (!running_)
            return ASE_SPNotAdvancing;
        *position = AsioSamplesFromInt64(position_.load());
        *time = AsioSamplesFromInt64(static_cast<std::int64_t>(switchTime_.load()));
        return ASE_OK;
    }

    ASIOError GetChannelInfo(ASIOChannelInfo* info) override
    {
        if (!client_ || info->channel < 0 || info->channel >= kChannels)
            return ASE_InvalidParameter;
        jack_port_t* port = info->isInput ? inputs_[info->channel] : outputs_[info->channel];
        info->isActive = ActiveFor(info->isInput, info->channel) ? ASIOTrue : ASIOFalse;
        info->channelGroup = 0;
        info->type = ASIOSTFloat32LSB;
        std::strncpy(info->name, jack_port_short_name(port), sizeof(info->name) - 1);
        info->name[sizeof(info->name) - 1] = '\0';
        return ASE_OK;
    }

    ASIOError CreateBuffers(ASIOBufferInfo* infos, long count, long bufferSize, ASIOCallbacks* callbacks) override
    {
        if (!client_ || !callbacks || count <= 0)
            return ASE_InvalidParameter;
        if (bufferSize != static_cast<long>(jack_get_buffer_size(client_)))
            return ASE_InvalidMode;
        DisposeBuffers();
        std::vector<Binding> bindings;
        for (long i = 0; i < count; ++i) {
            ASIOBufferInfo& info = infos[i];
            if (info.channelNum < 0 || info.channelNum >= kChannels)
                return ASE_InvalidParameter;
            Binding binding;
            binding.port = info.isInput ? inputs_[info.channelNum] : outputs_[info.channelNum];
            binding.input = info.isInput != ASIOFalse;
            binding.channel = info.channelNum;
            binding.halves[0].assign(static_cast<std::size_t>(bufferSize), 0.0f);
            binding.halves[1].assign(static_cast<std::size_t>(bufferSize), 0.0f);
            bindings.push_back(std::move(binding));
        }
        bindings_ = std::move(bindings);
        for (long i = 0; i < count; ++i) {
            infos[i].buffers[0] = bindings_[static_cast<std::size_t>(i)].halves[0].data();
            infos[i].buffers[1] = bindings_[static_cast<std::size_t>(i)].halves[1].data();
        }
        bufferSize_ = bufferSize;
        callbacks_ = callbacks;
        // The ports stay silent until Start.
        session_->Attach(this);
        attached_ = true;
        return ASE_OK;
    }

    ASIOError DisposeBuffers() override
    {
        running_ = false;
        if (attached_) {
            session_->Detach(this);
            attached_ = false;
        }
        callbacks_ = nullptr;
        bindings_.clear();
        bufferSize_ = 0;
        return ASE_OK;
    }

    ASIOError ControlPanel() override { return ASE_NotPresent; }

    ASIOError Future(long selector, void* parameters) override
    {
        auto* format = static_cast<ASIOIoFormat*>(parameters);
        switch (selector) {
        case kAsioSetIoFormat:
        case kAsioCanDoIoFormat:
            return format && format->FormatType == kASIOPCMFormat ? ASE_SUCCESS : ASE_NotPresent;
        case kAsioGetIoFormat:
            if (!format)
                return ASE_InvalidParameter;
            format->FormatType = kASIOPCMFormat;
            return ASE_SUCCESS;
        default:
            return ASE_NotPresent;
        }
    }

    ASIOError OutputReady() override { return ASE_NotPresent; }

private:
    struct Binding {
        jack_port_t* port = nullptr;
        bool input = false;
        long channel = 0;
        std::vector<float> halves[2];
    };

    static jack_nframes_t PortLatency(jack_port_t* port, jack_latency_callback_mode_t mode)
    {
        jack_latency_range_t range{};
        jack_port_get_latency_range(port, mode, &range);
        return range.max;
    }

    bool ActiveFor(ASIOBool input, long channel) const
    {
        for (const Binding& binding : bindings_)
            if (binding.input == (input != ASIOFalse) && binding.channel == channel)
                return true;
        return false;
    }

    int OnPeriod(jack_nframes_t frames) override
    {
        // A period of another size than the buffers' is not switched: the host
        // was asked to rebuild them.
        const bool switching = running_ && callbacks_ && static_cast<long>(frames) == bufferSize_;
        if (!switching) {
            for (jack_port_t* port : outputs_)
                std::memset(jack_port_get_buffer(port, frames), 0, frames * sizeof(float));
            return 0;
        }
        const long half = index_;
        index_ = 1 - index_;
        for (Binding& binding : bindings_)
            if (binding.input)
                std::memcpy(binding.halves[half].data(), jack_port_get_buffer(binding.port, frames),
                            frames * sizeof(float));
        switchTime_ = NowNanoseconds();
        if (callbacks_->bufferSwitchTimeInfo) {
            ASIOTime time{};
            time.timeInfo.speed = 1.0;
            time.timeInfo.samplePosition = AsioSamplesFromInt64(position_.load());
            time.timeInfo.systemTime = AsioSamplesFromInt64(static_cast<std::int64_t>(switchTime_.load()));
            time.timeInfo.sampleRate = jack_get_sample_rate(client_);
            time.timeInfo.flags = kSystemTimeValid | kSamplePositionValid | kSampleRateValid;
            callbacks_->bufferSwitchTimeInfo(&time, half, ASIOTrue);
        } else {
            callbacks_->bufferSwitch(half, ASIOTrue);
        }
        for (jack_port_t* port : outputs_) {
            auto* out = static_cast<float*>(jack_port_get_buffer(port, frames));
            const Binding* bound = nullptr;
            for (const Binding& binding : bindings_)
                if (!binding.input && binding.port == port)
                    bound = &binding;
            if (bound)
                std::memcpy(out, bound->halves[half].data(), frames * sizeof(float));
            else
                std::memset(out, 0, frames * sizeof(float));
        }
        position_ += frames;
        return 0;
    }

    void OnBufferSize(jack_nframes_t frames) override
    {
        if (callbacks_ && callbacks_->asioMessage && static_cast<long>(frames) != bufferSize_)
            callbacks_->asioMessage(kAsioResetRequest, 0, nullptr, nullptr);
    }

    JackSession* session_ = nullptr;
    jack_client_t* client_ = nullptr;
    jack_port_t* inputs_[kChannels] = {};
    jack_port_t* outputs_[kChannels] = {};
    std::vector<Binding> bindings_;
    long bufferSize_ = 0;
    long index_ = 0;
    ASIOCallbacks* callbacks_ = nullptr;
    std::atomic<bool> running_{false};
    bool attached_ = false;
    std::atomic<std::int64_t> position_{0};
    std::atomic<std::uint64_t> switchTime_{0};
};

} // namespace

std::unique_ptr<AsioDriver> MakeJackDriver()
{
    return std::make_unique<JackDriver>();
}
