#include "dialogs/SetRangeDialog.h"

#include "document/WaveDocument.h"
#include "editor/TypedRange.h"
#include "resource_editing_dialogs.h"
#include "resource_editor_views.h"

#include <algorithm>
#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CQVTWaveSetRangeDialog, CQVTDialog)
ON_WM_DESTROY()
ON_CONTROL_RANGE(EN_CHANGE, IDC_SETRANGE_START_MIN, IDC_SETRANGE_START_MS, &CQVTWaveSetRangeDialog::OnTimeChanged)
ON_CONTROL_RANGE(EN_CHANGE, IDC_SETRANGE_END_MIN, IDC_SETRANGE_END_MS, &CQVTWaveSetRangeDialog::OnTimeChanged)
ON_CONTROL_RANGE(EN_CHANGE, IDC_SETRANGE_START_SAMPLES, IDC_SETRANGE_START_SAMPLES,
                 &CQVTWaveSetRangeDialog::OnSamplesChanged)
ON_CONTROL_RANGE(EN_CHANGE, IDC_SETRANGE_END_SAMPLES, IDC_SETRANGE_END_SAMPLES,
                 &CQVTWaveSetRangeDialog::OnSamplesChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SETRANGE_START_FIRST, IDC_SETRANGE_START_LAST,
                 &CQVTWaveSetRangeDialog::OnMarkerButton)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SETRANGE_END_FIRST, IDC_SETRANGE_END_LAST, &CQVTWaveSetRangeDialog::OnMarkerButton)
ON_BN_CLICKED(IDC_SETRANGE_PREVIEW, &CQVTWaveSetRangeDialog::OnPreview)
ON_MESSAGE(kWaveOperationEndMessage, &CQVTWaveSetRangeDialog::OnOperationEnd)
END_MESSAGE_MAP()

CQVTWaveSetRangeDialog::CQVTWaveSetRangeDialog(CWnd* parent, std::int64_t* start, std::int64_t* end,
                                               const MarkInfoAry& markers, std::int64_t cursor,
                                               WaveDocument* document, bool channelChoice, int initialChannel)
    : CQVTDialog(IDD_SET_RANGE, parent), startOut_(start), endOut_(end), navigation_(cursor), document_(document),
      length_(document ? document->GetLength() : 0), rate_(document ? document->GetRate() : 44100),
      channelChoice_(channelChoice), initialChannel_(initialChannel)
{
    markers_.CopyFrom(markers);
    start_.base = IDC_SETRANGE_START_MIN;
    end_.base = IDC_SETRANGE_END_MIN;
    start_.frames = std::max<std::int64_t>(*start, 0);
    end_.frames = std::max<std::int64_t>(*end, 0);
}

std::int64_t CQVTWaveSetRangeDialog::FramesToShown(std::int64_t frames) const
{
    // A decoded DSD document counts DSD samples.
    const DWORD dsd = document_ ? document_->Dsd().dsdRate : 0;
    if (dsd == 0 || rate_ == 0)
        return frames;
    const std::uint32_t ratio = dsd * 16 / rate_;
    return static_cast<std::int64_t>(static_cast<double>(frames) * ratio);
}

std::int64_t CQVTWaveSetRangeDialog::ShownToFrames(std::int64_t shown) const
{
    const DWORD dsd = document_ ? document_->Dsd().dsdRate : 0;
    if (dsd == 0 || rate_ == 0)
        return shown;
    const std::uint32_t ratio = dsd * 16 / rate_;
    return ratio ? static_cast<std::int64_t>(static_cast<double>(shown) / ratio) : shown;
}

BOOL CQVTWaveSetRangeDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (Row* row : {&start_, &end_}) {
        const int b = row->base;
        SendDlgItemMessage(b, EM_LIMITTEXT, 5);
        SendDlgItemMessage(b + 2, EM_LIMITTEXT, 2);
        SendDlgItemMessage(b + 4, EM_LIMITTEXT, 3);
        SendDlgItemMessage(b + 6, EM_LIMITTEXT, 14);
        SendDlgItemMessage(b + 1, UDM_SETRANGE32, 0, 32767);
        SendDlgItemMessage(b + 3, UDM_SETRANGE32, 0, 59);
        SendDlgItemMessage(b + 5, UDM_SETRANGE32, 0, 999);
        ShowTime(*row);
        SetDlgItemText(b + 6, std::to_string(FramesToShown(row->frames)).c_str());
    }
    if (channelChoice_)
        CheckRadioButton(IDC_SETRANGE_BOTH, IDC_SETRANGE_RIGHT, IDC_SETRANGE_BOTH + std::clamp(initialChannel_, 0, 2));
    else
        for (int id = IDC_SETRANGE_BOTH; id <= IDC_SETRANGE_RIGHT; ++id)
            GetDlgItem(id)->EnableWindow(FALSE);
    ready_ = true;
    return TRUE;
}

void CQVTWaveSetRangeDialog::ShowTime(Row& row)
{
    const std::int64_t t = rate_ ? static_cast<std::int64_t>(static_cast<double>(row.frames) / rate_ * 1000.0) : 0;
    // Stored first, so that the edits' handlers find nothing new.
    row.milliseconds = static_cast<int>(t % 1000);
    row.minutes = static_cast<int>(t / 60000);
    row.seconds = static_cast<int>(t / 1000 - static_cast<std::int64_t>(row.minutes) * 60);
    SetDlgItemText(row.base, std::to_string(row.minutes).c_str());
    SetDlgItemText(row.base + 2, std::to_string(row.seconds).c_str());
    SetDlgItemText(row.base + 4, std::to_string(row.milliseconds).c_str());
}

void CQVTWaveSetRangeDialog::ShowSamples(Row& row)
{
    const double ms = (static_cast<double>(row.minutes) * 60 + row.seconds) * 1000 + row.milliseconds;
    row.frames = static_cast<std::int64_t>(ms / 1000.0 * rate_);
    SetDlgItemText(row.base + 6, std::to_string(FramesToShown(row.frames)).c_str());
}

