#include "shellui/TouchSettingPage.h"

#include "shellui/OptionsMessages.h"
#include "shellui/TouchInput.h"

#include "resource_options.h"
#include "shell/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr float kZoomRatiosX[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f};
constexpr float kZoomRatiosY[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
constexpr float kDecelerations[] = {0.5f, 0.3f, 0.1f, 0.075f, 0.05f, 0.01f, 0.003f, 0.001f};
constexpr int kTapStepsMin = 1;
constexpr int kTapStepsMax = 4;
constexpr int Entries(const auto& table)
{
    return static_cast<int>(std::size(table));
}

constexpr int kSliders[] = {IDC_TOUCH_ZOOM_X, IDC_TOUCH_ZOOM_Y, IDC_TOUCH_TAP_STEPS, IDC_TOUCH_TAP_SPIN,
                            IDC_TOUCH_DECELERATION};

} // namespace

BEGIN_MESSAGE_MAP(CQVTTouchSettingPage, CQVTPropertyPage)
ON_BN_CLICKED(IDC_TOUCH_ENABLE, &CQVTTouchSettingPage::OnEnableClicked)
ON_EN_CHANGE(IDC_TOUCH_TAP_STEPS, &CQVTTouchSettingPage::OnChanged)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CQVTTouchSettingPage::CQVTTouchSettingPage() : CQVTPropertyPage(IDD_TOUCH_SETTINGS) {}

int CQVTTouchSettingPage::RisingTablePosition(const float* table, int count, float value)
{
    int leading = 0;
    while (leading < count && table[leading] <= value)
        ++leading;
    return std::max(0, leading - 1);
}

int CQVTTouchSettingPage::FallingTablePosition(const float* table, int count, float value)
{
    int leading = 0;
    while (leading < count && table[leading] >= value)
        ++leading;
    return std::max(0, leading - 1);
}

BOOL CQVTTouchSettingPage::OnInitDialog()
{
    CQVTPropertyPage::OnInitDialog();
    SendDlgItemMessage(IDC_TOUCH_TAP_STEPS, EM_LIMITTEXT, 1);
    SendDlgItemMessage(IDC_TOUCH_TAP_SPIN, UDM_SETRANGE32, kTapStepsMin, kTapStepsMax);
    SendDlgItemMessage(IDC_TOUCH_ZOOM_X, TBM_SETRANGE, TRUE, MAKELPARAM(0, Entries(kZoomRatiosX) - 1));
    SendDlgItemMessage(IDC_TOUCH_ZOOM_Y, TBM_SETRANGE, TRUE, MAKELPARAM(0, Entries(kZoomRatiosY) - 1));
    SendDlgItemMessage(IDC_TOUCH_DECELERATION, TBM_SETRANGE, TRUE, MAKELPARAM(0, Entries(kDecelerations) - 1));

    deviceEnable_ = ReadIntSetting("TouchSettings", "DeviceEnable", deviceEnable_, kSettingsFileName, TRUE);
    CheckDlgButton(IDC_TOUCH_ENABLE, deviceEnable_ ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(IDC_TOUCH_TAP_STEPS, static_cast<UINT>(GetTouchZoomTimesAtTap()), FALSE);

    float ratioX = 0, ratioY = 0;
    GetTouchZoomRatios(&ratioX, &ratioY);
    SendDlgItemMessage(IDC_TOUCH_ZOOM_X, TBM_SETPOS, TRUE, RisingTablePosition(kZoomRatiosX, Entries(kZoomRatiosX), ratioX));
    SendDlgItemMessage(IDC_TOUCH_ZOOM_Y, TBM_SETPOS, TRUE, RisingTablePosition(kZoomRatiosY, Entries(kZoomRatiosY), ratioY));
    SendDlgItemMessage(IDC_TOUCH_DECELERATION, TBM_SETPOS, TRUE,
                       FallingTablePosition(kDecelerations, Entries(kDecelerations), GetTouchDeceleration()));
    EnableControls();
    // Filling the edit reported a change; nothing has changed yet.
    SetModified(FALSE);
    return TRUE;
}

void CQVTTouchSettingPage::EnableControls()
{
    const BOOL on = IsDlgButtonChecked(IDC_TOUCH_ENABLE) == BST_CHECKED;
    for (const int id : kSliders)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
}

void CQVTTouchSettingPage::OnEnableClicked()
{
    OptionsMessage(IDS_TOUCH_NEXT_STARTUP, MB_ICONINFORMATION);
    EnableControls();
    SetModified(TRUE);
}

void CQVTTouchSettingPage::OnChanged()
{
    SetModified(TRUE);
}

void CQVTTouchSettingPage::OnHScroll(UINT, UINT, CScrollBar*)
{
    SetModified(TRUE);
}

BOOL CQVTTouchSettingPage::ApplyPage()
{
    BOOL number = FALSE;
    const int steps = static_cast<int>(GetDlgItemInt(IDC_TOUCH_TAP_STEPS, &number, FALSE));
    if (!number || steps < kTapStepsMin || steps > kTapStepsMax) {
        char text[256];
        std::snprintf(text, sizeof text, winui::LoadResourceString(IDS_TOUCH_TAP_RANGE).c_str(), kTapStepsMin,
                      kTapStepsMax);
        OptionsMessageText(text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    deviceEnable_ = IsDlgButtonChecked(IDC_TOUCH_ENABLE) == BST_CHECKED ? 1 : 0;
    WriteIntSetting("TouchSettings", "DeviceEnable", deviceEnable_, kSettingsFileName, TRUE);
    const auto position = [this](int id, int count) {
        return std::clamp(static_cast<int>(SendDlgItemMessage(id, TBM_GETPOS)), 0, count - 1);
    };
    SetTouchZoomRatios(kZoomRatiosX[position(IDC_TOUCH_ZOOM_X, Entries(kZoomRatiosX))],
                       kZoomRatiosY[position(IDC_TOUCH_ZOOM_Y, Entries(kZoomRatiosY))]);
    SetTouchDeceleration(kDecelerations[position(IDC_TOUCH_DECELERATION, Entries(kDecelerations))]);
    SetTouchZoomTimesAtTap(steps);
    return CQVTPropertyPage::ApplyPage();
}

BOOL TouchDigitizerReady()
{
    return (GetSystemMetrics(SM_DIGITIZER) & (NID_READY | NID_MULTI_INPUT)) != 0;
}
