#include "cdui/CrossFadeDialog.h"

#include "cdmodel/CdTrackList.h"
#include "cdprepare/CdCrossfadePreview.h"
#include "dialogs/FadeDialog.h"
#include "resource_cd.h"
#include "resource_editing_dialogs.h"
#include "resource_import.h"
#include "shell/WorkFolder.h"
#include "shellui/ProgressDialogs.h"
#include "shellui/MainFrame.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kFadeRange = 20;
constexpr int kOverlapRange = 10;

bool SameCurve(double a, double b)
{
    return std::fabs(a - b) < std::numeric_limits<double>::epsilon();
}

CdFadeCurve Curve(bool on, double rate, int seconds, int start, int end)
{
    return CdFadeCurve{rate, on ? static_cast<unsigned>(seconds) * 1000u : 0u, static_cast<unsigned>(start),
                       static_cast<unsigned>(end)};
}

} // namespace

bool CrossFadeValues::operator==(const CrossFadeValues& other) const
{
    return fadeOutOn == other.fadeOutOn && fadeInOn == other.fadeInOn && fadeOutSec == other.fadeOutSec &&
           fadeInSec == other.fadeInSec && overlapSec == other.overlapSec && fadeOutStart == other.fadeOutStart &&
           fadeOutEnd == other.fadeOutEnd && fadeInStart == other.fadeInStart && fadeInEnd == other.fadeInEnd &&
           SameCurve(fadeOutCurve, other.fadeOutCurve) && SameCurve(fadeInCurve, other.fadeInCurve);
}

void ClampOverlap(CrossFadeValues* v)
{
    v->fadeOutSec = std::max(v->fadeOutSec, 0);
    v->fadeInSec = std::max(v->fadeInSec, 0);
    v->overlapSec = std::min({std::max(v->overlapSec, 0), v->fadeOutSec, v->fadeInSec});
}

void StretchFades(CrossFadeValues* v)
{
    v->overlapSec = std::max(v->overlapSec, 0);
    v->fadeOutSec = std::max({v->fadeOutSec, 0, v->overlapSec});
    v->fadeInSec = std::max({v->fadeInSec, 0, v->overlapSec});
}

CrossFadeEnvelopes MakeCrossFadeEnvelopes(const CrossFadeValues& v, int width, int height)
{
    CrossFadeEnvelopes out;
    const int c = width - 2;
    const int total = v.fadeOutSec - v.overlapSec + v.fadeInSec;
    if (c <= 0 || total <= 0)
        return out;
    const int a = height / 50;
    // Fade-out: from the left edge to column d.
    const int d = v.fadeOutSec * c / total;
    const int e = height - 4;
    const int f = std::max((100 - v.fadeOutStart) * e / 100, 0);
    const int g = std::max(v.fadeOutEnd * e / 100, 0);
    const int h = e - f - g;
    if (v.fadeOutOn && v.overlapSec > 0 && d > 0) {
        const double k = v.fadeOutCurve > 0 ? v.fadeOutCurve : 1.0;
        out.fadeOut.emplace_back(1, f + 4);
        int last = 1;
        for (int i = 2; i <= d - 1; ++i) {
            const double x = std::pow(static_cast<double>(d - i) / d, 1.0 / k);
            out.fadeOut.emplace_back(i, f + 4 + static_cast<int>(std::trunc((h - a / 2.0) - x * (h - a))));
            last = i;
        }
        out.fadeOut.emplace_back(last, height - 1);
    } else {
        out.fadeOut = {CPoint(1, 4), CPoint(d - 1, 4), CPoint(d - 1, height - 1)};
    }
    // Fade-in: from column s over w columns to the right edge.
    const int s = (v.fadeOutSec - v.overlapSec) * c / total;
    const int w = std::max(v.fadeInSec * c / total, 1);
    const int m = height - 6;
    const int o = std::max(v.fadeInStart * m / 100, 0);
    const int r = std::max((100 - v.fadeInEnd) * m / 100, 0);
    const int t = m - o - r;
    if (v.fadeInOn && v.overlapSec > 0) {
        const double k = v.fadeInCurve > 0 ? v.fadeInCurve : 1.0;
        out.fadeIn.emplace_back(s + 1, height - 1);
        for (int i = s + 1; i <= c; ++i) {
            const double x = std::pow(std::min(static_cast<double>(i - s) / w, 1.0), 1.0 / k);
            out.fadeIn.emplace_back(i, r + 6 + static_cast<int>(std::trunc((t - a / 2.0) - x * (t - a))));
        }
    } else {
        out.fadeIn = {CPoint(s + 1, height - 1), CPoint(s + 1, 6), CPoint(width, 6)};
    }
    return out;
}

