#include "effectpanels/ScratchFilterDialog.h"

#include "document/WaveDocument.h"
#include "document/WorkFileNames.h"
#include "effectpanels/ScratchSelection.h"
#include "playback/OperationRequest.h"
#include "resource_effectpanels.h"
#include "shellui/MainFrame.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"

#include "winui/Cursor.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMaxThreshold = 20;
constexpr int kMaxDepth = 40;
constexpr int kMinPlayTime = 10;
constexpr int kMaxPlayTime = 60;

// Held still while the preview plays or the filter computes.
constexpr int kLockedControls[] = {IDC_SCRATCH_THRESHOLD, IDC_SCRATCH_DEPTH, IDC_SCRATCH_APPLY, IDC_SCRATCH_MULTIPLE,
                                   IDC_SCRATCH_PLAY};

} // namespace

BEGIN_MESSAGE_MAP(CFilterDlg, CQVTDialog)
ON_WM_DESTROY()
ON_WM_HSCROLL()
ON_BN_CLICKED(IDC_SCRATCH_MULTIPLE, &CFilterDlg::OnMultiple)
ON_BN_CLICKED(IDC_SCRATCH_PLAY, &CFilterDlg::OnPlay)
ON_BN_CLICKED(IDC_SCRATCH_STOP, &CFilterDlg::OnStop)
ON_BN_CLICKED(IDC_SCRATCH_APPLY, &CFilterDlg::OnApply)
ON_BN_CLICKED(IDC_SCRATCH_HELP, &CFilterDlg::OnHelp)
ON_MESSAGE(kWaveOperationEndMessage, &CFilterDlg::OnOperationEnd)
END_MESSAGE_MAP()

CFilterDlg::CFilterDlg(CWnd* parent, WaveDocument& document, std::int64_t start, std::int64_t end,
                       CWaveOperationController& controller)
    : CQVTDialog(IDD_SCRATCH_FILTER, parent), document_(document), start_(start), end_(end), controller_(controller)
{
}

CFilterDlg::~CFilterDlg()
{
    RemovePreviewFile();
}

BOOL CFilterDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    settings_ = ReadScratchFilterSettings();
    SendDlgItemMessage(IDC_SCRATCH_THRESHOLD, TBM_SETRANGE, TRUE, MAKELPARAM(0, kMaxThreshold));
    SendDlgItemMessage(IDC_SCRATCH_THRESHOLD, TBM_SETTICFREQ, 2);
    SendDlgItemMessage(IDC_SCRATCH_THRESHOLD, TBM_SETPOS, TRUE, settings_.threshold);
    SendDlgItemMessage(IDC_SCRATCH_DEPTH, TBM_SETRANGE, TRUE, MAKELPARAM(0, kMaxDepth));
    SendDlgItemMessage(IDC_SCRATCH_DEPTH, TBM_SETTICFREQ, 5);
    SendDlgItemMessage(IDC_SCRATCH_DEPTH, TBM_SETPOS, TRUE, kMaxDepth - settings_.depth);
    SendDlgItemMessage(IDC_SCRATCH_PLAY_TIME_SPIN, UDM_SETRANGE32, kMinPlayTime, kMaxPlayTime);
    SendDlgItemMessage(IDC_SCRATCH_PLAY_TIME_SPIN, UDM_SETPOS32, 0, settings_.playTime);
    SetDlgItemText(IDC_SCRATCH_PLAY_TIME, std::to_string(settings_.playTime).c_str());
    SendDlgItemMessage(IDC_SCRATCH_PROGRESS, PBM_SETRANGE32, 0, 100);
    SetDlgItemText(IDC_SCRATCH_STAGE, "");
    SetDlgItemText(IDC_SCRATCH_PASS, "");
    GetDlgItem(IDC_SCRATCH_STOP)->EnableWindow(FALSE);
    ShowLevels();
    ready_ = true;
    return TRUE;
}

ScratchSettings CFilterDlg::CurrentSettings() const
{
    ScratchSettings s;
    s.thresholdDb = static_cast<float>(settings_.threshold);
    s.depthDb = static_cast<float>(settings_.depth);
    s.multiple = IsDlgButtonChecked(IDC_SCRATCH_MULTIPLE) != 0;
    return s;
}

