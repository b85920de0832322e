// "Tap Tempo": the user taps in time with the music and reads the tempo.
#pragma once

#include "shellui/DialogBases.h"

inline constexpr UINT kWaveEditorPlayCommand = 32933;

class CTapDialog : public CQVTDialog {
public:
    // The tempo stays currentTempo until two taps measured an interval.
    explicit CTapDialog(CWnd* pParent, double currentTempo = 0.0);

    // Beats per minute: the mean of the tempos of the single intervals.
    double GetAverageTempo() const { return average_; }
    DWORD GetIntervalCount() const { return intervals_; }
    // One tap at the multimedia time t (milliseconds).
    void Tap(DWORD t);

protected:
    afx_msg void OnTap();
    afx_msg void OnPlayback();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    DWORD previous_ = 0xFFFFFFFF;
    DWORD intervals_ = 0;
    double average_;
};
