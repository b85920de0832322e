#include "playback/SequencerFilterManager.h"

#include "playback/BufferSettings.h"
#include "playback/WaveOperationController.h"

#include <atomic>
#include <mutex>

namespace {

struct LevelStore {
    std::mutex lock;
    bool initialised = false;
    unsigned char pan[8];
    unsigned char fader[8];
    unsigned char gain[8];
    unsigned char bus = 204;
    int master = 204;
    std::uint32_t input = 0x00CC00CC;
};

LevelStore& Store()
{
    static LevelStore store;
    return store;
}

bool ValidTrack(int track)
{
    return track >= 0 && track < 8;
}

} // namespace

void ResetSequencerLevels()
{
    LevelStore& store = Store();
    {
        std::lock_guard<std::mutex> hold(store.lock);
        if (!store.initialised)
            return;
        for (int i = 0; i < 8; ++i) {
            store.pan[i] = 64;
            store.fader[i] = 204;
            store.gain[i] = 204;
        }
        store.bus = 204;
        store.master = 204;
        store.input = 0x00CC00CC;
    }
    LoadWaveBufferSettings(-1, -1);
}

CQVTSeqFilterManager50::CQVTSeqFilterManager50(CWaveOperationController* owner) : owner_(owner)
{
    {
        std::lock_guard<std::mutex> hold(Store().lock);
        Store().initialised = true;
    }
    ResetSequencerLevels();
}

void CQVTSeqFilterManager50::SetTrackFader(int track, int value)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    if (ValidTrack(track))
        Store().fader[track] = static_cast<unsigned char>(value);
}

int CQVTSeqFilterManager50::GetTrackFader(int track)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    return ValidTrack(track) ? Store().fader[track] : 0;
}

void CQVTSeqFilterManager50::SetTrackPan(int track, int value)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    if (ValidTrack(track))
        Store().pan[track] = static_cast<unsigned char>(value);
}

int CQVTSeqFilterManager50::GetTrackPan(int track)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    return ValidTrack(track) ? Store().pan[track] : 0;
}

void CQVTSeqFilterManager50::SetTrackGain(int track, int value)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    if (ValidTrack(track))
        Store().gain[track] = static_cast<unsigned char>(value);
}

int CQVTSeqFilterManager50::GetTrackGain(int track)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    return ValidTrack(track) ? Store().gain[track] : 0;
}

void* CQVTSeqFilterManager50::OnEffectChosen(int bank, int, int kind, void* effect)
{
    constexpr int kMainSlot = 0;
    constexpr int kPlaylistSlot = 6;
    if (!owner_ || !effect || bank != -1 || (kind != kMainSlot && kind != kPlaylistSlot))
        return nullptr;
    const GUID& chosen = *static_cast<const GUID*>(effect);
    GUID held{};
    if (kind == kMainSlot) {
        owner_->SetMainEffect(chosen);
        owner_->GetMainEffectId(&held);
    } else {
        owner_->SetPlaylistEffect(chosen);
        owner_->GetPlaylistEffectId(&held);
    }
    // Refused while an operation plays through the slot.
    if (!(held == chosen))
        return nullptr;
    CLibraryFilter* slot = nullptr;
    owner_->LocateFilter(-1, 0, kind, &slot, nullptr, nullptr);
    return slot;
}

void CQVTSeqFilterManager50::SetBusFader(int bus, int value)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    if (bus == 0)
        Store().bus = static_cast<unsigned char>(value);
}

int CQVTSeqFilterManager50::GetBusFader(int bus)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    return bus == 0 ? Store().bus : 0;
}

void CQVTSeqFilterManager50::SetMasterFader(int value)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    Store().master = value;
}

int CQVTSeqFilterManager50::GetMasterFader()
{
    std::lock_guard<std::mutex> hold(Store().lock);
    return Store().master;
}

void CQVTSeqFilterManager50::SetInputFaders(int left, int right)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    Store().input = (static_cast<std::uint32_t>(right & 0xFFFF) << 16) | static_cast<std::uint32_t>(left & 0xFFFF);
}

int CQVTSeqFilterManager50::GetInputFaders(int* left, int* right)
{
    std::lock_guard<std::mutex> hold(Store().lock);
    if (left)
        *left = static_cast<int>(Store().input & 0xFFFF);
    if (right)
        *right = static_cast<int>(Store().input >> 16);
    return 1;
}

int CQVTSeqFilterManager50::GetPositionInTicks(int* status, int, int)
{
    if (status)
        *status = 4;
    return 0;
}
