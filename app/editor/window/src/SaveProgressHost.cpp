#include "editorwindow/SaveProgressHost.h"

#include "editorwindow/SaveProcessDialog.h"
#include "shellui/StatusProgress.h"

SaveProgressHost::~SaveProgressHost()
{
    DestroyProgressDialog();
}

void SaveProgressHost::BeginProgress(unsigned captionId, std::int64_t total)
{
    CString caption;
    caption.LoadString(captionId);
    BeginStatusProgress(0, total, 0, caption.GetString());
}

void SaveProgressHost::SetProgressPos(std::int64_t position)
{
    SetStatusProgressPos(position);
}

void SaveProgressHost::EndProgress()
{
    EndStatusProgress();
}

void SaveProgressHost::ShowProgressDialog(unsigned messageId)
{
    dialog_ = new CQVTSaveProcessDialog(nullptr, TRUE);
    if (!dialog_->Create(kSaveProcessDialogTemplate, nullptr)) {
        DestroyProgressDialog();
        return;
    }
    dialog_->CenterWindow();
    if (messageId != 0) {
        CString text;
        text.LoadString(messageId);
        dialog_->SetMessageText(text.GetString());
    }
    dialog_->SetCancelCallback([](void* flag) { static_cast<std::atomic<int>*>(flag)->store(1); }, &cancel);
    dialog_->ShowWindow(SW_SHOW);
    dialog_->Invalidate(TRUE);
    dialog_->UpdateWindow();
}

void SaveProgressHost::PumpProgressDialog()
{
    if (dialog_)
        PumpWaitMessages(dialog_);
}

void SaveProgressHost::DestroyProgressDialog()
{
    delete dialog_;
    dialog_ = nullptr;
}
