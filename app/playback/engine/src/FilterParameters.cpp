// Live effect parameters addressed by bank, rack index and type.
#include "playback/WaveOperationController.h"

#include "playback/LibraryFilter.h"

#include "VxWaveCore/FileConversion.h"

namespace {

constexpr int kAccessMain = 0x00001;
constexpr int kAccessRack = 0x20001;
constexpr int kAccessRate = 0x50001;
constexpr int kAccessTime = 0x60001;
constexpr int kAccessPlaylist = 0x70001;

// The rack's effect table is held empty: rack effects run in the plug-in host.
CLibraryFilter* g_rackEffects[8] = {};

} // namespace

int CWaveOperationController::LocateFilter(int bank, int rackIndex, int type, CLibraryFilter** slot, int* kind,
                                           int* access)
{
    CLibraryFilter* found = nullptr;
    int word = 0;
    if (bank == -1) {
        switch (type) {
        case 0:
            found = mainEffect_;
            word = kAccessMain;
            break;
        case 4:
            found = rateScaler_;
            word = kAccessRate;
            break;
        case 5:
            found = timeScaler_;
            word = kAccessTime;
            break;
        case 6:
            found = playlistEffect_;
            word = kAccessPlaylist;
            break;
        default:
            return kOperationFailedResult;
        }
    } else if (rackIndex == -1 && bank >= 0 && bank < 8) {
        found = g_rackEffects[bank];
        word = kAccessRack;
    } else {
        return kOperationFailedResult;
    }
    if (slot)
        *slot = found;
    if (access)
        *access = word;
    if (kind)
        *kind = found ? found->GetKind() : 0;
    return found ? 0 : kOperationFailedResult;
}

int CWaveOperationController::SetFilterParameter(int bank, int rackIndex, int type, int kind, int index, int value,
                                                 int)
{
    CLibraryFilter* slot = nullptr;
    int found = 0;
    int access = 0;
    if (LocateFilter(bank, rackIndex, type, &slot, &found, &access) != 0 || found != kind)
        return 0;
    // The rate and time factors live here, not in their units.
    if (index == 1 && kind == FILTERKIND_RATE_SCALER) {
        SetRateScale(value / 65536.0);
        return 1;
    }
    if (index == 1 && kind == FILTERKIND_TIME_SCALER) {
        SetTimeScale(value / 65536.0);
        return 1;
    }
    const int high = access >> 16;
    if (high == 0 || high == 2 || high == 5 || high == 6 || high == 7)
        return slot->SetParameter(kind, index, value);
    return 0;
}

int CWaveOperationController::GetFilterParameter(int bank, int rackIndex, int type, int kind, int index, int* out,
                                                 int)
{
    CLibraryFilter* slot = nullptr;
    int found = 0;
    int access = 0;
    if (LocateFilter(bank, rackIndex, type, &slot, &found, &access) != 0 || found != kind || !out)
        return 0;
    if (index == 1 && kind == FILTERKIND_RATE_SCALER) {
        *out = static_cast<int>(GetRateScale() * 65536.0);
        return 1;
    }
    if (index == 1 && kind == FILTERKIND_TIME_SCALER) {
        *out = static_cast<int>(GetTimeScale() * 65536.0);
        return 1;
    }
    return slot->GetParameter(kind, index, out);
}
