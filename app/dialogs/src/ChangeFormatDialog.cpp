#include "dialogs/ChangeFormatDialog.h"

#include "resource_editing_dialogs.h"

#include <iterator>

namespace {

constexpr struct {
    const char* text;
    std::uint32_t rate;
} kRates[] = {{"  4000 Hz", 4000},     {"  8000 Hz", 8000},     {" 11025 Hz", 11025},   {" 16000 Hz", 16000},
              {" 22050 Hz", 22050},    {" 24000 Hz", 24000},    {" 32000 Hz", 32000},   {" 44100 Hz", 44100},
              {" 48000 Hz", 48000},    {" 88200 Hz", 88200},    {" 96000 Hz", 96000},   {"176400 Hz", 176400},
              {"192000 Hz", 192000},   {"352800 Hz", 352800},   {"384000 Hz", 384000},  {"705600 Hz", 705600},
              {"768000 Hz", 768000}};

constexpr int kDefaultPosition = 7; // 44100 Hz

} // namespace

int SampleRateListPosition(std::uint32_t rate)
{
    for (int i = 0; i < static_cast<int>(std::size(kRates)); ++i)
        if (kRates[i].rate == rate)
            return i;
    return kDefaultPosition;
}

std::uint32_t SampleRateAt(int position)
{
    if (position < 0 || position >= static_cast<int>(std::size(kRates)))
        return kRates[kDefaultPosition].rate;
    return kRates[position].rate;
}

void FillSampleRateList(CWnd* dialog, int comboId, std::uint32_t rate)
{
    dialog->SendDlgItemMessage(comboId, CB_RESETCONTENT);
    for (const auto& entry : kRates)
        dialog->SendDlgItemMessage(comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
    dialog->SendDlgItemMessage(comboId, CB_SETCURSEL, SampleRateListPosition(rate));
}

CQVTWaveChangeFormattDialog::CQVTWaveChangeFormattDialog(CWnd* parent, bool batch)
    : CQVTDialog(IDD_CHANGE_FORMAT, parent), batch_(batch)
{
}

BOOL CQVTWaveChangeFormattDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (int id : {IDC_FORMAT_24BIT, IDC_FORMAT_32BIT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(TRUE);
    CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, bitsPerSample / 8 + IDC_FORMAT_8BIT - 1);
    CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, channels / 2 + IDC_FORMAT_MONO);
    FillSampleRateList(this, IDC_FORMAT_RATE, sampleRate);
    if (batch_)
        SetDlgItemText(IDOK, "OK");
    return TRUE;
}

void CQVTWaveChangeFormattDialog::OnOK()
{
    for (int id = IDC_FORMAT_8BIT; id <= IDC_FORMAT_32BIT; ++id)
        if (IsDlgButtonChecked(id))
            bitsPerSample = static_cast<std::uint16_t>((id - IDC_FORMAT_8BIT + 1) * 8);
    channels = IsDlgButtonChecked(IDC_FORMAT_STEREO) ? 2 : 1;
    sampleRate = SampleRateAt(static_cast<int>(SendDlgItemMessage(IDC_FORMAT_RATE, CB_GETCURSEL)));
    EndDialog(IDOK);
}
