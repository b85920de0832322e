#include "dialogs/EncoderDialogs.h"

#include "dialogs/EncoderSettings.h"
#include "resource_batch.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

CQVTBitrateDlg::CQVTBitrateDlg(CWnd* parent) : CQVTDialog(IDD_ENCODER_BITRATE, parent) {}

BOOL CQVTBitrateDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (int i = 0; i < Mp3BitrateListSize(); ++i)
        SendDlgItemMessage(IDC_ENCODER_LIST, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(Mp3BitrateText(ListIndexToMp3Bitrate(i)).c_str()));
    SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, static_cast<WPARAM>(Mp3BitrateToListIndex(value)));
    return TRUE;
}

void CQVTBitrateDlg::OnOK()
{
    const auto at = static_cast<int>(SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL));
    value = ListIndexToMp3Bitrate(at);
    text = Mp3BitrateText(value);
    WriteMp3BitrateSetting(value);
    EndDialog(IDOK);
}

namespace {

// Fills the list and selects the item equal to the text (case aside), else
// the fallback item.
void FillSelecting(CWnd& dialog, const std::vector<std::string>& items, const std::string& text, int fallback)
{
    dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_RESETCONTENT);
    int selected = fallback;
    for (std::size_t i = 0; i < items.size(); ++i) {
        dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].c_str()));
        if (selected == fallback && ::strcasecmp(items[i].c_str(), text.c_str()) == 0)
            selected = static_cast<int>(i);
    }
    dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

// The selected item's text; false when none is selected.
bool SelectedText(CWnd& dialog, std::string* text)
{
    const auto at = dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL);
    if (at < 0)
        return false;
    const auto length = dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETLBTEXTLEN, static_cast<WPARAM>(at));
    std::string item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    dialog.SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETLBTEXT, static_cast<WPARAM>(at),
                              reinterpret_cast<LPARAM>(item.data()));
    item.resize(std::strlen(item.c_str()));
    *text = item;
    return true;
}

} // namespace

CQVTAACBitrateDlg::CQVTAACBitrateDlg(CWnd* parent) : CQVTDialog(IDD_ENCODER_BITRATE, parent), text(ReadAacBitrateSetting())
{
}

BOOL CQVTAACBitrateDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    FillSelecting(*this, AacBitrateList(), text, 0);
    return TRUE;
}

void CQVTAACBitrateDlg::OnOK()
{
    if (SelectedText(*this, &text))
        WriteAacBitrateSetting(text);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQVT3GPBitrateDlg, CQVTDialog)
ON_BN_CLICKED(IDC_3GP_TYPE_3GP, &CQVT3GPBitrateDlg::OnTypeClicked)
ON_BN_CLICKED(IDC_3GP_TYPE_FULL, &CQVT3GPBitrateDlg::OnTypeClicked)
END_MESSAGE_MAP()

CQVT3GPBitrateDlg::CQVT3GPBitrateDlg(CWnd* parent) : CQVTDialog(IDD_3GP_BITRATE, parent), text(Read3gpBitrateSetting())
{
}

BOOL CQVT3GPBitrateDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    type = Read3gpEncodeType() == 1 ? 1 : 0;
    CheckRadioButton(IDC_3GP_TYPE_3GP, IDC_3GP_TYPE_FULL, type == 1 ? IDC_3GP_TYPE_FULL : IDC_3GP_TYPE_3GP);
    FillList();
    return TRUE;
}

// By the held text, not the previous selection: "48kbps" and
// "128kbps 44100Hz STEREO" where it is not in the list.
void CQVT3GPBitrateDlg::FillList()
{
    FillSelecting(*this, ThreeGpBitrateList(type), text, type == 1 ? 3 : 54);
}

void CQVT3GPBitrateDlg::OnTypeClicked()
{
    type = IsDlgButtonChecked(IDC_3GP_TYPE_FULL) ? 1 : 0;
    FillList();
}

void CQVT3GPBitrateDlg::OnOK()
{
    if (SelectedText(*this, &text))
        Write3gpBitrateSetting(text);
    type = IsDlgButtonChecked(IDC_3GP_TYPE_FULL) ? 1 : 0;
    Write3gpEncodeType(type);
    EndDialog(IDOK);
}

CQVTDSDBitrateDlg::CQVTDSDBitrateDlg(CWnd* parent) : CQVTDialog(IDD_ENCODER_BITRATE, parent), rate(ReadDsdRateSetting())
{
}

