// The sequencer-side transport object the controller keeps: the store of the
// song mixer's level positions (process-wide) and the sequencer clock, which
// reports no position because no sequencer clock runs.
#pragma once

#include "VxWaveCore/TransportBase.h"

class CWaveOperationController;

// Puts every stored position to its default and loads the buffer settings;
// nothing before the first manager was made.
void ResetSequencerLevels();

class CQVTSeqFilterManager50 final : public CQVTBaseSeqFilterManager {
public:
    // The controller that owns the manager takes the effects chosen through it.
    explicit CQVTSeqFilterManager50(CWaveOperationController* owner);
    ~CQVTSeqFilterManager50() = default;
    CQVTSeqFilterManager50(const CQVTSeqFilterManager50&) = delete;
    CQVTSeqFilterManager50& operator=(const CQVTSeqFilterManager50&) = delete;

    DWORD GetCurrentTick() override { return 0; }
    DWORD GetCurrentRecSample(int*, int) override { return 0; }
    std::int64_t GetCurrentRecSample64(int* out, int option) override { return GetCurrentRecSample(out, option); }

    void SetTrackFader(int track, int value) override;
    int GetTrackFader(int track) override;
    void SetTrackPan(int track, int value) override;
    int GetTrackPan(int track) override;
    void SetTrackGain(int track, int value) override;
    int GetTrackGain(int track) override;
    // An effect (a GUID) chosen for the controller's main slot (bank -1,
    // kind 0) or its playlist slot (kind 6): the slot now holding it, or null
    // when nothing was taken.
    void* OnEffectChosen(int bank, int unused, int kind, void* effect) override;
    void SetBusFader(int bus, int value) override;
    int GetBusFader(int bus) override;
    void SetMasterFader(int value) override;
    int GetMasterFader() override;
    void SetInputFaders(int left, int right) override;
    int GetInputFaders(int* left, int* right) override;
    // No position: status 4 and 0.
    int GetPositionInTicks(int* status, int ignored, int flag);

private:
    CWaveOperationController* owner_;
};
