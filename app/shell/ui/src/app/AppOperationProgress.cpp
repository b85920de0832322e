#include "AppOperationProgress.h"

#include "shellui/ProgressDialogs.h"

#include "winui/Session.h"
#include "winui/WinApp.h"

namespace {

class WaitDialogProgress final : public OperationProgressDisplay {
public:
    void Begin(int titleId, std::int64_t total) override
    {
        total_ = total;
        dialog_ = std::make_unique<CQVTWaitDlg>(static_cast<UINT>(titleId), 0u, AfxGetMainWnd(), TRUE);
    }
    bool Update(std::int64_t position) override
    {
        if (!dialog_)
            return true;
        dialog_->SetPosition64(position, total_);
        winui::PumpPendingMessages();
        return dialog_->cancelled == FALSE;
    }
    void End() override { dialog_.reset(); }

private:
    std::unique_ptr<CQVTWaitDlg> dialog_;
    std::int64_t total_ = 0;
};

} // namespace

std::unique_ptr<OperationProgressDisplay> MakeAppOperationProgress()
{
    return std::make_unique<WaitDialogProgress>();
}
