#include "editorwindow/TagDialogs.h"

#include "resource_shortcutdlg.h"
#include "resource_tags.h"

#include <string>

namespace {

// The texts come back from the file in buffers of this many bytes.
constexpr int kTextBytes = 1530;

std::string NoGenreText()
{
    CString text;
    text.LoadString(IDS_KEY_NONE);
    return text.GetString();
}

} // namespace

const char* const CQVTMP4MetaDlg::kGenres[25] = {
    "Alternative", "Blues/R&B", "Books & Spoken", "Children Music", "Classical", "Country", "Dance",
    "Easy Listening", "Electronic", "Folk", "Hip Hop/Rap", "Holiday", "House", "Industrial", "Jazz",
    "New Age", "Podcast", "Pop", "Religious", "Rock", "Soundtrack", "Techno", "Trance", "Unclassifiable",
    "World"};

BEGIN_MESSAGE_MAP(CQVTMP4MetaDlg, CTagFieldDialog)
ON_CBN_SELCHANGE(IDC_TAG_GENRE, &CQVTMP4MetaDlg::OnGenreChosen)
END_MESSAGE_MAP()

CQVTMP4MetaDlg::CQVTMP4MetaDlg() : CTagFieldDialog(IDD_MP4_TAG)
{
    BindText(IDC_TAG_TITLE, &meta.title, kTextBytes);
    BindText(IDC_TAG_ARTIST, &meta.artist, kTextBytes);
    BindText(IDC_TAG_WRITER, &meta.writer, kTextBytes);
    BindText(IDC_TAG_ALBUM, &meta.album, kTextBytes);
    BindText(IDC_TAG_GENRE, &meta.genre, kTextBytes);
    BindText(IDC_TAG_GROUP, &meta.group, kTextBytes);
    BindText(IDC_TAG_TOOL, &meta.tool, kTextBytes);
    BindNumber(IDC_TAG_YEAR, &meta.year);
    BindNumber(IDC_TAG_TEMPO, &meta.tempo);
    BindNumber(IDC_TAG_TRACK, &meta.track);
    BindNumber(IDC_TAG_TOTAL_TRACKS, &meta.totalTracks);
    BindNumber(IDC_TAG_DISC, &meta.disc);
    BindNumber(IDC_TAG_TOTAL_DISCS, &meta.totalDiscs);
    BindText(IDC_TAG_COMMENT, &meta.comment, kTextBytes);
}

BOOL CQVTMP4MetaDlg::OnInitDialog()
{
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TAG_GENRE))) {
        box->AddString(NoGenreText().c_str());
        for (const char* genre : kGenres)
            box->AddString(genre);
        box->LimitText(255);
    }
    const BOOL result = CTagFieldDialog::OnInitDialog();
    CheckDlgButton(IDC_TAG_COMPILATION, meta.compilation ? BST_CHECKED : BST_UNCHECKED);
    return result;
}

void CQVTMP4MetaDlg::OnGenreChosen()
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TAG_GENRE));
    const int chosen = box ? box->GetCurSel() : CB_ERR;
    if (chosen == CB_ERR)
        return;
    std::string text;
    if (chosen > 0)
        box->GetLBText(chosen, text);
    box->SetWindowText(text.c_str());
}

bool CQVTMP4MetaDlg::Accept()
{
    meta.compilation = IsDlgButtonChecked(IDC_TAG_COMPILATION) == BST_CHECKED ? 1 : 0;
    if (meta.genre == NoGenreText())
        meta.genre.clear();
    return true;
}