int CQVTWaveSetRangeDialog::SpinPosition(int spin, BOOL* error) const
{
    *error = FALSE;
    return static_cast<int>(SendDlgItemMessage(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

std::int64_t CQVTWaveSetRangeDialog::ReadSamples(int id) const
{
    std::string text;
    GetDlgItemText(id, text);
    // A negative number typed means the start of the document.
    return std::max<std::int64_t>(ShownToFrames(std::strtoll(text.substr(0, 29).c_str(), nullptr, 10)), 0);
}

void CQVTWaveSetRangeDialog::OnTimeChanged(UINT id)
{
    if (!ready_)
        return;
    Row& row = RowOf(id);
    const int field = static_cast<int>(id) - row.base;
    BOOL error = FALSE;
    int value = 0;
    if (field == 0) {
        std::string text;
        GetDlgItemText(static_cast<int>(id), text);
        value = static_cast<int>(std::strtol(text.substr(0, 29).c_str(), nullptr, 10));
    } else if (field == 2) {
        value = SpinPosition(row.base + 3, &error);
        if (error) {
            std::string text;
            GetDlgItemText(static_cast<int>(id), text);
            value = static_cast<int>(std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, 59L));
            SetDlgItemText(static_cast<int>(id), std::to_string(value).c_str());
        }
    } else {
        value = SpinPosition(row.base + 5, &error);
    }
    int& slot = field == 0 ? row.minutes : field == 2 ? row.seconds : row.milliseconds;
    if (value == slot)
        return;
    slot = value;
    ShowSamples(row);
}

void CQVTWaveSetRangeDialog::OnSamplesChanged(UINT id)
{
    if (!ready_)
        return;
    Row& row = RowOf(id);
    const std::int64_t frames = ReadSamples(static_cast<int>(id));
    if (frames == row.frames)
        return;
    row.frames = frames;
    ShowTime(row);
}

void CQVTWaveSetRangeDialog::OnMarkerButton(UINT id)
{
    const bool startRow = id <= IDC_SETRANGE_START_LAST;
    const int kind = static_cast<int>(id) - (startRow ? IDC_SETRANGE_START_FIRST : IDC_SETRANGE_END_FIRST);
    MarkInfo marker;
    const bool found = kind == 0   ? markers_.GetFirst(&marker)
                       : kind == 1 ? markers_.GetPrevBefore(navigation_, &marker, nullptr)
                       : kind == 2 ? markers_.GetNextAfter(navigation_, &marker, nullptr)
                                   : markers_.GetLast(&marker, nullptr);
    if (!found)
        return;
    navigation_ = marker.position;
    SetDlgItemText(startRow ? IDC_SETRANGE_START_SAMPLES : IDC_SETRANGE_END_SAMPLES,
                   std::to_string(FramesToShown(marker.position)).c_str());
}

void CQVTWaveSetRangeDialog::OnOK()
{
    for (Row* row : {&start_, &end_}) {
        BOOL msError = FALSE, secError = FALSE;
        const int ms = SpinPosition(row->base + 5, &msError);
        const int seconds = SpinPosition(row->base + 3, &secError);
        if (msError || ms > 1000) {
            AfxMessageBox(IDS_RANGE_MS_LIMIT, MB_OK | MB_ICONWARNING);
            return;
        }
        if (secError || seconds > 60) {
            AfxMessageBox(IDS_RANGE_SEC_LIMIT, MB_OK | MB_ICONWARNING);
            return;
        }
    }
    StopPreview();
    std::int64_t a = ReadSamples(IDC_SETRANGE_START_SAMPLES);
    std::int64_t b = ReadSamples(IDC_SETRANGE_END_SAMPLES);
    NormaliseTypedRange(&a, &b, length_);
    *startOut_ = a;
    *endOut_ = b;
    channelResult_ = 0;
    for (int id = IDC_SETRANGE_BOTH; id <= IDC_SETRANGE_RIGHT; ++id)
        if (IsDlgButtonChecked(id))
            channelResult_ = id;
    EndDialog(IDOK);
}

void CQVTWaveSetRangeDialog::EnableRangeControls(bool enable)
{
    for (const Row* row : {&start_, &end_})
        for (int id = row->base; id <= row->base + 6; ++id)
            GetDlgItem(id)->EnableWindow(enable);
    for (int id = IDC_SETRANGE_START_FIRST; id <= IDC_SETRANGE_START_LAST; ++id)
        GetDlgItem(id)->EnableWindow(enable);
    for (int id = IDC_SETRANGE_END_FIRST; id <= IDC_SETRANGE_END_LAST; ++id)
        GetDlgItem(id)->EnableWindow(enable);
    GetDlgItem(IDOK)->EnableWindow(enable);
    GetDlgItem(IDCANCEL)->EnableWindow(enable);
    if (channelChoice_)
        for (int id = IDC_SETRANGE_BOTH; id <= IDC_SETRANGE_RIGHT; ++id)
            GetDlgItem(id)->EnableWindow(enable);
}

void CQVTWaveSetRangeDialog::StopPreview()
{
    if (!preview_.Running())
        return;
    preview_.Stop();
    SetDlgItemText(IDC_SETRANGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
    EnableRangeControls(true);
}

void CQVTWaveSetRangeDialog::OnPreview()
{
    if (preview_.Running())
        return StopPreview();
    const std::int64_t a = ReadSamples(IDC_SETRANGE_START_SAMPLES);
    const std::int64_t b = ReadSamples(IDC_SETRANGE_END_SAMPLES);
    if (a == b)
        return;
    PreviewRequest request;
    request.document = document_;
    request.start = std::min(a, b);
    request.end = std::max(a, b);
    request.loopCount = 0;
    if (channelChoice_ && IsDlgButtonChecked(IDC_SETRANGE_LEFT))
        request.levels = 0x000000CC;
    else if (channelChoice_ && IsDlgButtonChecked(IDC_SETRANGE_RIGHT))
        request.levels = 0x00CC0000;
    if (!preview_.Start(this, request))
        return;
    SetDlgItemText(IDC_SETRANGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_STOP).c_str());
    EnableRangeControls(false);
}

LRESULT CQVTWaveSetRangeDialog::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kEndOfOutput && preview_.Ended(lParam)) {
        SetDlgItemText(IDC_SETRANGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
        EnableRangeControls(true);
    }
    return 0;
}

void CQVTWaveSetRangeDialog::OnDestroy()
{
    // The close box ends the dialog without Cancel: the preview stops with it.
    preview_.Stop();
    CQVTDialog::OnDestroy();
}
