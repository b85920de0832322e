// The preview and apply steps both effect dialogs share (the visible one and
// the hidden one of a bridged plug-in): the selection played through the
// preview slot on the output device, and applied under the wait dialog.
#pragma once

#include "pluginhostui/EffectApply.h"
#include "pluginhostui/EffectDialogOwner.h"
#include "winui/afxwin.h"

#include <cstdint>

struct EffectRange {
    std::int64_t start = -1; // -1: the document's start
    std::int64_t end = -1;   // -1: the document's end
    int channelMode = kEffectBothChannels;
};

// Plays the range once; notify hears the end of the output. False (after a
// message box) when the output could not start.
bool StartEffectPreview(EffectDialogOwner& owner, HWND notify, const EffectRange& range);
// Stops the output and clears the editor's playing state; wasRunning tells
// the owner the preview ended.
void StopEffectPreview(EffectDialogOwner& owner, bool wasRunning);
// The output reached the end of the range by itself.
void FinishEffectPreview(EffectDialogOwner& owner, bool wasRunning);
// Renders the range through the preview slot and splices it in, while the
// wait dialog (over waitParent) shows the progress and offers Cancel.
// 1 applied, 2 cancelled, 0 failed; nothing changed unless 1.
int ApplyEffectWithProgress(EffectDialogOwner& owner, CWnd* waitParent, const EffectRange& range,
                            const std::string& pluginName);
