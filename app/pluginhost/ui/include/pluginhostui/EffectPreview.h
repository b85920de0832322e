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

class WaveDocument;
class WaveEditorModel;

// What a preview plays and at what rate.
struct EffectPreviewPlan {
    WaveDocument* source = nullptr;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t origin = 0; // the document frame the play cursor starts from
    DWORD rate = 0;
};

// The range; with selectStartPlay off and the edit cursor inside the range,
// from the cursor to the range's end and on from its start, through the
// editor's playback document. The low-latency driver plays the document's
// own rate, the others the output rate setting.
EffectPreviewPlan PlanEffectPreview(WaveEditorModel& model, const EffectRange& range, bool selectStartPlay);

// A dialog's preview: the range played once through the preview slot, the
// dialog's 50 ms cursor timer while it runs, and the owner told of its start
// and end. The dialog's window hears the end of the output.
class EffectPreviewRun {
public:
    static constexpr UINT kCursorTimer = 100;

    bool Running() const { return running_; }
    // False (after a message box) when the output could not start.
    bool Start(EffectDialogOwner& owner, CWnd& window, const EffectRange& range);
    void Stop(EffectDialogOwner& owner, CWnd& window);
    // The output reached the end of the range by itself.
    void Finish(EffectDialogOwner& owner, CWnd& window);

private:
    bool running_ = false;
};
// Renders the range through the preview slot and splices it in, while the
// wait dialog (over waitParent) shows the progress and offers Cancel.
// 1 applied, 2 cancelled, 0 failed; nothing changed unless 1.
int ApplyEffectWithProgress(EffectDialogOwner& owner, CWnd* waitParent, const EffectRange& range,
                            const std::string& pluginName);