BEGIN_MESSAGE_MAP(CrossFadePicture, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CrossFadePicture::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush grey(RGB(192, 192, 192));
    CPen frame(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&grey);
    dc.Rectangle(0, 0, client.Width(), client.Height());
    if (values_) {
        const CrossFadeEnvelopes lines = MakeCrossFadeEnvelopes(*values_, client.Width(), client.Height());
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255)), red(PS_SOLID, 1, RGB(255, 0, 0));
        for (const auto& [points, pen] : {std::pair{&lines.fadeOut, &blue}, std::pair{&lines.fadeIn, &red}}) {
            if (points->empty())
                continue;
            dc.SelectObject(pen);
            dc.MoveTo(points->front());
            for (std::size_t i = 1; i < points->size(); ++i)
                dc.LineTo((*points)[i]);
        }
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

bool RenderPlaylistCrossFadePreview(int track, const CrossFadeValues& v, CWnd* owner, std::string* path)
{
    CQVTWaitDlg wait(IDS_CD_CROSSFADING, IDS_IMPORT_CLICK_CANCEL, owner, TRUE);
    const auto progress = [&wait](int, int percent) {
        wait.SetPercentSafe(percent);
        winui::PumpPendingMessages();
        return wait.cancelled ? 0 : 1;
    };
    const int made = RenderTrackCrossfadePreview(
        TheCdTrackList(), AppWorkFolder().Path(), track,
        Curve(v.fadeOutOn != 0, v.fadeOutCurve, v.fadeOutSec, v.fadeOutStart, v.fadeOutEnd), v.overlapSec * 1000,
        Curve(v.fadeInOn != 0, v.fadeInCurve, v.fadeInSec, v.fadeInStart, v.fadeInEnd), path, progress);
    wait.Close();
    return made != 0;
}

BEGIN_MESSAGE_MAP(CQVTCrossFadeDialog, CQVTDialog)
ON_WM_HSCROLL()
ON_BN_CLICKED(IDC_XFADE_OUT_ON, &CQVTCrossFadeDialog::OnFadeSwitch)
ON_BN_CLICKED(IDC_XFADE_IN_ON, &CQVTCrossFadeDialog::OnFadeSwitch)
ON_BN_CLICKED(IDC_XFADE_OUT_CURVE, &CQVTCrossFadeDialog::OnFadeOutCurve)
ON_BN_CLICKED(IDC_XFADE_IN_CURVE, &CQVTCrossFadeDialog::OnFadeInCurve)
ON_BN_CLICKED(IDC_XFADE_PREVIEW, &CQVTCrossFadeDialog::OnPreview)
ON_BN_CLICKED(IDC_XFADE_CLEAR, &CQVTCrossFadeDialog::OnClear)
ON_MESSAGE(kWaveOperationEndMessage, &CQVTCrossFadeDialog::OnOperationEnd)
END_MESSAGE_MAP()

CQVTCrossFadeDialog::CQVTCrossFadeDialog(const CrossFadeValues& initial, int trackIndex, CWnd* parent)
    : CQVTDialog(IDD_CD_CROSSFADE, parent), values(initial), track(trackIndex)
{
    if (values.overlapSec == 0)
        values.overlapSec = 10;
    if (values.fadeOutSec == 0)
        values.fadeOutSec = values.overlapSec;
    if (values.fadeInSec == 0)
        values.fadeInSec = values.overlapSec;
}

