#include "dialogs/GainDialogs.h"

#include "dialogs/LevelConversions.h"
#include "editor/DocumentRangeReader.h"
#include "resource_editing_dialogs.h"
#include "winui/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Kept for the run, not saved.
double g_lastGainDb = 0.0;

constexpr LevelLimits kGainLimits{-20.0, 20.0, 1000.0, 10000, true, IDS_GAIN_RANGE};

} // namespace

double PeakScanResult::Peak() const
{
    return std::max(maximum / 32767.0, minimum * (-1.0 / 32768.0));
}

BEGIN_MESSAGE_MAP(CQVTChangeGainDialog, CQVTLevelDialog)
ON_BN_CLICKED(IDC_GAIN_DETECT, &CQVTChangeGainDialog::OnDetect)
END_MESSAGE_MAP()

CQVTChangeGainDialog::CQVTChangeGainDialog(double* result, const PeakScanRange& range, CWnd* parent)
    : CQVTLevelDialog(IDD_CHANGE_GAIN, parent, result, &g_lastGainDb, kGainLimits), range_(range)
{
}

BOOL CQVTChangeGainDialog::OnInitDialog()
{
    CQVTLevelDialog::OnInitDialog();
    SendDlgItemMessage(IDC_GAIN_PROGRESS, PBM_SETRANGE32, 0, 1000);
    ShowDetecting(false);
    return TRUE;
}

void CQVTChangeGainDialog::ShowDetecting(bool detecting)
{
    SetDlgItemText(IDC_GAIN_DETECT, winui::LoadResourceString(detecting ? IDS_GAIN_DETECT_CANCEL : IDS_GAIN_DETECT).c_str());
    if (CWnd* bar = GetDlgItem(IDC_GAIN_PROGRESS))
        bar->ShowWindow(detecting ? SW_SHOW : SW_HIDE);
}

void CQVTChangeGainDialog::SetProgress(double percent)
{
    if (!::IsWindow(m_hWnd))
        return;
    SendDlgItemMessage(IDC_GAIN_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(std::clamp(percent, 0.0, 100.0) * 10.0));
}

void CQVTChangeGainDialog::OnDetect()
{
    if (detecting_) {
        cancelRequested_ = true;
        return;
    }
    detecting_ = true;
    ShowDetecting(true);
    winui::PumpPendingMessages();
    PeakScanResult scan;
    const std::int64_t length = range_.end - range_.start;
    DocumentRangeReader reader(range_.document, range_.start, range_.end);
    if (length > 0 && reader.Open()) {
        // A hundred steps of progress, then what is left.
        const std::int64_t chunk = length / 100;
        std::vector<std::int16_t> left, right;
        std::int64_t read = 0;
        bool stopped = false;
        while (read < length && !stopped) {
            const std::int64_t want = chunk > 0 && read < chunk * 100 ? chunk : length - read;
            left.resize(static_cast<std::size_t>(want));
            right.resize(static_cast<std::size_t>(want));
            std::int64_t got = 0;
            while (got < want) {
                int lmax = 0, lmin = 0, rmax = 0, rmin = 0;
                const std::int64_t n = reader.ReadFrames(want - got, left.data(), &lmax, &lmin, right.data(), &rmax,
                                                         &rmin);
                if (n <= 0)
                    break;
                got += n;
                int max = lmax, min = lmin;
                if (range_.channel == 3) {
                    max = std::max(lmax, rmax);
                    min = std::min(lmin, rmin);
                } else if (range_.channel == 2) {
                    max = rmax;
                    min = rmin;
                }
                scan.maximum = std::max(scan.maximum, max);
                scan.minimum = std::min(scan.minimum, min);
            }
            if (got < want)
                break;
            read += got;
            SetProgress(static_cast<double>(read) / static_cast<double>(length) * 100.0);
            winui::PumpPendingMessages();
            stopped = cancelRequested_;
        }
        scan.complete = !stopped && read == length && !reader.HasSourceError();
        if (scan.complete)
            SetProgress(100.0);
    }
    reader.Close();
    detecting_ = false;
    if (::IsWindow(m_hWnd))
        ShowDetecting(false);
    cancelRequested_ = false;
    if (scan.complete) {
        scan_ = scan;
        const double peak = scan.Peak();
        std::string text;
        if (peak > 0.0) {
            // The peak is told in the ruler's decibels, the percent in this dialog's.
            const double db = 20.0 * std::log10(peak);
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, winui::LoadResourceString(IDS_GAIN_PEAK_LEVEL).c_str(), db,
                          DecibelsToPercent(db));
            text = buffer;
        } else {
            text = winui::LoadResourceString(IDS_GAIN_PEAK_SILENT);
        }
        SetDlgItemText(IDC_GAIN_PEAK, text.c_str());
    }
    if (closeAfterScan_)
        EndDialog(IDCANCEL);
}

void CQVTChangeGainDialog::OnCancel()
{
    if (detecting_) {
        cancelRequested_ = true;
        closeAfterScan_ = true;
        return;
    }
    CQVTLevelDialog::OnCancel();
}
