#include "shellui/MarkerEditDialog.h"

#include "shellui/ResourceText.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/FileDialogs.h"

#include "resource_editor_views.h"
#include "resource_marker_edit.h"
#include "resource_shell_dialogs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

constexpr std::array<UINT, 5> kTypeButtons{IDC_MARKEDIT_GENERIC, IDC_MARKEDIT_DIVISION, IDC_MARKEDIT_REGION_START,
                                           IDC_MARKEDIT_REGION_END, IDC_MARKEDIT_CHAPTER};
constexpr std::array<UINT, 10> kChapterControls{IDC_MARKEDIT_CHAPTER_GROUP, IDC_MARKEDIT_URL_TITLE_LABEL,
                                                IDC_MARKEDIT_URL_LABEL,     IDC_MARKEDIT_PICTURE_LABEL,
                                                IDC_MARKEDIT_PICTURE_FRAME, IDC_MARKEDIT_URL_TITLE,
                                                IDC_MARKEDIT_URL,           IDC_MARKEDIT_PICTURE,
                                                IDC_MARKEDIT_BROWSE,        IDC_MARKEDIT_DELETE};
constexpr std::size_t kNameLimit = 40;
constexpr std::size_t kPictureReadPiece = 4096;

std::string ItemText(const CWnd* dialog, UINT id)
{
    std::string text;
    dialog->GetDlgItemText(static_cast<int>(id), text);
    return text;
}

std::int64_t PositionToMs(std::int64_t position, std::uint32_t rate)
{
    return rate ? static_cast<std::int64_t>(static_cast<double>(position) / rate * 1000.0) : 0;
}

BOOL ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FALSE;
    char piece[kPictureReadPiece];
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
        bytes->insert(bytes->end(), piece, piece + in.gcount());
    return TRUE;
}

} // namespace

CQVTWaveMarkEditDlg::CQVTWaveMarkEditDlg(std::int64_t position, const std::string& name, int type,
                                         std::int64_t maxPosition, std::uint32_t sampleRate,
                                         const std::string& urlTitle, const std::string& url,
                                         const CMarkerImageRef& picture, CWnd* parent)
    : CQVTDialog(IDD_MARKER_EDIT, parent), position_(position == -1 ? 0 : position), maxPosition_(maxPosition),
      sampleRate_(sampleRate), name_(name.substr(0, kNameLimit)), type_(std::clamp(type, 0, 4)),
      urlTitle_(urlTitle), url_(url)
{
    picture_.Assign(picture);
}

BOOL CQVTWaveMarkEditDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_MARKEDIT_MINUTES, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_MARKEDIT_SECONDS, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_MARKEDIT_MS, EM_LIMITTEXT, 3);
    SendDlgItemMessage(IDC_MARKEDIT_SAMPLES, EM_LIMITTEXT, 11);
    SendDlgItemMessage(IDC_MARKEDIT_NAME, EM_LIMITTEXT, kNameLimit);
    SendDlgItemMessage(IDC_MARKEDIT_MINUTES_SPIN, UDM_SETRANGE32, 0, 32767);
    SendDlgItemMessage(IDC_MARKEDIT_SECONDS_SPIN, UDM_SETRANGE32, 0, 59);
    SendDlgItemMessage(IDC_MARKEDIT_MS_SPIN, UDM_SETRANGE32, 0, 999);
    pictureView_.SubclassDlgItem(IDC_MARKEDIT_PICTURE, this);

    ShowTimeFields();
    SetDlgItemText(IDC_MARKEDIT_SAMPLES, std::to_string(position_).c_str());
    SetDlgItemText(IDC_MARKEDIT_NAME, name_.c_str());
    SetDlgItemText(IDC_MARKEDIT_URL_TITLE, urlTitle_.c_str());
    SetDlgItemText(IDC_MARKEDIT_URL, url_.c_str());
    CheckRadioButton(IDC_MARKEDIT_GENERIC, IDC_MARKEDIT_CHAPTER, static_cast<int>(kTypeButtons[type_]));
    if (!caption_.empty())
        SetWindowText(caption_.c_str());

    if (several_) {
        for (UINT id : {IDC_MARKEDIT_MINUTES, IDC_MARKEDIT_SECONDS, IDC_MARKEDIT_MS, IDC_MARKEDIT_SAMPLES,
                        IDC_MARKEDIT_MINUTES_SPIN, IDC_MARKEDIT_SECONDS_SPIN, IDC_MARKEDIT_MS_SPIN, IDC_MARKEDIT_NAME,
                        IDC_MARKEDIT_URL_TITLE, IDC_MARKEDIT_URL, IDC_MARKEDIT_PICTURE, IDC_MARKEDIT_BROWSE,
                        IDC_MARKEDIT_DELETE})
            GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
    } else {
        std::size_t size = 0;
        const unsigned char* bytes = picture_.GetData(&size);
        pictureView_.SetImageData(bytes, size);
    }

    CRect window, group;
    GetWindowRect(&window);
    GetDlgItem(IDC_MARKEDIT_CHAPTER_GROUP)->GetWindowRect(&group);
    fullHeight_ = window.Height();
    compactHeight_ = fullHeight_ - group.Height();
    ready_ = TRUE;
    UpdateLayout();
    return TRUE;
}

