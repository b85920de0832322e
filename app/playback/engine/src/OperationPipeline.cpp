// The block pipeline and the worker thread: source block -> float planes ->
// reverse -> levels -> live effect -> block callback -> target conversion ->
// delivery to the file, memory or callback target.
#include "playback/WaveOperation.h"

#include "AsioAheadQueue.h"

#include "DeviceFrames.h"
#include "DocumentSource.h"
#include "PlayRangeLock.h"
#include "playback/DsdBlockReader.h"
#include "playback/BufferSettings.h"
#include "playback/LibraryFilter.h"
#include "playback/LoadMonitor.h"
#include "playback/SpectrumFeed.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDuplexStream.h"
#include "playbackdevices/WaveInDevice.h"
#include "playbackdevices/WaveOutDevice.h"

#include "document/AutomationPlayer.h"
#include "playback/FFTDataMonitor.h"

#include "VxWaveCore/SampleConversion.h"
#include "win32/sync.h"
#include "win32/timeapi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Interleaved samples of a float wave file into two planes.
void SplitFloat(const float* source, int channels, int frames, float* left, float* right)
{
    for (int i = 0; i < frames; ++i) {
        left[i] = source[i * channels];
        right[i] = channels == 2 ? source[i * channels + 1] : left[i];
    }
}

} // namespace

void CQVTNewImmWaveOperation::ApplySpeedChange()
{
    if (!controller_ || offline_)
        return;
    std::lock_guard<std::recursive_mutex> hold(controller_->Lock());
    const double wanted = controller_->GetRateScale();
    if (wanted == speed_)
        return;
    const bool wasReverse = speed_ < 0.0;
    const bool nowReverse = wanted < 0.0;
    if (nowReverse != wasReverse) {
        reverse_ = nowReverse;
        if (dsdBlocks_) {
            CQVTAutoLock range(&PlayRangeLock());
            dsdBlocks_->SetReverse(nowReverse);
            if (!nowReverse)
                dsdBlocks_->RequestRestart();
        }
        for (auto& slot : slots_) {
            if (!slot->IsActive())
                continue;
            slot->SetReverse(nowReverse);
            if (!nowReverse)
                slot->RequestRestart();
        }
    }
    speed_ = wanted;
}

void CQVTNewImmWaveOperation::ReverseBlock(int frames)
{
    std::reverse(planes_[0].begin(), planes_[0].begin() + frames);
    std::reverse(planes_[1].begin(), planes_[1].begin() + frames);
}

int CQVTNewImmWaveOperation::RunLiveEffect(int frames)
{
    float* in[2] = {planes_[0].data(), planes_[1].data()};
    float* out[2] = {effectPlanes_[0].data(), effectPlanes_[1].data()};
    int produced = frames;
    const float speed = static_cast<float>(std::fabs(speed_));
    bool ran = false;
    if (liveEffect_ && liveEffect_->GetKind() != 0) {
        ran = liveEffect_->Process(speed, in, frames, out, &produced) != 0;
    } else if (rateScaler_ && !offline_) {
        ran = rateScaler_->ProcessScaled(speed, in, frames, out, &produced) != 0;
    }
    if (!ran)
        return frames;
    std::copy(effectPlanes_[0].begin(), effectPlanes_[0].begin() + produced, planes_[0].begin());
    std::copy(effectPlanes_[1].begin(), effectPlanes_[1].begin() + produced, planes_[1].begin());
    return produced;
}

