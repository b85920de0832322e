#include "transportbar/MemoryFullNotice.h"

#include "resource_transport.h"

CQVTMessageDialog::CQVTMessageDialog() : CQVTDialog(IDD_MEMORY_FULL) {}

CQVTMessageDialog* CQVTMessageDialog::ShowMemoryFull()
{
    auto* dialog = new CQVTMessageDialog;
    if (!dialog->Create(IDD_MEMORY_FULL, nullptr)) {
        delete dialog;
        return nullptr;
    }
    dialog->CenterWindow();
    dialog->ShowWindow(SW_SHOW);
    dialog->UpdateWindow();
    return dialog;
}

void CQVTMessageDialog::OnOK()
{
    DestroyWindow();
}

void CQVTMessageDialog::OnCancel()
{
    DestroyWindow();
}

void CQVTMessageDialog::PostNcDestroy()
{
    delete this;
}
