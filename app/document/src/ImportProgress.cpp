#include "document/ImportProgress.h"

#include "resource_import.h"

namespace {

ImportProgressDisplays* displays = nullptr;
ImportWaitDialog* waitDialog = nullptr;

// Percent to the dialog with a pump; true when the user cancelled.
bool ShowOnDialog(int percent)
{
    waitDialog->SetPercentSafe(percent);
    if (displays)
        displays->PumpPendingMessages();
    return waitDialog->IsCancelled();
}

void StepStatus(int percent)
{
    if (displays)
        displays->StepStatusProgress(percent);
}

}  // namespace

ImportProgressDisplays* SetImportProgressDisplays(ImportProgressDisplays* next)
{
    ImportProgressDisplays* previous = displays;
    displays = next;
    return previous;
}

void PumpImportMessages()
{
    if (displays)
        displays->PumpPendingMessages();
}

std::unique_ptr<ConvertProgress> CreateImportPercentDialog(UINT captionId, HWND owner)
{
    return displays ? displays->CreatePercentDialog(captionId, owner) : nullptr;
}

ImportWaitDialog* GetImportWaitDialog()
{
    return waitDialog;
}

ImportProgressScope::ImportProgressScope(HWND owner, UINT captionId, bool statusPane)
{
    if (!displays)
        return;
    if (owner) {
        dialog_ = displays->CreateWaitDialog(captionId, IDS_IMPORT_CLICK_CANCEL, owner);
        waitDialog = dialog_.get();
    } else if (statusPane) {
        displays->BeginStatusProgressEx(0, 100, captionId);
        statusPane_ = true;
    }
}

ImportProgressScope::~ImportProgressScope()
{
    if (dialog_) {
        waitDialog = nullptr;
        dialog_.reset();
    }
    if (statusPane_ && displays)
        displays->EndStatusProgress();
}

void ImportProgressScope::Step(int position) const
{
    if (statusPane_)
        StepStatus(position);
}

int Mp3ProgressCallback(int percent, void*)
{
    if (!waitDialog) {
        StepStatus(percent);
        return 1;
    }
    return ShowOnDialog(percent) ? 0 : 1;
}

int DecodeProgressCallback(int percent, void* context)
{
    auto* status = static_cast<int*>(context);
    if (!waitDialog) {
        StepStatus(percent);
    } else if (ShowOnDialog(percent)) {
        if (status)
            *status = 1;
        return 0;
    }
    if (status)
        *status = 0;
    return 1;
}

int OggProgressCallback(int percent)
{
    if (!waitDialog)
        return 0;
    return ShowOnDialog(percent) ? 1 : 0;
}

int ExtractProgressCallback(int percent, void* context)
{
    auto* status = static_cast<int*>(context);
    if (status)
        *status = 0;
    if (!waitDialog) {
        StepStatus(percent);
        return 0;
    }
    if (ShowOnDialog(percent)) {
        if (status)
            *status = 1;
        return 1;
    }
    return 0;
}