int CFilterDlg::PlayTime() const
{
    const auto seconds = static_cast<int>(SendDlgItemMessage(IDC_SCRATCH_PLAY_TIME_SPIN, UDM_GETPOS32));
    return std::clamp(seconds, kMinPlayTime, kMaxPlayTime);
}

void CFilterDlg::ShowLevels()
{
    SetDlgItemText(IDC_SCRATCH_THRESHOLD_TEXT, std::to_string(settings_.threshold).c_str());
    SetDlgItemText(IDC_SCRATCH_DEPTH_TEXT, std::to_string(settings_.depth).c_str());
}

void CFilterDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar && ready_) {
        const int id = bar->GetDlgCtrlID();
        const auto at = static_cast<int>(SendDlgItemMessage(id, TBM_GETPOS));
        int* value = id == IDC_SCRATCH_THRESHOLD ? &settings_.threshold : id == IDC_SCRATCH_DEPTH ? &settings_.depth
                                                                                                 : nullptr;
        const int wanted = id == IDC_SCRATCH_DEPTH ? kMaxDepth - at : at;
        if (value && *value != wanted) {
            *value = wanted;
            ShowLevels();
            InvalidatePreview();
        }
    }
    CQVTDialog::OnHScroll(code, position, bar);
}

void CFilterDlg::EnableControls(bool enable, bool keepClose)
{
    for (int id : kLockedControls)
        GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(enable || keepClose ? TRUE : FALSE);
}

bool CFilterDlg::Succeeded(int result)
{
    const auto r = static_cast<ScratchSelection::Result>(result);
    const int message = ScratchSelection::MessageOf(r);
    if (message == 0)
        return r == ScratchSelection::Result::Ok;
    if (r == ScratchSelection::Result::TooShort) {
        CString text;
        text.Format(IDS_SCRATCH_TOO_SHORT, ScratchSelection::kMinimumSeconds);
        AfxMessageBox(text, MB_OK);
    } else {
        const bool error = r == ScratchSelection::Result::NoTempFile || r == ScratchSelection::Result::NoMemory;
        AfxMessageBox(static_cast<UINT>(message), error ? MB_OK | MB_ICONERROR : MB_OK);
    }
    return false;
}

std::string CFilterDlg::NewWorkFile()
{
    char name[MAX_PATH] = {};
    if (MakeWorkTempFileName(name, 0) == 0xFFFFFFFFu)
        return {};
    return name;
}

void CFilterDlg::RemovePreviewFile()
{
    if (!preview_.empty() && preview_ != result_)
        std::remove(preview_.c_str());
    preview_.clear();
    previewCurrent_ = false;
}

void CFilterDlg::InvalidatePreview()
{
    RemovePreviewFile();
}

// The first seconds of the selection, filtered, in a new preview file.
bool CFilterDlg::ComputePreview()
{
    SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(IDS_SCRATCH_PREPARING).c_str());
    ScratchSelection selection(controller_, document_, start_, end_);
    RemovePreviewFile();
    const std::int64_t frames =
        std::min<std::int64_t>(selection.Length(), static_cast<std::int64_t>(document_.GetRate()) * PlayTime());
    if (!Succeeded(static_cast<int>(selection.Compute(CurrentSettings(), this, frames))))
        return false;
    const std::string path = NewWorkFile();
    if (path.empty())
        return Succeeded(static_cast<int>(ScratchSelection::Result::NoTempFile));
    if (!Succeeded(static_cast<int>(selection.WriteResult(path))))
        return false;
    preview_ = path;
    return true;
}

bool CFilterDlg::PreviewOpens() const
{
    HFILE_D file = wvOpenFileAndSeek_D(preview_.c_str(), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                       nullptr);
    if (!file)
        return false;
    mmioClose_D(file, 0);
    return true;
}

