// The Insert Silence dialog: where, on which channels and how long.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>

struct SilenceRequest {
    std::int64_t frames = 0;
    int place = 0;   // 0 cursor, 1 end, 2 division markers, 3 all markers
    int channel = 2; // 0 left, 1 right, 2 both (stereo only)
};

class CQVTWaveInsertEndBlunkDialog : public CQVTDialog {
public:
    CQVTWaveInsertEndBlunkDialog(CWnd* parent, SilenceRequest* request, std::uint32_t rate, int channels,
                                 bool divisionMarkers, bool anyMarkers);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPlaceClicked(UINT id);
    afx_msg void OnSecondsChanged();
    DECLARE_MESSAGE_MAP()

private:
    int SpinPosition(int spin, BOOL* error) const;
    void EnableChannels();

    SilenceRequest* request_;
    std::uint32_t rate_;
    int channels_;
    bool divisionMarkers_;
    bool anyMarkers_;
    bool ready_ = false;
};
