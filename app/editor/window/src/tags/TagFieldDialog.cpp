#include "editorwindow/TagDialogs.h"

#include <cstdio>
#include <cstdlib>

CTagFieldDialog::CTagFieldDialog(UINT templateId) : CQVTDialog(templateId, nullptr) {}

void CTagFieldDialog::BindText(int id, std::string* text, int limit)
{
    fields_.push_back({id, text, nullptr, limit, 0});
}

void CTagFieldDialog::BindNumber(int id, int* number, int emptyValue)
{
    fields_.push_back({id, nullptr, number, 0, emptyValue});
}

BOOL CTagFieldDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (const Field& field : fields_) {
        CWnd* control = GetDlgItem(field.id);
        if (!control)
            continue;
        if (auto* edit = dynamic_cast<CEdit*>(control); edit && field.limit > 0)
            edit->SetLimitText(static_cast<UINT>(field.limit));
        if (field.text)
            SetDlgItemText(field.id, field.text->c_str());
        else if (*field.number > 0)
            SetDlgItemInt(field.id, static_cast<UINT>(*field.number), TRUE);
    }
    return TRUE;
}

void CTagFieldDialog::OnOK()
{
    for (const Field& field : fields_) {
        std::string text;
        GetDlgItemText(field.id, text);
        if (field.text) {
            *field.text = text;
            continue;
        }
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        *field.number = text.empty() || end == text.c_str() ? field.emptyValue : static_cast<int>(value);
    }
    if (Accept())
        EndDialog(IDOK);
}
