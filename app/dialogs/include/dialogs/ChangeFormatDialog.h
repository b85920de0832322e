// The Change Audio Format dialog: bit depth, channels and sample rate, and
// the sample-rate list it shares with the new-file format.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>

// The list's position of a rate; a rate not listed takes 44100's.
int SampleRateListPosition(std::uint32_t rate);
// The rate at a position; 44100 for none.
std::uint32_t SampleRateAt(int position);
// Fills a drop-down list with the rates and selects the rate's position.
void FillSampleRateList(CWnd* dialog, int comboId, std::uint32_t rate);

class CQVTWaveChangeFormattDialog : public CQVTDialog {
public:
    // A batch step's dialog says OK where the editor's applies.
    explicit CQVTWaveChangeFormattDialog(CWnd* parent, bool batch = false);

    // Set before DoModal, read after IDOK.
    std::uint16_t bitsPerSample = 16;
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 44100;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool batch_;
};
