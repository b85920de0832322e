// The ACID Property dialog: loop type, time signature, root note, beats,
// tempo and the first down beat of a document's loop information.
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>
#include <string>

// A time signature typed as "n/d": true with both numbers when each is 1 to
// 16, the range the packed meter byte holds.
bool ParseAcidBeat(const std::string& text, int* numerator, int* denominator);

class CQVTACIDPropertyDialog : public CQVTDialog {
public:
    explicit CQVTACIDPropertyDialog(CWnd* parent);

    // Filled before DoModal, read after IDOK. Type 1 one-shot, 2 loop, 3 beat-mapped.
    int type = 1;
    std::uint16_t rootNote = 0;
    int beats = 4;
    int downBeatOffset = 0;
    int numerator = 4;
    int denominator = 4;
    double tempo = 120.0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateTypeControls();
    int SelectedType() const;
};
