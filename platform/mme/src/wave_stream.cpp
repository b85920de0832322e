#include "WaveStream.h"

#include <atomic>

namespace mme {

namespace {

bool ValidHeader(const WAVEHDR* header, UINT headerSize)
{
    return header != nullptr && headerSize >= sizeof(WAVEHDR) &&
           (header->lpData != nullptr || header->dwBufferLength == 0);
}

} // namespace

WaveStream::WaveStream(bool output, const DeviceEntry& device, const SampleFormat& format)
    : output_(output), device_(device), format_(format)
{
}

WaveStream::~WaveStream() = default;

void WaveStream::StopWorker()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void WaveStream::Begin(DWORD_PTR handle, const CallbackTarget& target)
{
    pump_ = std::make_unique<MessagePump>(target, handle);
    {
        std::lock_guard lock(mutex_);
        lastPosted_ = pump_->Post(output_ ? MM_WOM_OPEN : MM_WIM_OPEN);
    }
    worker_ = std::thread([this] { RunWorker(); });
}

MMRESULT WaveStream::Close()
{
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        if (pump_->OnPumpThread())
            return MMSYSERR_HANDLEBUSY;
        if (outstanding_ > 0)
            return WAVERR_STILLPLAYING;
        closed_ = true;
    }
    StopWorker();
    pump_->WaitDelivered(pump_->Post(output_ ? MM_WOM_CLOSE : MM_WIM_CLOSE));
    pump_->Shutdown();
    return MMSYSERR_NOERROR;
}

void WaveStream::Refresh()
{
    std::uint64_t last;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        SettleLocked();
        ChangedLocked();
        last = lastPosted_;
    }
    WaitDelivered(last);
}

MMRESULT WaveStream::Prepare(WAVEHDR* header, UINT headerSize)
{
    if (!ValidHeader(header, headerSize))
        return MMSYSERR_INVALPARAM;
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    std::atomic_ref(header->dwFlags).fetch_or(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::Unprepare(WAVEHDR* header, UINT headerSize)
{
    if (header == nullptr || headerSize < sizeof(WAVEHDR))
        return MMSYSERR_INVALPARAM;
    std::lock_guard lock(mutex_);
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    std::atomic_ref flags(header->dwFlags);
    if ((flags.load() & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    flags.fetch_and(~WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveStream::CheckQueueable(const WAVEHDR* header, UINT headerSize) const
{
    if (!ValidHeader(header, headerSize))
        return MMSYSERR_INVALPARAM;
    if (closed_)
        return MMSYSERR_INVALHANDLE;
    const DWORD flags = std::atomic_ref(const_cast<WAVEHDR*>(header)->dwFlags).load();
    if ((flags & WHDR_PREPARED) == 0)
        return WAVERR_UNPREPARED;
    if ((flags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    if (LostLocked())
        return MMSYSERR_NODRIVER;
    return MMSYSERR_NOERROR;
}

void WaveStream::MarkQueued(WAVEHDR* header)
{
    std::atomic_ref flags(header->dwFlags);
    flags.store((flags.load() & ~WHDR_DONE) | WHDR_INQUEUE);
    ++outstanding_;
}

void WaveStream::CompleteLocked(const std::vector<WAVEHDR*>& buffers)
{
    const UINT message = output_ ? MM_WOM_DONE : MM_WIM_DATA;
    for (WAVEHDR* header : buffers) {
        std::atomic_ref flags(header->dwFlags);
        flags.store((flags.load() & ~WHDR_INQUEUE) | WHDR_DONE);
        --outstanding_;
        lastPosted_ = pump_->Post(message, reinterpret_cast<DWORD_PTR>(header));
    }
}

void WaveStream::WaitDelivered(std::uint64_t sequence)
{
    pump_->WaitDelivered(sequence);
}

MMRESULT WaveStream::Position(MMTIME* time, UINT timeSize)
{
    if (time == nullptr || timeSize < sizeof(MMTIME))
        return MMSYSERR_INVALPARAM;
    std::uint64_t frames;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        SettleLocked();
        frames = positionFrames_;
    }
    switch (time->wType) {
    case TIME_MS:
        time->u.ms = static_cast<DWORD>(frames * 1000 / format_.rate);
        break;
    case TIME_SAMPLES:
        time->u.sample = static_cast<DWORD>(frames);
        break;
    default:
        time->wType = TIME_BYTES;
        time->u.cb = static_cast<DWORD>(frames * format_.blockAlign);
        break;
    }
    return MMSYSERR_NOERROR;
}

} // namespace mme
