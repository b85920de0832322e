#include "PercentProgress.h"

#include "winui/WinApp.h"

namespace importwork {

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

PercentDialogProgress::PercentDialogProgress(std::unique_ptr<ConvertProgress> dialog, AudioFileProgress next,
                                             void* context)
    : dialog_(std::move(dialog)), next_(next), context_(context)
{
    if (dialog_)
        dialog_->SetRange(0, 100);
}

int PercentDialogProgress::Callback(int percent, void* self)
{
    auto* p = static_cast<PercentDialogProgress*>(self);
    if (p->dialog_) {
        if (percent > p->shown_) {
            p->dialog_->OffsetPos(percent - p->shown_);
            p->shown_ = percent;
        }
        if (p->dialog_->Cancelled())
            return 0;
    }
    return p->next_ ? p->next_(percent, p->context_) : 1;
}

}  // namespace importwork
