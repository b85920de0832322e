#include "editorwindow/TagDialogs.h"

#include "resource_tags.h"

namespace {

// The record's fields hold 255 bytes and a terminator.
constexpr int kFieldBytes = 255;

} // namespace

CQVTWMAID3TagV1Dlg::CQVTWMAID3TagV1Dlg() : CTagFieldDialog(IDD_WMA_TAG)
{
    BindText(IDC_TAG_TITLE, &title, kFieldBytes);
    BindText(IDC_TAG_ARTIST, &artist, kFieldBytes);
    BindText(IDC_TAG_ALBUM, &album, kFieldBytes);
    BindText(IDC_TAG_COPYRIGHT, &copyright, kFieldBytes);
    BindText(IDC_TAG_GENRE, &genre, kFieldBytes);
    BindNumber(IDC_TAG_YEAR, &year, -1);
    BindNumber(IDC_TAG_TRACK, &track, -1);
    BindText(IDC_TAG_COMMENT, &comment, kFieldBytes);
}

BOOL CQVTWMAID3TagV1Dlg::OnInitDialog()
{
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TAG_GENRE)))
        for (const std::string& name : genres)
            box->AddString(name.c_str());
    return CTagFieldDialog::OnInitDialog();
}
