#include "editorwindow/WaveInfoDialogs.h"

#include "resource_editor_window.h"
#include "shell/SettingsStore.h"

namespace {

constexpr char kDefaultsSection[] = "WaveInfoDefault";

std::string ReadDefault(LPCSTR key)
{
    char text[kInfoTextLimit] = {};
    ReadStringSetting(kDefaultsSection, key, "", text, sizeof text, kSettingsFileName, TRUE);
    return text;
}

void LimitEdit(CWnd& dialog, int id, int limit)
{
    if (auto* edit = static_cast<CEdit*>(dialog.GetDlgItem(id)))
        edit->SetLimitText(static_cast<UINT>(limit));
}

std::string ItemText(CWnd& dialog, int id)
{
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTWaveInfoDlg, CQVTDialog)
ON_BN_CLICKED(IDC_INFO_CHANGE_DEFAULT, &CQVTWaveInfoDlg::OnChangeDefault)
END_MESSAGE_MAP()

CQVTWaveInfoDlg::CQVTWaveInfoDlg(BOOL readOnly, CWnd* parent) : CQVTDialog(IDD_WAVE_INFO, parent), readOnly_(readOnly)
{
}

BOOL CQVTWaveInfoDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    const struct {
        int id;
        const std::string* text;
        int limit;
    } fields[] = {{IDC_INFO_TITLE, &title, kInfoTextLimit},
                  {IDC_INFO_ARTIST, &artist, kInfoTextLimit},
                  {IDC_INFO_COPYRIGHT, &copyright, kInfoTextLimit},
                  {IDC_INFO_COMMENT, &comment, kInfoCommentLimit}};
    for (const auto& field : fields) {
        LimitEdit(*this, field.id, field.limit);
        SetDlgItemText(field.id, field.text->c_str());
        if (readOnly_)
            static_cast<CEdit*>(GetDlgItem(field.id))->SetReadOnly(TRUE);
    }
    CheckDlgButton(IDC_INFO_ADD_DEFAULT, addDefault ? BST_CHECKED : BST_UNCHECKED);
    if (!readOnly_)
        return TRUE;
    for (int id : {IDC_INFO_ADD_DEFAULT, IDC_INFO_CHANGE_DEFAULT, static_cast<int>(IDOK)})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    CString close;
    close.LoadString(IDS_DIALOG_CLOSE);
    SetDlgItemText(IDCANCEL, close.GetString());
    GetDlgItem(IDCANCEL)->SetFocus();
    return FALSE;
}

void CQVTWaveInfoDlg::OnOK()
{
    title = ItemText(*this, IDC_INFO_TITLE);
    artist = ItemText(*this, IDC_INFO_ARTIST);
    copyright = ItemText(*this, IDC_INFO_COPYRIGHT);
    comment = ItemText(*this, IDC_INFO_COMMENT);
    addDefault = IsDlgButtonChecked(IDC_INFO_ADD_DEFAULT) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

void CQVTWaveInfoDlg::OnChangeDefault()
{
    CQVTWaveInfoDefaultSetDlg(this).DoModal();
}

CQVTWaveInfoDefaultSetDlg::CQVTWaveInfoDefaultSetDlg(CWnd* parent)
    : CQVTDialog(IDD_WAVE_INFO_DEFAULT, parent), copyright_(ReadDefault("Copyright")), artist_(ReadDefault("Artist"))
{
}

BOOL CQVTWaveInfoDefaultSetDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    LimitEdit(*this, IDC_INFO_ARTIST, kInfoTextLimit);
    LimitEdit(*this, IDC_INFO_COPYRIGHT, kInfoTextLimit);
    SetDlgItemText(IDC_INFO_ARTIST, artist_.c_str());
    SetDlgItemText(IDC_INFO_COPYRIGHT, copyright_.c_str());
    return TRUE;
}

void CQVTWaveInfoDefaultSetDlg::OnOK()
{
    artist_ = ItemText(*this, IDC_INFO_ARTIST);
    copyright_ = ItemText(*this, IDC_INFO_COPYRIGHT);
    WriteStringSetting(kDefaultsSection, "Copyright", copyright_.c_str(), kSettingsFileName, TRUE);
    WriteStringSetting(kDefaultsSection, "Artist", artist_.c_str(), kSettingsFileName, TRUE);
    EndDialog(IDOK);
}