void CQVTWaveMarkEditDlg::UpdateLayout()
{
    const BOOL chapter = type_ == MARK_CHAPTER;
    if (chapter != chapterShown_) {
        CRect groupClient;
        GetDlgItem(IDC_MARKEDIT_CHAPTER_GROUP)->GetClientRect(&groupClient);
        const int shift = chapter ? groupClient.Height() : -groupClient.Height();
        std::vector<UINT> buttons{IDOK, IDCANCEL};
        if (OptionsJapaneseUi())
            buttons.push_back(IDC_MARKEDIT_HELP);
        for (UINT id : buttons) {
            CWnd* button = GetDlgItem(static_cast<int>(id));
            if (!button)
                continue;
            CRect place;
            button->GetWindowRect(&place);
            ScreenToClient(&place);
            button->SetWindowPos(nullptr, place.left, place.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    for (UINT id : kChapterControls)
        GetDlgItem(static_cast<int>(id))->ShowWindow(chapter ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_MARKEDIT_NAME_LABEL,
                   LoadResourceText(chapter ? IDS_MARKEDIT_CHAPTER_TITLE : IDS_MARKEDIT_COMMENT).c_str());
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), chapter ? fullHeight_ : compactHeight_, SWP_NOMOVE | SWP_NOZORDER);
    chapterShown_ = chapter;
}

void CQVTWaveMarkEditDlg::ShowTimeFields()
{
    // Stored before they are written, so the edits' change handlers see nothing new.
    const std::int64_t ms = PositionToMs(position_, sampleRate_);
    const std::int64_t wholeSeconds = ms / 1000;
    minutes_ = static_cast<int>(wholeSeconds / 60);
    seconds_ = static_cast<int>(wholeSeconds - static_cast<std::int64_t>(minutes_) * 60);
    milliseconds_ = static_cast<int>(ms % 1000);
    SetDlgItemText(IDC_MARKEDIT_MINUTES, std::to_string(minutes_).c_str());
    SetDlgItemText(IDC_MARKEDIT_SECONDS, std::to_string(seconds_).c_str());
    SetDlgItemText(IDC_MARKEDIT_MS, std::to_string(milliseconds_).c_str());
}

void CQVTWaveMarkEditDlg::ShowSampleField()
{
    const double ms = (static_cast<double>(minutes_) * 60.0 + seconds_) * 1000.0 + milliseconds_;
    position_ = static_cast<std::int64_t>(ms / 1000.0 * sampleRate_);
    SetDlgItemText(IDC_MARKEDIT_SAMPLES, std::to_string(position_).c_str());
}

unsigned CQVTWaveMarkEditDlg::SpinValue(UINT spinId) const
{
    // The 16-bit position: its high word is set when the text is no number in range.
    return static_cast<unsigned>(SendDlgItemMessage(static_cast<int>(spinId), UDM_GETPOS));
}

void CQVTWaveMarkEditDlg::OnMinutesChanged()
{
    const int minutes = std::atoi(ItemText(this, IDC_MARKEDIT_MINUTES).c_str());
    if (minutes == minutes_)
        return;
    minutes_ = minutes;
    ShowSampleField();
}

void CQVTWaveMarkEditDlg::OnSecondsChanged()
{
    BOOL error = FALSE;
    int seconds = static_cast<int>(
        SendDlgItemMessage(IDC_MARKEDIT_SECONDS_SPIN, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    if (error) {
        seconds = std::clamp(std::atoi(ItemText(this, IDC_MARKEDIT_SECONDS).c_str()), 0, 59);
        SetDlgItemText(IDC_MARKEDIT_SECONDS, std::to_string(seconds).c_str());
    }
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    ShowSampleField();
}

void CQVTWaveMarkEditDlg::OnMillisecondsChanged()
{
    // A rejected text keeps its error part, so OK refuses it.
    const int ms = static_cast<int>(SpinValue(IDC_MARKEDIT_MS_SPIN));
    if (ms == milliseconds_)
        return;
    milliseconds_ = ms;
    ShowSampleField();
}

void CQVTWaveMarkEditDlg::OnSamplesChanged()
{
    const auto position = static_cast<std::int64_t>(std::strtod(ItemText(this, IDC_MARKEDIT_SAMPLES).c_str(), nullptr));
    if (position == position_)
        return;
    position_ = position;
    ShowTimeFields();
}

int CQVTWaveMarkEditDlg::CheckedType() const
{
    for (std::size_t type = 0; type < kTypeButtons.size(); ++type)
        if (IsDlgButtonChecked(static_cast<int>(kTypeButtons[type])))
            return static_cast<int>(type);
    return type_;
}

void CQVTWaveMarkEditDlg::ReadTexts()
{
    name_ = ItemText(this, IDC_MARKEDIT_NAME).substr(0, kNameLimit);
    type_ = CheckedType();
    urlTitle_ = ItemText(this, IDC_MARKEDIT_URL_TITLE);
    url_ = ItemText(this, IDC_MARKEDIT_URL);
}

void CQVTWaveMarkEditDlg::OnTypeClicked()
{
    ReadTexts();
    UpdateLayout();
}

void CQVTWaveMarkEditDlg::OnBrowse()
{
    const std::string filter = LoadResourceText(IDS_MARKEDIT_PICTURE_FILTER);
    CQVTSpecialListViewFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(),
                                         this);
    // Pictures are looked for in thumbnails, whatever view the last dialog had.
    dialog.SetViewModeKey(FCIDM_SHVIEW_THUMBNAIL, nullptr, nullptr);
    if (dialog.DoModal() == IDOK) {
        std::vector<unsigned char> bytes;
        if (ReadWholeFile(dialog.GetPathName().GetString(), &bytes))
            picture_.SetBytes(bytes.data(), bytes.size());
    }
    std::size_t size = 0;
    const unsigned char* data = picture_.GetData(&size);
    pictureView_.SetImageData(data, size);
    ShowWindow(SW_SHOWNORMAL);
}

void CQVTWaveMarkEditDlg::OnDeletePicture()
{
    picture_.SetBytes(nullptr, 0);
    pictureView_.ClearImage();
}

BOOL CQVTWaveMarkEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE && ready_) {
        switch (id) {
        case IDC_MARKEDIT_MINUTES: OnMinutesChanged(); return TRUE;
        case IDC_MARKEDIT_SECONDS: OnSecondsChanged(); return TRUE;
        case IDC_MARKEDIT_MS: OnMillisecondsChanged(); return TRUE;
        case IDC_MARKEDIT_SAMPLES: OnSamplesChanged(); return TRUE;
        default: break;
        }
    }
    if (code == BN_CLICKED) {
        if (std::find(kTypeButtons.begin(), kTypeButtons.end(), id) != kTypeButtons.end()) {
            OnTypeClicked();
            return TRUE;
        }
        switch (id) {
        case IDC_MARKEDIT_BROWSE: OnBrowse(); return TRUE;
        case IDC_MARKEDIT_DELETE: OnDeletePicture(); return TRUE;
        case IDC_MARKEDIT_HELP:
            if (HWND frame = GetMainFrameHwnd())
                ::SendMessage(frame, WM_COMMAND, IDC_MARKEDIT_HELP, 0);
            return TRUE;
        default: break;
        }
    }
    return CQVTDialog::OnCommand(wParam, lParam);
}