CQVTCrossFadeDialog::~CQVTCrossFadeDialog()
{
    preview_.Stop();
    RemovePreviewFile();
}

BOOL CQVTCrossFadeDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_XFADE_OUT_BAR, TBM_SETRANGE, TRUE, MAKELPARAM(1, kFadeRange));
    SendDlgItemMessage(IDC_XFADE_IN_BAR, TBM_SETRANGE, TRUE, MAKELPARAM(1, kFadeRange));
    SendDlgItemMessage(IDC_XFADE_OVERLAP_BAR, TBM_SETRANGE, TRUE, MAKELPARAM(0, kOverlapRange));
    picture_.SubclassDlgItem(IDC_XFADE_PREVIEW_PICTURE, this);
    picture_.Show(&values);
    WriteControls();
    WriteLabels();
    EnableBySwitches();
    return TRUE;
}

void CQVTCrossFadeDialog::ReadControls()
{
    values.fadeOutOn = IsDlgButtonChecked(IDC_XFADE_OUT_ON) == BST_CHECKED ? 1 : 0;
    values.fadeInOn = IsDlgButtonChecked(IDC_XFADE_IN_ON) == BST_CHECKED ? 1 : 0;
    applyToAll = IsDlgButtonChecked(IDC_XFADE_ALL_TRACKS) == BST_CHECKED ? 1 : 0;
    values.fadeOutSec = static_cast<int>(SendDlgItemMessage(IDC_XFADE_OUT_BAR, TBM_GETPOS));
    values.fadeInSec = static_cast<int>(SendDlgItemMessage(IDC_XFADE_IN_BAR, TBM_GETPOS));
    values.overlapSec = static_cast<int>(SendDlgItemMessage(IDC_XFADE_OVERLAP_BAR, TBM_GETPOS));
}

