#include "editorwindow/TagDialogs.h"

#include "resource_tags.h"

CQVTMP3ID3TagV2Dlg::CQVTMP3ID3TagV2Dlg() : CTagFieldDialog(IDD_ID3_TAG)
{
    BindText(IDC_TAG_TITLE, &title);
    BindText(IDC_TAG_ARTIST, &artist);
    BindText(IDC_TAG_ALBUM, &album);
    BindText(IDC_TAG_COMPOSER, &composer);
    BindText(IDC_TAG_COPYRIGHT, &copyright);
    BindText(IDC_TAG_GENRE, &genre);
    BindNumber(IDC_TAG_YEAR, &year);
    BindText(IDC_TAG_TRACK, &track);
    BindText(IDC_TAG_COMMENT, &comment);
}
