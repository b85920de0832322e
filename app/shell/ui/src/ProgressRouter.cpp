// The progress router's state lives here, on the user-interface thread.
#include "shellui/ProgressRouter.h"
#include "shellui/StatusProgress.h"

#include "winui/Resources.h"

#include <memory>

namespace {

WORD StatusProgressCaptionId = 0;
BOOL EndStatusWithCallbacks = FALSE;
std::unique_ptr<ProgressCallbackRecord> callbacks;

} // namespace

BOOL BeginProgress(UINT captionId)
{
    StatusProgressCaptionId = static_cast<WORD>(captionId);
    return TRUE;
}

int PumpProgressMessages()
{
    return 0;
}

void SetProgressTotal(LONGLONG total, BOOL flag)
{
    if (callbacks) {
        callbacks->total = total;
        if (!flag)
            return;
    }
    if (StatusProgressCaptionId != 0) {
        BeginStatusProgress(0, total, 1, winui::LoadResourceString(StatusProgressCaptionId));
        EndStatusWithCallbacks = flag;
    }
}

void SetProgressPos(LONGLONG position)
{
    if (StatusProgressCaptionId != 0)
        SetStatusProgressPos(position);
}

void EndProgress()
{
    if (callbacks) {
        callbacks.reset();
        if (!EndStatusWithCallbacks)
            return;
    }
    if (StatusProgressCaptionId != 0) {
        StatusProgressCaptionId = 0;
        EndStatusProgress();
        EndStatusWithCallbacks = FALSE;
    }
}

void SetProgressCallbacks(ProgressPositionCallback position, void* object, ProgressUpdateCallback update,
                          void* filterManager)
{
    callbacks = std::make_unique<ProgressCallbackRecord>(
        ProgressCallbackRecord{position, object, 0, update, 0, filterManager});
}

BOOL CallProgressCallback(LONGLONG position)
{
    if (!callbacks || !callbacks->position)
        return TRUE;
    return callbacks->position(position, callbacks->total, callbacks->object);
}

void CallProgressUpdate()
{
    if (callbacks && callbacks->update)
        callbacks->lastUpdateResult = callbacks->update(callbacks->filterManager);
}

const ProgressCallbackRecord* CurrentProgressCallbacks()
{
    return callbacks.get();
}
