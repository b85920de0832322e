#include "dialogs/BatchConvertDialog.h"

#include "dialogs/ConvertFormats.h"
#include "dialogs/EncoderSettings.h"
#include "resource_batch.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <cstdio>

namespace {

bool HasSettingsDialog(int code)
{
    switch (code) {
    case CONVERT_WMA:
    case CONVERT_MP3:
    case CONVERT_AAC:
    case CONVERT_3GP:
    case CONVERT_3G2:
    case CONVERT_FLAC:
    case CONVERT_OGG:
    case CONVERT_DSF:
    case CONVERT_DFF:
    case CONVERT_WSD: return true;
    default: return false;
    }
}

bool IsDsd(int code)
{
    return code == CONVERT_DSF || code == CONVERT_DFF || code == CONVERT_WSD;
}

std::string Mp3Summary(int value, const std::string& text)
{
    std::string summary = winui::LoadResourceString(IDS_CONVERT_BITRATE) + text;
    if (value > 0)
        summary += " kbps";
    else if (value != -99)
        summary += " Quality";
    return summary;
}

std::string DsdSummary(std::uint32_t rate)
{
    const char* text = DsdRateText(rate);
    return std::string(text ? text : "") + " MHz";
}

std::string WmaSummary(const WmaProfileChoice& choice)
{
    return winui::LoadResourceString(IDS_CONVERT_CODEC) + choice.codecText + "\r\n" +
           winui::LoadResourceString(IDS_CONVERT_FORMAT) + choice.formatText;
}

std::string Printed(unsigned id, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, winui::LoadResourceString(id).c_str(), value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTBatchFileConvDialog, CQVTDialog)
ON_CBN_SELCHANGE(IDC_CONVERT_FORMAT, &CQVTBatchFileConvDialog::OnFormatChange)
ON_BN_CLICKED(IDC_CONVERT_BITRATE, &CQVTBatchFileConvDialog::OnBitrate)
END_MESSAGE_MAP()

CQVTBatchFileConvDialog::CQVTBatchFileConvDialog(CWnd* parent)
    : CQVTDialog(IDD_BATCH_CONVERT, parent), mp3Dialog_(this), aacDialog_(this), threeGpDialog_(this), flacDialog_(this), dsdDialog_(this), oggDialog_(this), wmaDialog_(this)
{
}

void CQVTBatchFileConvDialog::PresetFromStep(const BatchStep& step)
{
    code_ = step.intCount > 0 ? step.ints[0] : CONVERT_WAV;
    const auto& i = step.ints;
    switch (code_) {
    case CONVERT_WMA:
        wmaDialog_.SetSelection(i[5], i[6]);
        wmaDialog_.DescribeSelection(&wma_);
        wmaLoaded_ = true;
        break;
    case CONVERT_MP3:
        mp3Value_ = i[1];
        mp3Loaded_ = true;
        break;
    case CONVERT_AAC:
    case CONVERT_3GP:
    case CONVERT_3G2:
        sharedText_ = step.parameterString;
        sharedLoaded_ = true;
        break;
    case CONVERT_FLAC:
        flacLevel_ = i[1];
        flacPreset_ = true;
        break;
    case CONVERT_OGG:
        oggBitrate_ = i[1];
        oggQuality_ = i[2];
        oggSpecified_ = i[3];
        oggLoaded_ = true;
        break;
    case CONVERT_DSF:
    case CONVERT_DFF:
    case CONVERT_WSD: dsdRate_ = static_cast<std::uint32_t>(i[1]); break;
    default: break;
    }
}

void CQVTBatchFileConvDialog::ResultIntoStep(BatchStep& step) const
{
    step.ints[0] = code_;
    switch (code_) {
    case CONVERT_WMA:
        step.intCount = 7;
        step.ints[1] = static_cast<int>(wma_.version);
        step.ints[2] = static_cast<int>(wma_.index);
        step.ints[3] = wma_.vbr;
        step.ints[4] = wma_.passes;
        step.ints[5] = wma_.codecPosition;
        step.ints[6] = wma_.formatPosition;
        // A custom profile's text is plain ASCII XML.
        step.parameterString.assign(wma_.text.begin(), wma_.text.end());
        break;
    case CONVERT_MP3:
        step.intCount = 2;
        step.ints[1] = mp3Value_;
        break;
    case CONVERT_AAC:
    case CONVERT_3GP:
    case CONVERT_3G2:
        step.intCount = 1;
        step.parameterString = sharedText_;
        break;
    case CONVERT_FLAC:
        step.intCount = 2;
        step.ints[1] = flacLevel_;
        break;
    case CONVERT_OGG:
        step.intCount = 4;
        step.ints[1] = oggBitrate_;
        step.ints[2] = oggQuality_;
        step.ints[3] = oggSpecified_;
        break;
    case CONVERT_DSF:
    case CONVERT_DFF:
    case CONVERT_WSD:
        step.intCount = 2;
        step.ints[1] = static_cast<int>(dsdRate_);
        break;
    default: step.intCount = 1; break;
    }
}

BOOL CQVTBatchFileConvDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    int selected = 0;
    int at = 0;
    for (const ConvertFormat& format : ConvertFormatList()) {
        SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format.listText));
        SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_SETITEMDATA, static_cast<WPARAM>(at), format.code);
        if (format.code == code_)
            selected = at;
        ++at;
    }
    SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(selected));
    // The stored level unless the step brought its own.
    if (!flacPreset_)
        flacLevel_ = flacDialog_.level;
    UpdateBitrateButton();
    UpdateSettingsSummary();
    return TRUE;
}