void CQVTCrossFadeDialog::WriteControls()
{
    updating_ = true;
    CheckDlgButton(IDC_XFADE_OUT_ON, values.fadeOutOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_XFADE_IN_ON, values.fadeInOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_XFADE_ALL_TRACKS, applyToAll ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(IDC_XFADE_OUT_BAR, TBM_SETPOS, TRUE, values.fadeOutSec);
    SendDlgItemMessage(IDC_XFADE_IN_BAR, TBM_SETPOS, TRUE, values.fadeInSec);
    SendDlgItemMessage(IDC_XFADE_OVERLAP_BAR, TBM_SETPOS, TRUE, values.overlapSec);
    updating_ = false;
}

void CQVTCrossFadeDialog::WriteLabels()
{
    const std::string format = winui::LoadResourceString(IDS_XFADE_SECONDS);
    const struct {
        UINT id;
        int seconds;
    } labels[] = {{IDC_XFADE_OUT_VALUE, values.fadeOutSec},
                  {IDC_XFADE_OVERLAP_VALUE, values.overlapSec},
                  {IDC_XFADE_IN_VALUE, values.fadeInSec}};
    for (const auto& label : labels) {
        char text[64];
        std::snprintf(text, sizeof text, format.c_str(), label.seconds);
        SetDlgItemText(label.id, text);
    }
}

void CQVTCrossFadeDialog::EnableBySwitches()
{
    for (UINT id : {IDC_XFADE_OUT_CURVE, IDC_XFADE_OUT_BAR, IDC_XFADE_OUT_VALUE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(values.fadeOutOn ? TRUE : FALSE);
    for (UINT id : {IDC_XFADE_IN_CURVE, IDC_XFADE_IN_BAR, IDC_XFADE_IN_VALUE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(values.fadeInOn ? TRUE : FALSE);
    picture_.Invalidate(TRUE);
}

void CQVTCrossFadeDialog::UpdateFadeControls()
{
    const bool overlap = values.overlapSec > 0;
    for (UINT id : {IDC_XFADE_OUT_CURVE, IDC_XFADE_OUT_BAR, IDC_XFADE_OUT_VALUE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(overlap && values.fadeOutOn ? TRUE : FALSE);
    for (UINT id : {IDC_XFADE_IN_CURVE, IDC_XFADE_IN_BAR, IDC_XFADE_IN_VALUE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(overlap && values.fadeInOn ? TRUE : FALSE);
    for (UINT id : {IDC_XFADE_OUT_ON, IDC_XFADE_IN_ON, IDC_XFADE_PREVIEW})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(overlap ? TRUE : FALSE);
}

void CQVTCrossFadeDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!updating_ && pScrollBar) {
        const CrossFadeValues before = values;
        ReadControls();
        const bool lengthChanged = values.fadeOutSec != before.fadeOutSec || values.fadeInSec != before.fadeInSec ||
                                   values.overlapSec != before.overlapSec;
        if (lengthChanged) {
            if (pScrollBar->GetDlgCtrlID() == IDC_XFADE_OVERLAP_BAR) {
                StretchFades(&values);
                UpdateFadeControls();
            } else {
                ClampOverlap(&values);
            }
            picture_.Invalidate(TRUE);
            WriteLabels();
            WriteControls();
        }
    }
    CQVTDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CQVTCrossFadeDialog::OnFadeSwitch()
{
    ReadControls();
    EnableBySwitches();
}

void CQVTCrossFadeDialog::EditCurve(bool fadeOut)
{
    const int direction = fadeOut ? FADE_OUT : FADE_IN;
    double curve = fadeOut ? values.fadeOutCurve : values.fadeInCurve;
    SetLastFadeLevels(direction, fadeOut ? FadeLevels{values.fadeOutStart, values.fadeOutEnd}
                                         : FadeLevels{values.fadeInStart, values.fadeInEnd});
    CQVTFadeInOutDialog dialog(this, &curve, direction, true);
    if (dialog.DoModal() != IDOK)
        return;
    const FadeLevels levels = GetLastFadeLevels(direction);
    if (fadeOut) {
        values.fadeOutCurve = curve;
        values.fadeOutStart = levels.start;
        values.fadeOutEnd = levels.end;
    } else {
        values.fadeInCurve = curve;
        values.fadeInStart = levels.start;
        values.fadeInEnd = levels.end;
    }
    picture_.Invalidate(TRUE);
}

void CQVTCrossFadeDialog::OnFadeOutCurve()
{
    EditCurve(true);
}

void CQVTCrossFadeDialog::OnFadeInCurve()
{
    EditCurve(false);
}

void CQVTCrossFadeDialog::RemovePreviewFile()
{
    if (!previewFile_.empty())
        std::remove(previewFile_.c_str());
    previewFile_.clear();
}

void CQVTCrossFadeDialog::OnPreview()
{
    if (preview_.Running())
        return StopPreview();
    if (IsPlayerBusy()) {
        AfxMessageBox(IDS_XFADE_BUSY, MB_OK | MB_ICONWARNING);
        return;
    }
    ReadControls();
    // The joint rendered last time plays again while nothing changed.
    if (previewFile_.empty() || !(values == rendered_)) {
        RemovePreviewFile();
        rendered_ = values;
        if (!RenderPlaylistCrossFadePreview(track, values, this, &previewFile_)) {
            previewFile_.clear();
            return;
        }
    }
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    PreviewRequest request;
    request.sourceFile = previewFile_.c_str();
    request.sourceFormat = &format;
    request.end = 4294967295LL;
    if (preview_.Start(this, request))
        SetDlgItemText(IDC_XFADE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_STOP).c_str());
}

void CQVTCrossFadeDialog::StopPreview()
{
    if (!preview_.Running())
        return;
    preview_.Stop();
    SetDlgItemText(IDC_XFADE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
}

LRESULT CQVTCrossFadeDialog::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kEndOfOutput && preview_.Ended(lParam))
        SetDlgItemText(IDC_XFADE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
    return 0;
}

void CQVTCrossFadeDialog::OnOK()
{
    StopPreview();
    ReadControls();
    EndDialog(IDOK);
}

void CQVTCrossFadeDialog::OnCancel()
{
    StopPreview();
    EndDialog(IDCANCEL);
}

void CQVTCrossFadeDialog::OnClear()
{
    StopPreview();
    values.overlapSec = 0;
    EndDialog(IDOK);
}
