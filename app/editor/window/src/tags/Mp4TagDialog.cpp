#include "editorwindow/TagDialogs.h"

#include "resource_tags.h"

namespace {

// The texts come back from the file in buffers of this many bytes.
constexpr int kTextBytes = 1530;

} // namespace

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
    const BOOL result = CTagFieldDialog::OnInitDialog();
    CheckDlgButton(IDC_TAG_COMPILATION, meta.compilation ? BST_CHECKED : BST_UNCHECKED);
    return result;
}

bool CQVTMP4MetaDlg::Accept()
{
    meta.compilation = IsDlgButtonChecked(IDC_TAG_COMPILATION) == BST_CHECKED ? 1 : 0;
    return true;
}