int CQVTBatchFileConvDialog::SelectedCode()
{
    const auto at = SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETCURSEL);
    return at < 0 ? CONVERT_WAV
                  : static_cast<int>(SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETITEMDATA, static_cast<WPARAM>(at)));
}

void CQVTBatchFileConvDialog::OnFormatChange()
{
    UpdateBitrateButton();
    UpdateSettingsSummary();
}

void CQVTBatchFileConvDialog::UpdateBitrateButton()
{
    if (CWnd* button = GetDlgItem(IDC_CONVERT_BITRATE))
        button->EnableWindow(HasSettingsDialog(SelectedCode()));
}

void CQVTBatchFileConvDialog::ShowSummary(const std::string& text)
{
    SetDlgItemText(IDC_CONVERT_SUMMARY, text.c_str());
}

void CQVTBatchFileConvDialog::UpdateSettingsSummary()
{
    const int code = SelectedCode();
    switch (code) {
    case CONVERT_WMA:
        if (!wmaLoaded_) {
            wmaDialog_.DescribeSelection(&wma_);
            wmaLoaded_ = true;
        }
        ShowSummary(WmaSummary(wma_));
        break;
    case CONVERT_MP3: {
        if (!mp3Loaded_) {
            const Mp3Setting stored = ReadMp3BitrateSetting();
            mp3Value_ = stored.value;
            mp3Loaded_ = true;
        }
        ShowSummary(Mp3Summary(mp3Value_, Mp3BitrateText(mp3Value_)));
        break;
    }
    case CONVERT_AAC:
    case CONVERT_3G2:
        if (!sharedLoaded_) {
            sharedText_ = ReadAacBitrateSetting();
            sharedLoaded_ = true;
        }
        ShowSummary(winui::LoadResourceString(IDS_CONVERT_BITRATE) + sharedText_);
        break;
    case CONVERT_3GP:
        // The shared mark stays: a later AAC choice still loads its own.
        if (!sharedLoaded_)
            sharedText_ = Read3gpBitrateSetting();
        ShowSummary(winui::LoadResourceString(IDS_CONVERT_BITRATE) + sharedText_);
        break;
    case CONVERT_FLAC: ShowSummary(Printed(IDS_CONVERT_COMPRESS_LEVEL, flacLevel_)); break;
    case CONVERT_OGG: {
        if (!oggLoaded_) {
            const OggVorbisSetting stored = ReadOggVorbisSettings();
            oggBitrate_ = stored.bitrate;
            oggQuality_ = stored.quality;
            oggSpecified_ = stored.bitrateSpecified;
            oggLoaded_ = true;
            ShowSummary(Printed(IDS_CONVERT_BITRATE_KBPS, oggBitrate_));
        } else {
            ShowSummary(Printed(IDS_CONVERT_BITRATE_KBPS, oggSpecified_ ? oggBitrate_ : OggQualityBitrate(oggQuality_)));
        }
        break;
    }
    case CONVERT_DSF:
    case CONVERT_DFF:
    case CONVERT_WSD:
        if (dsdRate_ == 0)
            dsdRate_ = ReadDsdRateSetting();
        ShowSummary(DsdSummary(dsdRate_));
        break;
    default: ShowSummary({}); break;
    }
}

