#include "editorviews/EnvelopeRangeDialog.h"

#include "editor/TypedRange.h"
#include "resource_editor_views.h"
#include "resource_shell_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::int64_t FramesToMs(std::int64_t frames, std::uint32_t rate)
{
    return rate ? static_cast<std::int64_t>(static_cast<double>(frames) / rate * 1000) : 0;
}

} // namespace

CEnvelopeSelectRangeDlg::CEnvelopeSelectRangeDlg(CWnd* parent, std::int64_t* start, std::int64_t* end,
                                                 std::int64_t length, std::uint32_t rate)
    : CQVTDialog(IDD_ENVELOPE_SELECT_RANGE, parent), start_(start), end_(end), length_(length), rate_(rate),
      groups_{{IDC_RANGE_START_MIN, IDC_RANGE_START_MIN_SPIN, IDC_RANGE_START_SEC, IDC_RANGE_START_SEC_SPIN,
               IDC_RANGE_START_MS, IDC_RANGE_START_MS_SPIN, IDC_RANGE_START_SAMPLES},
              {IDC_RANGE_END_MIN, IDC_RANGE_END_MIN_SPIN, IDC_RANGE_END_SEC, IDC_RANGE_END_SEC_SPIN, IDC_RANGE_END_MS,
               IDC_RANGE_END_MS_SPIN, IDC_RANGE_END_SAMPLES}}
{
    groups_[0].frames = *start == -1 ? 0 : *start;
    groups_[1].frames = *end == -1 ? 0 : *end;
}

BOOL CEnvelopeSelectRangeDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (Group& g : groups_) {
        SendDlgItemMessage(g.minutesId, EM_LIMITTEXT, 5);
        SendDlgItemMessage(g.secondsId, EM_LIMITTEXT, 2);
        SendDlgItemMessage(g.msId, EM_LIMITTEXT, 3);
        SendDlgItemMessage(g.samplesId, EM_LIMITTEXT, 11);
        SendDlgItemMessage(g.minutesSpin, UDM_SETRANGE32, 0, 32767);
        SendDlgItemMessage(g.secondsSpin, UDM_SETRANGE32, 0, 59);
        SendDlgItemMessage(g.msSpin, UDM_SETRANGE32, 0, 999);
        ShowTime(g, FramesToMs(g.frames, rate_));
        SetDlgItemText(static_cast<int>(g.samplesId), std::to_string(g.frames).c_str());
    }
    ready_ = true;
    return TRUE;
}

void CEnvelopeSelectRangeDlg::ShowTime(Group& g, std::int64_t milliseconds)
{
    // Stored first, so the edits' change handlers find nothing new.
    g.minutes = static_cast<int>(milliseconds / 60000);
    g.seconds = static_cast<int>(milliseconds / 1000 - static_cast<std::int64_t>(g.minutes) * 60);
    g.ms = static_cast<int>(milliseconds % 1000);
    SetDlgItemText(static_cast<int>(g.minutesId), std::to_string(g.minutes).c_str());
    SetDlgItemText(static_cast<int>(g.secondsId), std::to_string(g.seconds).c_str());
    SetDlgItemText(static_cast<int>(g.msId), std::to_string(g.ms).c_str());
}

void CEnvelopeSelectRangeDlg::ShowSamples(Group& g)
{
    const double ms = static_cast<double>(g.minutes) * 60000 + static_cast<double>(g.seconds) * 1000 + g.ms;
    g.frames = static_cast<std::int64_t>(ms / 1000 * rate_);
    SetDlgItemText(static_cast<int>(g.samplesId), std::to_string(g.frames).c_str());
}

std::int64_t CEnvelopeSelectRangeDlg::ReadInt64(UINT id, int maxChars) const
{
    std::string text;
    GetDlgItemText(static_cast<int>(id), text);
    text = text.substr(0, static_cast<std::size_t>(maxChars));
    return std::strtoll(text.c_str(), nullptr, 10);
}

void CEnvelopeSelectRangeDlg::OnMinutes(Group& g)
{
    const int minutes = static_cast<int>(ReadInt64(g.minutesId, 29));
    if (minutes == g.minutes)
        return;
    g.minutes = minutes;
    ShowSamples(g);
}

int CEnvelopeSelectRangeDlg::SpinPos(UINT spinId, BOOL* error) const
{
    *error = FALSE;
    return static_cast<int>(SendDlgItemMessage(static_cast<int>(spinId), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

void CEnvelopeSelectRangeDlg::OnSeconds(Group& g)
{
    BOOL error = FALSE;
    int seconds = SpinPos(g.secondsSpin, &error);
    if (error) {
        seconds = static_cast<int>(std::clamp<std::int64_t>(ReadInt64(g.secondsId, 29), 0, 59));
        SetDlgItemText(static_cast<int>(g.secondsId), std::to_string(seconds).c_str());
    }
    if (seconds == g.seconds)
        return;
    g.seconds = seconds;
    ShowSamples(g);
}

void CEnvelopeSelectRangeDlg::OnMilliseconds(Group& g)
{
    BOOL error = FALSE;
    const int ms = SpinPos(g.msSpin, &error);
    if (ms == g.ms)
        return;
    g.ms = ms;
    ShowSamples(g);
}

void CEnvelopeSelectRangeDlg::OnSamples(Group& g)
{
    const std::int64_t frames = ReadInt64(g.samplesId, 29);
    if (frames == g.frames)
        return;
    g.frames = frames;
    ShowTime(g, FramesToMs(frames, rate_));
}

BOOL CEnvelopeSelectRangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE && ready_) {
        const UINT id = LOWORD(wParam);
        for (Group& g : groups_) {
            if (id == g.minutesId)
                OnMinutes(g);
            else if (id == g.secondsId)
                OnSeconds(g);
            else if (id == g.msId)
                OnMilliseconds(g);
            else if (id == g.samplesId)
                OnSamples(g);
            else
                continue;
            return TRUE;
        }
    }
    return CQVTDialog::OnCommand(wParam, lParam);
}

void CEnvelopeSelectRangeDlg::OnOK()
{
    for (const Group& g : groups_) {
        BOOL msError = FALSE, secError = FALSE;
        const int ms = SpinPos(g.msSpin, &msError);
        const int sec = SpinPos(g.secondsSpin, &secError);
        if (msError || ms > 1000) {
            ShowMessageBox(this, IDS_RANGE_MS_LIMIT, IDS_PRODUCT_TITLE, MB_OK);
            return;
        }
        if (secError || sec > 60) {
            ShowMessageBox(this, IDS_RANGE_SEC_LIMIT, IDS_PRODUCT_TITLE, MB_OK);
            return;
        }
    }
    std::int64_t a = ReadInt64(groups_[0].samplesId, 19);
    std::int64_t b = ReadInt64(groups_[1].samplesId, 19);
    NormaliseTypedRange(&a, &b, length_);
    *start_ = a;
    *end_ = b;
    CQVTDialog::OnOK();
}
