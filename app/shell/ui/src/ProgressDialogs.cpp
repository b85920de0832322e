// The progress dialogs. Both pump waiting messages as they move, so the
// operation that drives them from the user-interface thread stays responsive.
#include "shellui/ProgressDialogs.h"
#include "shellui/CapacityText.h"

#include "resource_shell_dialogs.h"

#include "winui/Session.h"
#include "win32/timeapi.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Format(const char* format, auto... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string Clock(LONGLONG seconds)
{
    seconds = std::max<LONGLONG>(seconds, 0);
    return Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
}

} // namespace

int ProgressDialogPercent(int p, int low, int high)
{
    // An empty range has no percentage; it shows 0 rather than dividing by zero.
    if (high == low)
        return 0;
    int percent = static_cast<int>(static_cast<double>(p - low) / static_cast<double>(high - low) * 100.0);
    if (percent != 100)
        percent %= 100;
    return percent < 0 ? 100 : percent;
}

// ---- CProgressDlg ----

CProgressDlg::CProgressDlg(UINT captionId) : CDialog(IDD_PROGRESS), captionId_(captionId ? captionId : IDS_CONVERTING_AUDIO)
{
}

CProgressDlg::~CProgressDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CProgressDlg::Create(CWnd* pParent)
{
    CWnd* base = pParent ? pParent : AfxGetMainWnd();
    CWnd* owner = base && ::IsWindow(base->m_hWnd) ? base->GetTopLevelParent() : nullptr;
    if (owner && owner->IsWindowEnabled()) {
        owner->EnableWindow(FALSE);
        disabledOwner_ = owner->m_hWnd;
    }
    if (!CDialog::Create(IDD_PROGRESS, pParent)) {
        if (disabledOwner_)
            ::EnableWindow(disabledOwner_, TRUE);
        disabledOwner_ = nullptr;
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS_BAR));
    bar->SetRange32(low_, high_);
    bar->SetStep(step_);
    bar->SetPos(low_);
    SetWindowText(winui::LoadResourceString(captionId_).c_str());
    return TRUE;
}

BOOL CProgressDlg::DestroyWindow()
{
    if (disabledOwner_) {
        if (::IsWindow(disabledOwner_)) {
            ::EnableWindow(disabledOwner_, TRUE);
            ::SetForegroundWindow(disabledOwner_);
        }
        disabledOwner_ = nullptr;
    }
    return CDialog::DestroyWindow();
}

void CProgressDlg::SetRange(int low, int high)
{
    low_ = low;
    high_ = high;
    if (m_hWnd)
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS_BAR))->SetRange32(low, high);
}

int CProgressDlg::SetPos(int pos)
{
    winui::PumpPendingMessages();
    if (!m_hWnd)
        return 0;
    const int previous = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS_BAR))->SetPos(pos);
    ShowPercent(pos);
    return previous;
}

int CProgressDlg::OffsetPos(int difference)
{
    winui::PumpPendingMessages();
    if (!m_hWnd)
        return 0;
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS_BAR));
    const int previous = bar->OffsetPos(difference);
    ShowPercent(previous + difference);
    return previous;
}

void CProgressDlg::ShowPercent(int pos)
{
    const std::string text = Format("%d%c", ProgressDialogPercent(pos, low_, high_), '%');
    std::string shown;
    GetDlgItemText(IDC_PROGRESS_PERCENT, shown);
    if (shown != text)
        SetDlgItemText(IDC_PROGRESS_PERCENT, text.c_str());
}

// ---- CQVTWaitDlg ----

CQVTWaitDlg::CQVTWaitDlg(LPCSTR caption, LPCSTR text, CWnd* pParent, BOOL offerCancel)
    : CDialog(IDD_WAIT), offerCancel_(offerCancel)
{
    Open(caption ? caption : "", text ? text : "", pParent);
}

CQVTWaitDlg::CQVTWaitDlg(UINT captionId, UINT textId, CWnd* pParent, BOOL offerCancel)
    : CDialog(IDD_WAIT), offerCancel_(offerCancel)
{
    Open(winui::LoadResourceString(captionId), winui::LoadResourceString(textId), pParent);
}

CQVTWaitDlg::~CQVTWaitDlg()
{
    Close();
}

void CQVTWaitDlg::Open(const std::string& caption, const std::string& text, CWnd* pParent)
{
    cancelled = FALSE;
    if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
        main->EnableWindow(FALSE);
    if (!CDialog::Create(IDD_WAIT, pParent)) {
        if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
            main->EnableWindow(TRUE);
        return;
    }
    SetWindowText(caption.empty() ? "Working" : caption.c_str());
    SetDlgItemText(IDC_WAIT_TEXT, text.empty() ? "Click Cancel to cancel the operation" : text.c_str());
    ShowWindow(SW_SHOW);
    if (!offerCancel_)
        ShowCancel(SW_HIDE);
}

