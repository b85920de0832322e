#include "editorwindow/TagDialogs.h"

#include "imagekit/PictureImage.h"
#include "resource_tags.h"
#include "winui/FileDialog.h"

#include <algorithm>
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
ON_WM_DRAWITEM()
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

CQVTDSDID3TagV2Dlg::~CQVTDSDID3TagV2Dlg() = default;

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
    shown_.reset();
    for (const auto& [format, label] : {std::pair{imagekit::kFormatJpeg, "JPEG"}, std::pair{imagekit::kFormatPng, "PNG"}}) {
        auto image = std::make_unique<imagekit::PictureImage>();
        if (!bytes || size == 0 || !image->Decode(bytes, size, format))
            continue;
        CString pattern;
        pattern.LoadString(IDS_TAG_PICTURE_TEXT);
        char line[512];
        std::snprintf(line, sizeof line, pattern.GetString(), name.empty() ? label : name.c_str(), image->Width(),
                      image->Height());
        text = line;
        shown_ = std::move(image);
        break;
    }
    SetDlgItemText(IDC_TAG_PICTURE_INFO, text.GetString());
    if (CWnd* box = GetDlgItem(IDC_TAG_PICTURE))
        box->Invalidate();
}

// The picture as large as the box holds it, its proportions kept, centred.
void CQVTDSDID3TagV2Dlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != IDC_TAG_PICTURE) {
        CTagFieldDialog::OnDrawItem(id, item);
        return;
    }
    RECT box = item->rcItem;
    FillRect(item->hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item->hDC, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (!shown_ || shown_->Width() <= 0 || shown_->Height() <= 0)
        return;
    const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    const double scale = std::min(static_cast<double>(boxWidth) / shown_->Width(),
                                  static_cast<double>(boxHeight) / shown_->Height());
    const int width = std::max(1, static_cast<int>(shown_->Width() * scale));
    const int height = std::max(1, static_cast<int>(shown_->Height() * scale));
    shown_->Draw(item->hDC, box.left + (boxWidth - width) / 2, box.top + (boxHeight - height) / 2, width, height);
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
