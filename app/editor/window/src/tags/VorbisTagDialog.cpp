#include "editorwindow/TagDialogs.h"

#include "resource_tags.h"

BEGIN_MESSAGE_MAP(CQVTOggTaginfoDlg, CTagFieldDialog)
ON_BN_CLICKED(IDC_TAG_ADD_COMMENT, &CQVTOggTaginfoDlg::OnAddComment)
ON_BN_CLICKED(IDC_TAG_DELETE_COMMENT, &CQVTOggTaginfoDlg::OnDeleteComment)
END_MESSAGE_MAP()

CQVTOggTaginfoDlg::CQVTOggTaginfoDlg(bool flac) : CTagFieldDialog(IDD_VORBIS_TAG), flac_(flac)
{
    BindText(IDC_TAG_TITLE, &title);
    BindText(IDC_TAG_ARTIST, &artist);
    BindText(IDC_TAG_ALBUM, &album);
    BindText(IDC_TAG_DATE, &date);
    BindText(IDC_TAG_GENRE, &genre);
    BindText(IDC_TAG_TRACK, &track, 3);
}

CListCtrl* CQVTOggTaginfoDlg::List() const
{
    return static_cast<CListCtrl*>(GetDlgItem(IDC_TAG_COMMENT_LIST));
}

void CQVTOggTaginfoDlg::AddItem(int at, const std::string& name, const std::string& value)
{
    CListCtrl* list = List();
    const int row = list->InsertItem(at, name.c_str());
    list->SetItemText(row, 1, value.c_str());
}

BOOL CQVTOggTaginfoDlg::OnInitDialog()
{
    const BOOL result = CTagFieldDialog::OnInitDialog();
    CListCtrl* list = List();
    list->ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CString header;
    header.LoadString(IDS_TAG_COLUMN_NAME);
    list->InsertColumn(0, header.GetString(), LVCFMT_LEFT, 120);
    header.LoadString(IDS_TAG_COLUMN_DATA);
    list->InsertColumn(1, header.GetString(), LVCFMT_LEFT, 340);
    // In their stored order, an empty value kept ("LYRICS=").
    for (const std::string& comment : comments) {
        const std::size_t equals = comment.find('=');
        if (equals == std::string::npos)
            AddItem(list->GetItemCount(), comment, "");
        else
            AddItem(list->GetItemCount(), comment.substr(0, equals), comment.substr(equals + 1));
    }
    UpdateDeleteButton();
    if (flac_) {
        CString caption;
        caption.LoadString(IDS_TAG_FLAC_CAPTION);
        SetWindowText(caption.GetString());
    }
    return result;
}

void CQVTOggTaginfoDlg::UpdateDeleteButton()
{
    if (CWnd* button = GetDlgItem(IDC_TAG_DELETE_COMMENT))
        button->EnableWindow(List()->GetNextItem(-1, LVNI_SELECTED) >= 0);
}

BOOL CQVTOggTaginfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_TAG_COMMENT_LIST && header->code == LVN_ITEMCHANGED)
        UpdateDeleteButton();
    return CTagFieldDialog::OnNotify(wParam, lParam, pResult);
}

void CQVTOggTaginfoDlg::OnAddComment()
{
    CQVTOggAddCommentDlg add(this, flac_);
    if (add.DoModal() != IDOK)
        return;
    AddItem(List()->GetItemCount(), add.name, add.data);
    UpdateDeleteButton();
}

void CQVTOggTaginfoDlg::OnDeleteComment()
{
    const int row = List()->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        List()->DeleteItem(row);
    UpdateDeleteButton();
}

bool CQVTOggTaginfoDlg::Accept()
{
    std::vector<std::string> kept;
    CListCtrl* list = List();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const std::string name = list->GetItemText(row, 0);
        if (!name.empty())
            kept.push_back(name + "=" + list->GetItemText(row, 1));
    }
    comments = std::move(kept);
    return true;
}

CQVTOggAddCommentDlg::CQVTOggAddCommentDlg(CWnd* parent, bool asciiName)
    : CQVTDialog(IDD_VORBIS_ADD_COMMENT, parent), asciiName_(asciiName)
{
}

void CQVTOggAddCommentDlg::OnOK()
{
    std::string typedName, typedData;
    GetDlgItemText(IDC_COMMENT_NAME, typedName);
    GetDlgItemText(IDC_COMMENT_DATA, typedData);
    if (typedName.empty() || typedData.empty()) {
        AfxMessageBox(IDS_TAG_INCOMPLETE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (asciiName_)
        for (unsigned char c : typedName)
            if (c >= 0x80) {
                AfxMessageBox(IDS_TAG_HALF_WIDTH_NAME, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
    name = typedName;
    data = typedData;
    CQVTDialog::OnOK();
}
