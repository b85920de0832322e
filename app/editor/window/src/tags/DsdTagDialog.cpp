#include "editorwindow/TagDialogs.h"

#include "imagekit/PictureImage.h"
#include "resource_tags.h"
#include "winui/FileDialog.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The record's texts hold 513 bytes and a terminator.
constexpr int kTextBytes = 513;

} // namespace

BEGIN_MESSAGE_MAP(CQVTDSDID3TagV2Dlg, CTagFieldDialog)
ON_BN_CLICKED(IDC_TAG_PICTURE_CHOOSE, &CQVTDSDID3TagV2Dlg::OnChoosePicture)
END_MESSAGE_MAP()

CQVTDSDID3TagV2Dlg::CQVTDSDID3TagV2Dlg() : CTagFieldDialog(IDD_DSD_TAG)
{
    BindText(IDC_TAG_TITLE, &title, kTextBytes);
    BindText(IDC_TAG_ARTIST, &artist, kTextBytes);
    BindText(IDC_TAG_ALBUM, &album, kTextBytes);
    BindText(IDC_TAG_COMPOSER, &composer, kTextBytes);
    BindText(IDC_TAG_COPYRIGHT, &copyright, kTextBytes);
    BindText(IDC_TAG_GENRE, &genre, kTextBytes);
    BindNumber(IDC_TAG_YEAR, &year);
    BindText(IDC_TAG_TRACK, &track, kTextBytes);
    BindText(IDC_TAG_COMMENT, &comment, kTextBytes);
}

BOOL CQVTDSDID3TagV2Dlg::OnInitDialog()
{
    const BOOL result = CTagFieldDialog::OnInitDialog();
    ShowPicture(picture, picture ? static_cast<std::size_t>(pictureSize) : 0, std::string());
    return result;
}

// What the picture is: its format and size, or its file's name.
void CQVTDSDID3TagV2Dlg::ShowPicture(const unsigned char* bytes, std::size_t size, const std::string& name)
{
    CString text(name.c_str());
    if (name.empty())
        text.LoadString(IDS_TAG_NO_PICTURE);
    for (const auto& [format, label] : {std::pair{imagekit::kFormatJpeg, "JPEG"}, std::pair{imagekit::kFormatPng, "PNG"}}) {
        imagekit::PictureImage image;
        if (!bytes || size == 0 || !image.Decode(bytes, size, format))
            continue;
        CString pattern;
        pattern.LoadString(IDS_TAG_PICTURE_TEXT);
        char line[512];
        std::snprintf(line, sizeof line, pattern.GetString(), name.empty() ? label : name.c_str(), image.Width(),
                      image.Height());
        text = line;
        break;
    }
    SetDlgItemText(IDC_TAG_PICTURE_INFO, text.GetString());
}

void CQVTDSDID3TagV2Dlg::OnChoosePicture()
{
    CString filter;
    filter.LoadString(IDS_TAG_PICTURE_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.GetString(), this);
    if (dialog.DoModal() != IDOK)
        return;
    picturePath = dialog.GetPathName().GetString();
    std::ifstream in(picturePath, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t slash = picturePath.find_last_of('/');
    ShowPicture(bytes.data(), bytes.size(), picturePath.substr(slash == std::string::npos ? 0 : slash + 1));
}
