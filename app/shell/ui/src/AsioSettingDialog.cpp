#include "shellui/AsioSettingDialog.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioSettings.h"
#include "resource_devices.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Fill(CComboBox& list, const std::vector<std::string>& names, int selection)
{
    list.ResetContent();
    for (const std::string& name : names)
        list.AddString(name.c_str());
    list.SetCurSel(selection >= 0 && selection < static_cast<int>(names.size()) ? selection : 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTASIOSettingDialog, CQVTDialog)
ON_BN_CLICKED(IDC_ASIO_PANEL, &CQVTASIOSettingDialog::OnPanel)
END_MESSAGE_MAP()

CQVTASIOSettingDialog::CQVTASIOSettingDialog(CWnd* parent) : CQVTDialog(IDD_ASIO_SETTINGS, parent) {}

BOOL CQVTASIOSettingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    output_.SubclassDlgItem(IDC_ASIO_OUTPUT, this);
    input_.SubclassDlgItem(IDC_ASIO_INPUT, this);
    clock_.SubclassDlgItem(IDC_ASIO_CLOCK, this);
    format_.SubclassDlgItem(IDC_ASIO_FORMAT, this);
    maxRate_.SubclassDlgItem(IDC_ASIO_MAX_RATE, this);
    Fill(output_, AsioChannelPairNames(false), ReadAsioChoice(kAsioOutputPairKey, 0));
    Fill(input_, AsioChannelPairNames(true), ReadAsioChoice(kAsioInputPairKey, 0));
    Fill(clock_, AsioClockSourceNames(), ReadAsioChoice(kAsioClockSourceKey, 0));
    std::vector<std::string> rates;
    int rateSelection = 0;
    const long stored = ReadAsioMaxFsSetting();
    for (const long value : AsioMaxRateChoices()) {
        if (value == stored)
            rateSelection = static_cast<int>(rates.size());
        char text[32];
        if (value == -1) {
            CString automatic;
            automatic.LoadString(IDS_ASIO_RATE_AUTO);
            std::snprintf(text, sizeof text, "%s", automatic.GetString());
        } else {
            std::snprintf(text, sizeof text, " %6ld", value);
        }
        rates.push_back(text);
    }
    Fill(maxRate_, rates, rateSelection);
    // The format list and the monitor switch are kept but not offered.
    format_.ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_ASIO_DIRECT_MONITOR, ReadAsioDirectMonitorSetting() ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* monitor = GetDlgItem(IDC_ASIO_DIRECT_MONITOR))
        monitor->ShowWindow(SW_HIDE);
    return TRUE;
}

void CQVTASIOSettingDialog::OnPanel()
{
    ShowAsioControlPanel();
}

void CQVTASIOSettingDialog::OnOK()
{
    if (const int pair = output_.GetCurSel(); pair >= 0) {
        WriteAsioChoice(kAsioOutputPairKey, pair);
        SetAsioOutputPair(pair);
    }
    if (const int pair = input_.GetCurSel(); pair >= 0) {
        WriteAsioChoice(kAsioInputPairKey, pair);
        SetAsioInputPair(pair);
    }
    if (const int clock = clock_.GetCurSel(); clock >= 0) {
        WriteAsioChoice(kAsioClockSourceKey, clock);
        SetAsioClockSource(clock);
    }
    WriteAsioChoice(kAsioDirectMonitorKey, IsDlgButtonChecked(IDC_ASIO_DIRECT_MONITOR) == BST_CHECKED ? 1 : 0);
    const int rate = maxRate_.GetCurSel();
    const std::vector<long>& choices = AsioMaxRateChoices();
    WriteAsioMaxFsSetting(rate >= 0 && rate < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(rate)] : -1);
    CQVTDialog::OnOK();
}