BOOL CQVTDSDBitrateDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetWindowText(winui::LoadResourceString(IDS_DSD_RATE_CAPTION).c_str());
    SetDlgItemText(IDC_ENCODER_LABEL, winui::LoadResourceString(IDS_DSD_RATE_LABEL).c_str());
    int selected = 0;
    for (int i = 0; i < DsdRateCount(); ++i) {
        SendDlgItemMessage(IDC_ENCODER_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DsdRateText(DsdRateAt(i))));
        SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(DsdRateAt(i)));
        if (DsdRateAt(i) == rate)
            selected = i;
    }
    SendDlgItemMessage(IDC_ENCODER_LIST, CB_SETCURSEL, static_cast<WPARAM>(selected));
    return TRUE;
}

void CQVTDSDBitrateDlg::OnOK()
{
    const auto at = SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETCURSEL);
    if (at >= 0) {
        rate = static_cast<std::uint32_t>(SendDlgItemMessage(IDC_ENCODER_LIST, CB_GETITEMDATA, static_cast<WPARAM>(at)));
        WriteDsdRateSetting(rate);
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQVTFLACCompLevelDlg, CQVTDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CQVTFLACCompLevelDlg::CQVTFLACCompLevelDlg(CWnd* parent) : CQVTDialog(IDD_FLAC_LEVEL, parent), level(ReadFlacLevelSetting())
{
}

BOOL CQVTFLACCompLevelDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_FLAC_LEVEL_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(0, 8));
    SendDlgItemMessage(IDC_FLAC_LEVEL_SLIDER, TBM_SETPOS, TRUE, level);
    SetDlgItemInt(IDC_FLAC_LEVEL_VALUE, static_cast<UINT>(level), FALSE);
    return TRUE;
}

void CQVTFLACCompLevelDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQVTDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    const auto position = SendDlgItemMessage(IDC_FLAC_LEVEL_SLIDER, TBM_GETPOS);
    SetDlgItemInt(IDC_FLAC_LEVEL_VALUE, static_cast<UINT>(position), FALSE);
}

void CQVTFLACCompLevelDlg::OnOK()
{
    level = static_cast<int>(SendDlgItemMessage(IDC_FLAC_LEVEL_SLIDER, TBM_GETPOS));
    WriteFlacLevelSetting(level);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQVTOggQualityDlg, CQVTDialog)
ON_WM_HSCROLL()
ON_EN_CHANGE(IDC_OGG_BITRATE, &CQVTOggQualityDlg::OnBitrateChanged)
END_MESSAGE_MAP()

CQVTOggQualityDlg::CQVTOggQualityDlg(CWnd* parent) : CQVTDialog(IDD_OGG_QUALITY, parent)
{
    const OggVorbisSetting stored = ReadOggVorbisSettings();
    quality = stored.quality;
    bitrate = stored.bitrate;
    bitrateSpecified = stored.bitrateSpecified;
}

BOOL CQVTOggQualityDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_OGG_QUALITY_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendDlgItemMessage(IDC_OGG_QUALITY_SLIDER, TBM_SETPOS, TRUE, quality);
    rewriting_ = true;
    SetDlgItemInt(IDC_OGG_BITRATE, static_cast<UINT>(bitrate), FALSE);
    rewriting_ = false;
    ApplyQuality();
    return TRUE;
}

// A chosen quality shows its bit rate; a typed bit rate stays.
void CQVTOggQualityDlg::ApplyQuality()
{
    if (bitrateSpecified || quality < 0 || quality > 10)
        return;
    bitrate = OggQualityBitrate(quality);
    rewriting_ = true;
    SetDlgItemInt(IDC_OGG_BITRATE, static_cast<UINT>(bitrate), FALSE);
    rewriting_ = false;
}

// Only the user's typing makes the bit rate the choice, not the dialog's
// own rewriting of the field.
void CQVTOggQualityDlg::OnBitrateChanged()
{
    if (!rewriting_)
        bitrateSpecified = 1;
}

void CQVTOggQualityDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_LINELEFT || nSBCode == SB_LINERIGHT || nSBCode == SB_PAGELEFT || nSBCode == SB_PAGERIGHT ||
        nSBCode == SB_THUMBTRACK) {
        const int moved = static_cast<int>(SendDlgItemMessage(IDC_OGG_QUALITY_SLIDER, TBM_GETPOS));
        if (moved != quality) {
            quality = moved;
            bitrateSpecified = 0;
            ApplyQuality();
        }
    }
    CQVTDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CQVTOggQualityDlg::OnOK()
{
    BOOL valid = FALSE;
    const auto typed = static_cast<int>(GetDlgItemInt(IDC_OGG_BITRATE, &valid, FALSE));
    if (!valid || typed < 45 || typed > 500) {
        ShowMessageBox(this, IDS_OGG_BITRATE_RANGE, 0, MB_OK | MB_ICONWARNING);
        return;
    }
    bitrate = typed;
    quality = static_cast<int>(SendDlgItemMessage(IDC_OGG_QUALITY_SLIDER, TBM_GETPOS));
    WriteOggVorbisSettings({bitrate, quality, bitrateSpecified});
    EndDialog(IDOK);
}
