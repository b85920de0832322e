#include "editorwindow/MessageDialogs.h"

#include "playback/BufferSettings.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_editor_window.h"
#include "shell/SettingsStore.h"

#include <cstdio>

namespace {

struct LatencyStep {
    int bufferMs;
    int bufferCount;
};

constexpr LatencyStep kLatencySteps[kLatencyPositions] = {
    {50, 3}, {50, 4}, {50, 5}, {100, 4}, {100, 5}, {200, 4}, {250, 4}, {200, 5}, {250, 5},
};
constexpr int kUnknownPairPosition = 7;

void WriteIntText(LPCSTR key, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteStringSetting("Settings", key, text, kSettingsFileName, TRUE);
}

// The icon control shows the kind as a sign; no bits hide it.
const char* IconSign(UINT style)
{
    if ((style & kMessageIconMask) == kMessageIconInformation)
        return "i";
    switch (style & kMessageIconWarning) {
    case kMessageIconWarning: return "!";
    case kMessageIconQuestion: return "?";
    case kMessageIconError: return "X";
    default: return nullptr;
    }
}

} // namespace

CQVTErrDialog::CQVTErrDialog(UINT captionId, UINT textId, LPCSTR settingsKey, UINT style, CWnd* parent)
    : CQVTDialog(IDD_DONT_SHOW_AGAIN, parent), key_(settingsKey ? settingsKey : ""), style_(style)
{
    CString text;
    if (captionId != 0 && text.LoadString(captionId))
        caption_ = text.GetString();
    else if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        caption_ = app->m_pszAppName;
    if (text.LoadString(textId))
        text_ = text.GetString();
}

BOOL CQVTErrDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (!caption_.empty())
        SetWindowText(caption_.c_str());
    CheckDlgButton(IDC_DONT_SHOW_CHECK, BST_UNCHECKED);
    SetDlgItemText(IDC_DONT_SHOW_TEXT, text_.c_str());
    if (const char* sign = IconSign(style_))
        SetDlgItemText(IDC_DONT_SHOW_ICON, sign);
    else if (CWnd* icon = GetDlgItem(IDC_DONT_SHOW_ICON))
        icon->ShowWindow(SW_HIDE);
    if (style_ & kMessageYesNo) {
        CString yes, no;
        yes.LoadString(IDS_DIALOG_YES);
        no.LoadString(IDS_DIALOG_NO);
        SetDlgItemText(IDOK, yes.GetString());
        SetDlgItemText(IDCANCEL, no.GetString());
    }
    if (!(style_ & (kMessageOkCancel | kMessageYesNo)))
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->ShowWindow(SW_HIDE);
    return TRUE;
}

void CQVTErrDialog::OnOK()
{
    WriteIntText(key_.c_str(), IsDlgButtonChecked(IDC_DONT_SHOW_CHECK) == BST_CHECKED ? 1 : 0);
    EndDialog((style_ & kMessageYesNo) ? IDYES : IDOK);
}

void CQVTErrDialog::OnCancel()
{
    EndDialog((style_ & kMessageYesNo) ? IDNO : IDCANCEL);
}

int ShowMessageWithDontShowAgain(UINT textId, LPCSTR settingsKey, UINT captionId, UINT style, CWnd* parent)
{
    if (ReadIntSetting("Settings", settingsKey, 0, kSettingsFileName, TRUE) == 1)
        return (style & kMessageYesNo) ? IDYES : IDOK;
    CQVTErrDialog dialog(captionId, textId, settingsKey, style, parent);
    return static_cast<int>(dialog.DoModal());
}

void LatencyPositionToBuffers(int position, int* bufferMs, int* bufferCount)
{
    const LatencyStep& step = kLatencySteps[position >= 0 && position < kLatencyPositions ? position
                                                                                         : kUnknownPairPosition];
    if (bufferMs)
        *bufferMs = step.bufferMs;
    if (bufferCount)
        *bufferCount = step.bufferCount;
}

int BuffersToLatencyPosition(int bufferMs, int bufferCount)
{
    for (int i = 0; i < kLatencyPositions; ++i)
        if (kLatencySteps[i].bufferMs == bufferMs && kLatencySteps[i].bufferCount == bufferCount)
            return i;
    return kUnknownPairPosition;
}

void RunWaveOffsetDialog(CWnd* parent, BOOL asio)
{
    CQVTWaveOffsetDialog(parent, asio).DoModal();
}

BEGIN_MESSAGE_MAP(CQVTWaveOffsetDialog, CQVTDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CQVTWaveOffsetDialog::CQVTWaveOffsetDialog(CWnd* parent, BOOL asio)
    : CQVTDialog(IDD_OUTPUT_LATENCY, parent), asio_(asio)
{
}

BOOL CQVTWaveOffsetDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_LATENCY_SLIDER));
    if (slider) {
        slider->SetRange(0, kLatencyPositions - 1, FALSE);
        const int count = ReadIntSetting("Settings", "NumOfWaveBuffer", 4, kSettingsFileName, TRUE);
        const int milliseconds = ReadIntSetting("Settings", "WaveBufferMS", 250, kSettingsFileName, TRUE);
        slider->SetPos(BuffersToLatencyPosition(milliseconds, count));
    }
    ShowLatencyLabel();
    if (asio_) {
        if (slider)
            slider->EnableWindow(FALSE);
        if (CWnd* label = GetDlgItem(IDC_LATENCY_LABEL))
            label->EnableWindow(FALSE);
        const int rate = GetOutputSampleRateSetting();
        char text[32];
        std::snprintf(text, sizeof text, "%ldms", rate > 0 ? GetAsioOutputLatency() * 1000L / rate : 0L);
        SetDlgItemText(IDC_LATENCY_ASIO, text);
    } else if (CWnd* asioLabel = GetDlgItem(IDC_LATENCY_ASIO)) {
        asioLabel->EnableWindow(FALSE);
    }
    return TRUE;
}

void CQVTWaveOffsetDialog::ShowLatencyLabel()
{
    const auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_LATENCY_SLIDER));
    int milliseconds = 0, count = 0;
    LatencyPositionToBuffers(slider ? slider->GetPos() : kUnknownPairPosition, &milliseconds, &count);
    char text[16];
    std::snprintf(text, sizeof text, "%dms", milliseconds * (count - 1));
    SetDlgItemText(IDC_LATENCY_LABEL, text);
}

void CQVTWaveOffsetDialog::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && pScrollBar->GetDlgCtrlID() == IDC_LATENCY_SLIDER)
        ShowLatencyLabel();
}

void CQVTWaveOffsetDialog::OnOK()
{
    const auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_LATENCY_SLIDER));
    const int position = slider ? slider->GetPos() : kUnknownPairPosition;
    int milliseconds = 0, count = 0;
    LatencyPositionToBuffers(position, &milliseconds, &count);
    WriteIntText("WaveBufferSize", position);
    WriteIntText("WaveBufferMS", milliseconds);
    WriteIntText("NumOfWaveBuffer", count);
    LoadWaveBufferSettings(-1, -1);
    EndDialog(IDOK);
}