const char* CQVTNewImmWaveOperation::ProduceBlock(int* frames, bool* last, bool* done)
{
    *frames = 0;
    *last = false;
    *done = true;
    blockSourceFrames_ = 0;
    if (output_)
        ApplySpeedChange();
    if (dsdInput_)
        return ProduceDsdInputBlock(frames);

    if (endState_ == OperationEndState::Finished) {
        // Drain the rate converter until it gives nothing more.
        int bytes = 0;
        if (negotiatorConverts_)
            targetNegotiator_.BlockEnd(targetBuffer_.data(), targetCapacity_, &bytes, nullptr);
        *frames = bytes / targetFormat_.nBlockAlign;
        *last = *frames == 0;
        return *frames > 0 ? targetBuffer_.data() : nullptr;
    }

    int processed = 0;
    bool lastBlock = false;
    const bool feedEarly = GetSpectrumFeedPosition() == kSpectrumFeedEarly;
    if (endState_ == OperationEndState::HostLatency) {
        // Silence through the host until its delayed output is out.
        processed = RunPluginHost(0);
        if (hostTailFed_ >= hostLatency_)
            endState_ = OperationEndState::Finished;
    } else if (!output_) {
        // Input: the device's block, through the input fader, metered below;
        // the low-latency ring holds float pairs that passed the fader already.
        const int bytes = ReadInputBlock(sourceBuffer_.data(), sourceBlockBytes_);
        processed = bytes / sourceFormat_.nBlockAlign;
        if (processed > 0 && sourceFormat_.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
            SplitFloat(reinterpret_cast<const float*>(sourceBuffer_.data()), sourceFormat_.nChannels, processed,
                       planes_[0].data(), planes_[1].data());
        } else if (processed > 0) {
            ChangeIntToAsioFloat(planes_[0].data(), planes_[1].data(),
                                 reinterpret_cast<const unsigned char*>(sourceBuffer_.data()), sourceFormat_.nChannels,
                                 sourceFormat_.wBitsPerSample, processed, 1);
        }
        if (processed > 0 && feedEarly)
            spectrum_->AddBlock({planes_[0].data(), planes_[1].data()}, processed);
        if (processed > 0)
            processed = RunLiveEffect(processed);
    } else {
        bool sourceOk = true;
        const int bytes = ReadSourceBlock(sourceBuffer_.data(), sourceBlockBytes_, &sourceOk);
        const int n = bytes / sourceFormat_.nBlockAlign;
        blockSourceFrames_ = n;
        lastBlock = bytes < sourceBlockBytes_ || !sourceOk || (offline_ && sourceFailed_);
        if (passThrough_) {
            // Nothing would change a sample: the source bytes are the target's.
            if (lastBlock)
                endState_ = OperationEndState::Finished;
            *frames = n;
            return n > 0 ? sourceBuffer_.data() : nullptr;
        }
        if (n > 0) {
            if (sourceFormat_.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
                SplitFloat(reinterpret_cast<const float*>(sourceBuffer_.data()), sourceFormat_.nChannels, n,
                           planes_[0].data(), planes_[1].data());
            else
                ChangeIntToAsioFloat(planes_[0].data(), planes_[1].data(),
                                     reinterpret_cast<const unsigned char*>(sourceBuffer_.data()),
                                     sourceFormat_.nChannels, sourceFormat_.wBitsPerSample, n, 0);
            if (reverse_)
                ReverseBlock(n);
            ApplyLevelMatrix(planes_[0].data(), planes_[1].data(), n, &levels_);
            if (automation_)
                GetAutomationPlayer().ProcessBlock(planes_[0].data(), planes_[1].data(), n);
            // Only what is heard has a spectrum worth watching.
            if (!offline_ && feedEarly)
                spectrum_->AddBlock({planes_[0].data(), planes_[1].data()}, n);
            processed = RunLiveEffect(RunPluginHost(n));
        }
    }
    // Low-latency input is metered per driver buffer as it arrives.
    if (processed > 0 && !offline_ && !(asio_ && !output_)) {
        // The meters see the processed output; the planes go on to the target.
        ChangeASIOFloatToASIOFloatInterleave(interleaved_.data(), planes_[0].data(), planes_[1].data(), processed);
        ApplyMasterFaderAndMeter(interleaved_.data(), processed, nullptr, GetTransStructPtr());
    }
    if (processed > 0 && blockCallback_.function) {
        ChangeASIOFloatToFloat32(interleaved_.data(), planes_[0].data(), planes_[1].data(), processed);
        FeedBlockCallback(interleaved_.data(), processed);
    }
    if (lastBlock)
        endState_ = hostLatency_ > 0 ? OperationEndState::HostLatency : OperationEndState::Finished;
    if (processed <= 0) {
        // Nothing this time: the end state's flush follows on the next call.
        *last = false;
        return nullptr;
    }
    // Callback outputs and monitoring have no target to convert for.
    if (callback_ || (!output_ && !file_ && !memory_))
        return nullptr;
    // Late, the monitor sees what goes to the device, file or memory, in the
    // float format it was given (a rate conversion follows only below).
    if (!feedEarly && !offline_)
        spectrum_->AddBlock({planes_[0].data(), planes_[1].data()}, processed);
    int outBytes = 0;
    const int floatBytes = processed * floatFormat_.nBlockAlign;
    if (negotiatorConverts_) {
        targetNegotiator_.Block(reinterpret_cast<char*>(planes_[0].data()), reinterpret_cast<char*>(planes_[1].data()),
                                floatBytes, targetBuffer_.data(), targetCapacity_, &outBytes, nullptr);
    } else {
        // A float stereo target takes the planes interleaved as they are.
        ChangeASIOFloatToASIOFloatInterleave(reinterpret_cast<float*>(targetBuffer_.data()), planes_[0].data(),
                                             planes_[1].data(), processed);
        outBytes = processed * targetFormat_.nBlockAlign;
    }
    *frames = outBytes / targetFormat_.nBlockAlign;
    return *frames > 0 ? targetBuffer_.data() : nullptr;
}

const char* CQVTNewImmWaveOperation::ProduceNextBlock(int* frames, bool* last)
{
    bool done = false;
    const char* block = nullptr;
    do {
        block = ProduceBlock(frames, last, &done);
    } while (!done);
    return block;
}

bool CQVTNewImmWaveOperation::ProcessOneBlock()
{
    const DWORD blockStart = timeGetTime();
    int frames = 0;
    bool last = false;
    const char* block = ProduceNextBlock(&frames, &last);
    const int blockMs =
        sourceFormat_.nSamplesPerSec ? static_cast<int>(std::int64_t{blockFrames_} * 1000 / sourceFormat_.nSamplesPerSec) : 0;
    if (block && frames > 0 && waveOut_) {
        MeasureWaveOutLoad(blockStart, DeviceFramesPlayed(),
                           std::int64_t{waveOut_->GetBlockCount()} * targetCapacity_ / targetFormat_.nBlockAlign,
                           framesProcessed_, blockMs, IsSlowDeviceAllowed());
        // A device whose driver went away ends the operation.
        const int sourceBytes =
            static_cast<int>(ToDeviceFrames(blockSourceFrames_, sourceFormat_, targetFormat_)) * targetFormat_.nBlockAlign;
        if (!waveOut_->Write(block, frames * targetFormat_.nBlockAlign, sourceBytes, speed_ >= 0.0) ||
            !waveOut_->IsDeviceOk())
            return true;
        framesProcessed_ += frames;
    } else if (!output_) {
        CQVTAutoLock hold(&lock_);
        const bool more = !block || frames <= 0 || DeliverRecordedBlock(block, frames);
        inputFramesHandled_ += inputFramesRead_;
        inputFramesRead_ = 0;
        MeasureInputLoad(blockStart, blockMs);
        if (!more)
            return true;
    } else if (block && frames > 0 && !callback_) {
        CQVTAutoLock hold(&lock_);
        if (!DeliverBlock(block, frames))
            return true;
    }
    if (callback_ && endState_ == OperationEndState::Finished)
        return true;
    return last;
}

int CQVTNewImmWaveOperation::StartWorker()
{
    if (output_ && sourceFile_)
        SeekSourceToRangeStart();
    loopsDone_ = 0;
    stopRequested_ = false;
    ResetEvent(stopEvent_);
    try {
        if (asio_ && device_) {
            // The driver's thread takes blocks made ahead: the queue is full
            // before its first buffer.
            std::promise<void> primed;
            std::future<void> ready = primed.get_future();
            worker_ = std::thread([this, &primed] { AsioAheadMain(&primed); });
            ready.wait();
        } else {
            worker_ = std::thread([this] { WorkerMain(); });
        }
    } catch (const std::system_error& error) {
        return static_cast<int>(0x80070000u | (static_cast<unsigned>(error.code().value()) & 0xFFFF));
    }
    if (UsesAsioStream() && !StartAsioSide()) {
        StopWorker();
        return 0;
    }
    NewStart();
    if (waveIn_) {
        waveIn_->Reset();
        waveIn_->QueueBuffers();
        waveIn_->Start();
    }
    return 1;
}

void CQVTNewImmWaveOperation::WorkerMain()
{
    bool ended = false;
    if (waveOut_) {
        // The device starts by itself once its ring is queued, or with what
        // it has when the source ends first.
        for (int i = 0; i < GetWaveBufferCount() && !ended && !stopRequested_; ++i)
            ended = ProcessOneBlock();
        if (ended)
            waveOut_->StartWithQueued();
    }
    // Devices hand blocks over as their buffers come back; renders run free.
    const bool waits = waveOut_ || !output_;
    while (!stopRequested_ && cancel_ == 0 && !ended) {
        if (waits && !WaitForBlockEvent())
            break;
        ended = ProcessOneBlock();
    }
    // The target is complete before anyone hears of the end.
    FinishTargets();
    if (blockCallback_.function)
        FeedBlockCallback(nullptr, 0);
    if (ended && cancel_ == 0) {
        while (!stopRequested_ && !NotifyEnd())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    std::lock_guard<std::mutex> hold(doneLock_);
    done_ = true;
    doneSignal_.notify_all();
}

void CQVTNewImmWaveOperation::StopWorker()
{
    stopRequested_ = true;
    SetEvent(stopEvent_);
    if (asioAhead_)
        asioAhead_->Wake();
    if (worker_.joinable())
        worker_.join();
}