void CFilterDlg::OnPlay()
{
    if (playing_ || computing_)
        return;
    playing_ = computing_ = true;
    cancel_ = false;
    EnableControls(false, false);
    CWaitCursor wait;
    bool ready = previewCurrent_ || ComputePreview();
    if (ready && !PreviewOpens()) {
        AfxMessageBox(IDS_SCRATCH_NO_TEMP_FILE, MB_OK | MB_ICONERROR);
        ready = false;
    }
    if (ready) {
        SetDlgItemText(IDC_SCRATCH_PASS, "");
        SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(IDS_SCRATCH_PLAYING).c_str());
        PreviewRequest request;
        request.sourceFile = preview_.c_str();
        ready = player_.Start(this, request);
    }
    computing_ = false;
    if (!ready) {
        playing_ = false;
        EnableControls(true, true);
        return;
    }
    previewCurrent_ = true;
    GetDlgItem(IDC_SCRATCH_STOP)->EnableWindow(TRUE);
}

void CFilterDlg::PlaybackEnded()
{
    playing_ = false;
    EnableControls(true, true);
    GetDlgItem(IDC_SCRATCH_STOP)->EnableWindow(FALSE);
    SetDlgItemText(IDC_SCRATCH_PASS, "");
    SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(IDS_SCRATCH_BLANK).c_str());
}

void CFilterDlg::OnStop()
{
    if (!playing_ || computing_)
        return;
    player_.Stop();
    PlaybackEnded();
}

LRESULT CFilterDlg::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kEndOfOutput && player_.Ended(lParam))
        PlaybackEnded();
    return 0;
}

void CFilterDlg::OnApply()
{
    if (playing_ || computing_)
        return;
    computing_ = true;
    cancel_ = false;
    SetDlgItemText(IDCANCEL, winui::LoadResourceString(IDS_SCRATCH_CANCEL).c_str());
    EnableControls(false, true);
    const auto backToIdle = [this] {
        computing_ = false;
        EnableControls(true, true);
        SetDlgItemText(IDCANCEL, winui::LoadResourceString(IDS_SCRATCH_CLOSE).c_str());
    };
    CWaitCursor wait;
    SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(IDS_SCRATCH_PREPARING).c_str());
    // A preview is of no use beside the whole selection.
    RemovePreviewFile();
    ScratchSelection selection(controller_, document_, start_, end_);
    const ScratchSelection::Result computed = selection.Compute(CurrentSettings(), this);
    if (computed == ScratchSelection::Result::Cancelled) {
        computing_ = false;
        EndDialog(IDCANCEL);
        return;
    }
    if (!Succeeded(static_cast<int>(computed)))
        return backToIdle();
    const std::string path = NewWorkFile();
    const ScratchSelection::Result written =
        path.empty() ? ScratchSelection::Result::CannotWrite : selection.WriteResult(path);
    if (!Succeeded(static_cast<int>(written)))
        return backToIdle();
    selection.Release();
    result_ = path;
    computing_ = false;
    EndDialog(IDOK);
}

void CFilterDlg::OnCancel()
{
    if (playing_)
        return;
    if (computing_) {
        cancel_ = true;
        return;
    }
    CQVTDialog::OnCancel();
}

void CFilterDlg::OnHelp()
{
    if (HWND frame = GetMainFrameHwnd())
        ::SendMessage(frame, WM_COMMAND, IDC_SCRATCH_HELP, 0);
}

void CFilterDlg::OnDestroy()
{
    player_.Stop();
    playing_ = false;
    if (ready_) {
        settings_.playTime = PlayTime();
        WriteScratchFilterSettings(settings_);
    }
    RemovePreviewFile();
    CQVTDialog::OnDestroy();
}

bool CFilterDlg::GoOn()
{
    winui::PumpPendingMessages();
    return !cancel_;
}

bool CFilterDlg::Stage(int stringId)
{
    SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(static_cast<UINT>(stringId)).c_str());
    return GoOn();
}

bool CFilterDlg::Advance(int percent)
{
    SendDlgItemMessage(IDC_SCRATCH_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent));
    return GoOn();
}

bool CFilterDlg::Pass(int channel, int pass, int passes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s : %d/%d", channel == 0 ? "Left/MONO Channel" : "Right Channel", pass, passes);
    SetDlgItemText(IDC_SCRATCH_PASS, text);
    return GoOn();
}
