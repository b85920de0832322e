#include "editorwindow/TagDialogs.h"

#include "resource_tags.h"

#include <cstdio>

CQVTOggTaginfoDlg::CQVTOggTaginfoDlg(bool flac) : CTagFieldDialog(IDD_VORBIS_TAG), flac_(flac)
{
    BindText(IDC_TAG_TITLE, &title);
    BindText(IDC_TAG_ARTIST, &artist);
    BindText(IDC_TAG_ALBUM, &album);
    BindText(IDC_TAG_DATE, &date);
    BindText(IDC_TAG_GENRE, &genre);
    BindText(IDC_TAG_TRACK, &track);
    BindText(IDC_TAG_COMMENTS, &commentLines_);
}

BOOL CQVTOggTaginfoDlg::OnInitDialog()
{
    commentLines_.clear();
    for (const std::string& line : comments)
        commentLines_ += (commentLines_.empty() ? "" : "\r\n") + line;
    const BOOL result = CTagFieldDialog::OnInitDialog();
    if (flac_) {
        CString caption;
        caption.LoadString(IDS_TAG_FLAC_CAPTION);
        SetWindowText(caption.GetString());
    }
    return result;
}

bool CQVTOggTaginfoDlg::Accept()
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= commentLines_.size()) {
        std::size_t end = commentLines_.find('\n', at);
        if (end == std::string::npos)
            end = commentLines_.size();
        std::string line = commentLines_.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = end + 1;
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            CString format;
            format.LoadString(IDS_TAG_COMMENT_LINE);
            char message[1024];
            std::snprintf(message, sizeof message, format.GetString(), line.c_str());
            MessageBox(message, nullptr, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        lines.push_back(line);
    }
    comments = std::move(lines);
    return true;
}