DWORD CQVTWaitDlg::Now() const
{
    return timeGetTime();
}

BOOL CQVTWaitDlg::SetPercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == lastPercent_ || !Exists())
        return FALSE;
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_WAIT_BAR))->SetPos(percent);
    SetDlgItemText(IDC_WAIT_PERCENT, (Format("% 3d ", percent) + "%").c_str());
    lastPercent_ = percent;
    return TRUE;
}

BOOL CQVTWaitDlg::SetPercentSafe(int percent)
{
    return Exists() ? SetPercent(percent) : FALSE;
}

BOOL CQVTWaitDlg::SetPercentAndPump(int percent)
{
    if (!Exists())
        return FALSE;
    const BOOL changed = SetPercent(percent);
    if (changed)
        winui::PumpPendingMessages();
    return changed;
}

void CQVTWaitDlg::SetPercentWithTime(int percent)
{
    if (!Exists())
        return;
    if (startMs_ == 0) {
        startMs_ = std::max<DWORD>(Now(), 1);
        startValue_ = percent;
        return;
    }
    if (!SetPercent(percent))
        return;
    const double risen = lastPercent_ - startValue_;
    if (risen <= 0)
        return;
    const DWORD perPoint = static_cast<DWORD>((Now() - startMs_) / risen);
    const LONGLONG remainingMs = static_cast<LONGLONG>(perPoint) * (100 - lastPercent_);
    const std::string text = Format("% 3d %%    ", lastPercent_) + winui::LoadResourceString(IDS_TIME_REMAINING) +
                             " " + Clock(remainingMs / 1000);
    SetDlgItemText(IDC_WAIT_PERCENT, text.c_str());
}

void CQVTWaitDlg::SetRange(int low, int high)
{
    range_ = high - low;
    if (Exists())
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_WAIT_BAR))->SetRange32(0, range_);
}

void CQVTWaitDlg::SetPosition64(LONGLONG position, LONGLONG total)
{
    // A total of 0 or less has no fraction to show.
    if (total <= 0 || !Exists())
        return;
    if (barStep_ == 0)
        barStep_ = total / std::max(range_, 1);
    if (textStep_ == 0)
        textStep_ = total / 100;
    if (position - lastBarPos_ <= barStep_)
        return;
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_WAIT_BAR))->SetPos(static_cast<int>(position * range_ / total));
    lastBarPos_ = position;
    if (position - lastTextPos_ > textStep_) {
        SetDlgItemText(IDC_WAIT_PERCENT, (Format("% 3d ", static_cast<int>(position * 100 / total)) + "%").c_str());
        lastTextPos_ = position;
    }
    winui::PumpPendingMessages();
}

void CQVTWaitDlg::SetProgressWithRemaining(LONGLONG amount, LONGLONG position, LONGLONG total)
{
    if (!Exists())
        return;
    amount = std::max<LONGLONG>(amount, 0);
    if (amount == lastAmount_ && position == lastPosition_)
        return;
    const double percent =
        total > 0 ? std::clamp(static_cast<double>(position) / static_cast<double>(total) * 100.0, 0.0, 100.0) : 0.0;
    static_cast<CProgressCtrl*>(GetDlgItem(IDC_WAIT_BAR))->SetPos(static_cast<int>(percent));
    std::string remaining = "--:--:--";
    if (startMs_ == 0) {
        startMs_ = std::max<DWORD>(Now(), 1);
        startValue_ = static_cast<double>(position);
    } else if (position > static_cast<LONGLONG>(startValue_)) {
        const double elapsed = Now() - startMs_;
        remaining = Clock(static_cast<LONGLONG>(elapsed * static_cast<double>(total - position) /
                                                (static_cast<double>(position) - startValue_) / 1000.0));
    }
    const std::string text = Format("%.2f%% (", percent) + FormatCapacityText(amount, FALSE) + ") " +
                             winui::LoadResourceString(IDS_TIME_REMAINING) + " " + remaining;
    SetDlgItemText(IDC_WAIT_PERCENT, text.c_str());
    lastAmount_ = amount;
    lastPosition_ = position;
}

void CQVTWaitDlg::ShowCancel(int nCmdShow)
{
    if (CWnd* cancel = Exists() ? GetDlgItem(IDCANCEL) : nullptr)
        cancel->ShowWindow(nCmdShow);
}

void CQVTWaitDlg::OnCancel()
{
    cancelled = TRUE;
    Close();
}

void CQVTWaitDlg::Close()
{
    if (!Exists())
        return;
    if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
        main->EnableWindow(TRUE);
    DestroyWindow();
}
