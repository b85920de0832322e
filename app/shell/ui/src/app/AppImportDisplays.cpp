#include "AppImportDisplays.h"

#include "shellui/ProgressDialogs.h"
#include "shellui/StatusPanes.h"
#include "shellui/StatusProgress.h"

#include "winui/Resources.h"
#include "winui/Session.h"

namespace {

class WaitDialog final : public ImportWaitDialog {
public:
    WaitDialog(UINT captionId, UINT textId, HWND owner)
        : dialog_(captionId, textId, owner ? CWnd::FromHandle(owner) : nullptr, TRUE)
    {
    }

    void SetPercentSafe(int percent) override { dialog_.SetPercentSafe(percent); }
    void SetRange(int low, int high) override { dialog_.SetRange(low, high); }
    void SetProgress(std::uint64_t done, std::uint64_t total) override
    {
        dialog_.SetPosition64(static_cast<LONGLONG>(done), static_cast<LONGLONG>(total));
    }
    void SetProgressWithTime(std::int64_t bytes, std::int64_t done, std::int64_t total) override
    {
        dialog_.SetProgressWithRemaining(bytes, done, total);
    }
    bool IsCancelled() const override { return dialog_.cancelled != FALSE; }

private:
    CQVTWaitDlg dialog_;
};

class Displays final : public ImportProgressDisplays {
public:
    std::unique_ptr<ImportWaitDialog> CreateWaitDialog(UINT captionId, UINT textId, HWND owner) override
    {
        return std::make_unique<WaitDialog>(captionId, textId, owner);
    }
    void BeginStatusProgressEx(int low, int high, UINT captionId) override
    {
        ::BeginStatusProgressEx(low, high, 0, winui::LoadResourceString(captionId).c_str());
    }
    void StepStatusProgress(int position) override { ::StepStatusProgress(position); }
    void EndStatusProgress() override { ::EndStatusProgress(); }
    void PumpPendingMessages() override { winui::PumpPendingMessages(); }
};

} // namespace

std::unique_ptr<ImportProgressDisplays> MakeAppImportDisplays()
{
    return std::make_unique<Displays>();
}
