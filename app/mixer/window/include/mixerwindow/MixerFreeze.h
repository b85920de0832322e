// Freeze: the active document rendered through the insert chain (and, with
// the automation read switch on, the master fader, pan and automation) into
// itself as one undo step that also keeps the mixer as it was.
#pragma once

#include "shellui/DialogBases.h"

#include <string>

class CQVTWaveEditFrame;
class CWaveOperationController;

enum class FreezeResult { Nothing, Frozen, Failed, Cancelled };

// applyEffects: through rack slots 0-7, which are emptied afterwards;
// volumePan: through the master fader and pan (and the automation lanes
// while the player reads them), which return to unity afterwards.
FreezeResult FreezeDocument(CQVTWaveEditFrame& editor, CWaveOperationController& controller, bool applyEffects,
                            bool volumePan, std::string* error);

// "Freeze": whether the effects are applied; the last choice is shown again.
class CQVTFreezeSettingDialog : public CQVTDialog {
public:
    explicit CQVTFreezeSettingDialog(CWnd* parent);
    static bool ApplyEffects();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