void CQVTBatchFileConvDialog::OnBitrate()
{
    const int code = SelectedCode();
    if (code == CONVERT_WMA) {
        if (wmaDialog_.DoModal() != IDOK)
            return;
        wma_ = wmaDialog_.Result();
        wmaLoaded_ = true;
        ShowSummary(WmaSummary(wma_));
    } else if (code == CONVERT_MP3) {
        mp3Dialog_.value = mp3Value_;
        if (mp3Dialog_.DoModal() != IDOK)
            return;
        mp3Value_ = mp3Dialog_.value;
        mp3Loaded_ = true;
        ShowSummary(Mp3Summary(mp3Value_, mp3Dialog_.text));
    } else if (code == CONVERT_AAC || code == CONVERT_3G2 || code == CONVERT_3GP) {
        if (code == CONVERT_3GP) {
            threeGpDialog_.text = sharedText_;
            if (threeGpDialog_.DoModal() != IDOK)
                return;
            sharedText_ = threeGpDialog_.text;
        } else {
            aacDialog_.text = sharedText_;
            if (aacDialog_.DoModal() != IDOK)
                return;
            sharedText_ = aacDialog_.text;
        }
        ShowSummary(winui::LoadResourceString(IDS_CONVERT_BITRATE) + sharedText_);
    } else if (code == CONVERT_FLAC) {
        if (flacDialog_.DoModal() != IDOK)
            return;
        flacLevel_ = flacDialog_.level;
        ShowSummary(Printed(IDS_CONVERT_COMPRESS_LEVEL, flacLevel_));
    } else if (code == CONVERT_OGG) {
        oggDialog_.bitrate = oggBitrate_;
        oggDialog_.quality = oggQuality_;
        oggDialog_.bitrateSpecified = oggSpecified_;
        if (oggDialog_.DoModal() != IDOK)
            return;
        oggBitrate_ = oggDialog_.bitrate;
        oggQuality_ = oggDialog_.quality;
        oggSpecified_ = oggDialog_.bitrateSpecified;
        oggLoaded_ = true;
        ShowSummary(Printed(IDS_CONVERT_BITRATE_KBPS, oggBitrate_));
    } else if (IsDsd(code)) {
        if (dsdDialog_.DoModal() != IDOK)
            return;
        dsdRate_ = dsdDialog_.rate;
        ShowSummary(DsdSummary(dsdRate_));
    }
}

void CQVTBatchFileConvDialog::OnOK()
{
    code_ = SelectedCode();
    GetDlgItemText(IDC_CONVERT_SUMMARY, summary_);
    const auto at = SendDlgItemMessage(IDC_CONVERT_FORMAT, CB_GETCURSEL);
    formatText_.clear();
    if (at >= 0)
        formatText_ = GetConvertFormatName(code_);
    EndDialog(IDOK);
}
