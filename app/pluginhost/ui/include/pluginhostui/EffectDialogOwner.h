// What an effect dialog asks of the wave editor that opened it.
#pragma once

#include <cstdint>

class WaveEditorModel;
class CWaveOperationController;

class EffectDialogOwner {
public:
    virtual ~EffectDialogOwner() = default;
    virtual WaveEditorModel& EffectModel() = 0;
    virtual CWaveOperationController* EffectController() = 0;
    // The preview started (true, playing from origin) or ended (false).
    virtual void EffectPreviewChanged(bool running, std::int64_t origin) = 0;
    virtual void EffectUpdatePlayCursor() = 0;
};
