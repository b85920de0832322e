// "Select Range": a start and an end position for the envelope editor's
// range selection, each typed in minutes, seconds and milliseconds or in
// samples; the two forms of a position follow each other.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>

class CEnvelopeSelectRangeDlg : public CQVTDialog {
public:
    // A position of -1 is taken as 0. On OK the variables hold the chosen
    // frames, or -1 and -1 when no range was chosen.
    CEnvelopeSelectRangeDlg(CWnd* parent, std::int64_t* start, std::int64_t* end, std::int64_t length,
                            std::uint32_t rate);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Group {
        UINT minutesId, minutesSpin, secondsId, secondsSpin, msId, msSpin, samplesId;
        std::int64_t frames = 0;
        int minutes = 0, seconds = 0, ms = 0;
    };
    void ShowTime(Group& g, std::int64_t milliseconds);
    void ShowSamples(Group& g);
    void OnMinutes(Group& g);
    void OnSeconds(Group& g);
    void OnMilliseconds(Group& g);
    void OnSamples(Group& g);
    std::int64_t ReadInt64(UINT id, int maxChars) const;
    // The up-down's position; error set when its buddy holds no number in range.
    int SpinPos(UINT spinId, BOOL* error) const;

    std::int64_t* start_;
    std::int64_t* end_;
    std::int64_t length_;
    std::uint32_t rate_;
    Group groups_[2];
    bool ready_ = false; // every time control exists and shows its value
};
