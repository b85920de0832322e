// The editor's Gain and Normalize dialogs. Gain also finds the peak of the
// selection on request.
#pragma once

#include "dialogs/LevelDialog.h"

#include <cstdint>

class WaveDocument;

// The range and channels a peak scan reads: channel 1 left, 2 right, 3 both.
struct PeakScanRange {
    const WaveDocument* document = nullptr;
    std::int64_t start = 0;
    std::int64_t end = 0;
    int channel = 3;
};

struct PeakScanResult {
    bool complete = false; // false when cancelled or unreadable
    int maximum = 0;       // 16-bit scale
    int minimum = 0;
    // The larger of maximum / 32767 and -minimum / 32768; 0 for silence.
    double Peak() const;
};

class CQVTChangeGainDialog : public CQVTLevelDialog {
public:
    // After IDOK result holds the gain in percent (-20 .. +20 dB).
    CQVTChangeGainDialog(double* result, const PeakScanRange& range, CWnd* parent);

    // The last scan's outcome (incomplete before one).
    const PeakScanResult& LastScan() const { return scan_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnDetect();
    DECLARE_MESSAGE_MAP()

private:
    void ShowDetecting(bool detecting);
    void SetProgress(double percent);

    PeakScanRange range_;
    PeakScanResult scan_;
    bool detecting_ = false;
    bool cancelRequested_ = false;
    bool closeAfterScan_ = false;
};

class CQVTNormalizeDialog : public CQVTLevelDialog {
public:
    // After IDOK result holds the target peak in percent of full scale (-20 .. 0 dB).
    // A batch step's dialog reads CurrentDecibels instead.
    CQVTNormalizeDialog(CWnd* parent, double* result, bool batch = false);
    void SetPeakDecibels(double db) { PresetDecibels(db); }

protected:
    BOOL OnInitDialog() override;

private:
    bool batch_;
};

// The gain of a batch step, with its own last-used value.
class CQVTChangeGainBatchDialog : public CQVTLevelDialog {
public:
    CQVTChangeGainBatchDialog(double* result, CWnd* parent);
    void SetGainDecibels(double db) { PresetDecibels(db); }
};
