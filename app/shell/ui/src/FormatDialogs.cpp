#include "shellui/FormatDialogs.h"

#include "document/ImportPcmConverters.h"
#include "resource_format_dialogs.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int kDecodeRates[] = {44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000, 705600, 768000};

std::string RateText(int rate)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6d Hz", rate);
    return text;
}

// The first checked button of first..last, as an offset; -1 when none is.
int CheckedOffset(CWnd& dialog, int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
            return id - first;
    return -1;
}

} // namespace

DecodeFormat& ProcessDecodeFormat()
{
    static DecodeFormat format;
    return format;
}

IMPLEMENT_DYNAMIC(CQVTDecordFormatDialog, CQVTDialog)

CQVTDecordFormatDialog::CQVTDecordFormatDialog(CWnd* pParent) : CQVTDialog(IDD_DECODE_FORMAT, pParent) {}

BOOL CQVTDecordFormatDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    const DecodeFormat& format = ProcessDecodeFormat();
    bits_ = format.bits;
    rate_ = format.rate;
    CheckRadioButton(IDC_DECODE_16BIT, IDC_DECODE_32BIT, bits_ / 8 + 1029);
    rates_.SubclassDlgItem(IDC_DECODE_RATE, this);
    int selection = 0;
    for (int rate : kDecodeRates) {
        if (rate > maximumRate_)
            break;
        const int index = rates_.AddString(RateText(rate).c_str());
        if (rate == rate_)
            selection = index;
    }
    rates_.SetCurSel(selection);
    return TRUE;
}

void CQVTDecordFormatDialog::OnOK()
{
    const int bitsOffset = CheckedOffset(*this, IDC_DECODE_16BIT, IDC_DECODE_32BIT);
    if (bitsOffset >= 0)
        bits_ = 8 * (IDC_DECODE_16BIT + bitsOffset - 1029);
    const int selection = rates_.GetCurSel();
    if (selection >= 0 && selection < static_cast<int>(std::size(kDecodeRates)))
        rate_ = kDecodeRates[selection];
    ProcessDecodeFormat() = {bits_, rate_};
    CQVTDialog::OnOK();
}

IMPLEMENT_DYNAMIC(CAudioFormatDlg, CQVTDialog)

CAudioFormatDlg::CAudioFormatDlg(CWnd* pParent, int byteOrderPosition)
    : CQVTDialog(IDD_RAW_FORMAT, pParent), m_byteOrderPosition(byteOrderPosition)
{
}

BOOL CAudioFormatDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckRadioButton(IDC_RAW_8BIT, IDC_RAW_24BIT, IDC_RAW_8BIT + m_bitPosition);
    CheckRadioButton(IDC_RAW_MONO, IDC_RAW_STEREO, IDC_RAW_MONO + m_channelPosition);
    CheckRadioButton(IDC_RAW_LITTLE_ENDIAN, IDC_RAW_BIG_ENDIAN, IDC_RAW_LITTLE_ENDIAN + m_byteOrderPosition);
    rates_.SubclassDlgItem(IDC_RAW_RATE, this);
    for (int index = 0; index < kRawFormatRateCount; ++index)
        rates_.AddString(RateText(RawFormatRate(index)).c_str());
    rates_.SetCurSel(m_ratePosition);
    return TRUE;
}

void CAudioFormatDlg::OnOK()
{
    if (const int bits = CheckedOffset(*this, IDC_RAW_8BIT, IDC_RAW_24BIT); bits >= 0)
        m_bitPosition = bits;
    if (const int channels = CheckedOffset(*this, IDC_RAW_MONO, IDC_RAW_STEREO); channels >= 0)
        m_channelPosition = channels;
    if (const int order = CheckedOffset(*this, IDC_RAW_LITTLE_ENDIAN, IDC_RAW_BIG_ENDIAN); order >= 0)
        m_byteOrderPosition = order;
    if (const int rate = rates_.GetCurSel(); rate >= 0)
        m_ratePosition = rate;
    CQVTDialog::OnOK();
}

bool RunAudioFormatDialog(HWND owner, RawFormatChoice& choice)
{
    CAudioFormatDlg dialog(owner ? CWnd::FromHandle(owner) : nullptr, choice.byteOrder);
    dialog.m_ratePosition = choice.rateIndex;
    dialog.m_bitPosition = choice.bitsIndex;
    dialog.m_channelPosition = choice.channelIndex;
    if (dialog.DoModal() != IDOK)
        return false;
    choice.rateIndex = dialog.m_ratePosition;
    choice.bitsIndex = dialog.m_bitPosition;
    choice.channelIndex = dialog.m_channelPosition;
    choice.byteOrder = dialog.m_byteOrderPosition;
    return true;
}