void CQVTWaveMarkEditDlg::OnOK()
{
    if (SpinValue(IDC_MARKEDIT_MS_SPIN) > 1000) {
        ShowMessageBox(this, IDS_RANGE_MS_LIMIT, IDS_PRODUCT_TITLE, MB_OK);
        return;
    }
    if (SpinValue(IDC_MARKEDIT_SECONDS_SPIN) > 60) {
        ShowMessageBox(this, IDS_RANGE_SEC_LIMIT, IDS_PRODUCT_TITLE, MB_OK);
        return;
    }
    position_ = std::min(position_, maxPosition_);
    if (CheckedType() != MARK_CHAPTER) {
        picture_.SetBytes(nullptr, 0);
        SetDlgItemText(IDC_MARKEDIT_URL_TITLE, "");
        SetDlgItemText(IDC_MARKEDIT_URL, "");
    }
    ReadTexts();
    CQVTDialog::OnOK();
}

BOOL RunMarkerEditDialog(MarkerEditRequest& request, CWnd* owner)
{
    MarkInfo& marker = request.marker;
    CQVTWaveMarkEditDlg dialog(marker.position, marker.name, marker.type, request.documentLength,
                               static_cast<std::uint32_t>(request.sampleRate), marker.firstText, marker.secondText,
                               marker.picture, owner);
    dialog.SetCaption(LoadResourceText(request.captionId));
    dialog.SetSeveralMarkers(request.multiMarker);
    dialog.m_nIDHelp = request.helpContext;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    marker.position = dialog.GetPosition();
    marker.name = dialog.GetName();
    marker.type = dialog.GetType();
    marker.firstText = dialog.GetUrlTitle();
    marker.secondText = dialog.GetUrl();
    marker.picture.Assign(dialog.GetPicture());
    return TRUE;
}
