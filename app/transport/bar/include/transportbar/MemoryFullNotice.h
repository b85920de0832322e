// The notice that a recording's waveform buffer filled the memory: modeless,
// without a parent, and gone with its OK.
#pragma once

#include "shellui/DialogBases.h"

class CQVTMessageDialog : public CQVTDialog {
public:
    CQVTMessageDialog();
    // Created, centred and shown; the window owns the object. Null when the
    // window could not be made.
    static CQVTMessageDialog* ShowMemoryFull();

protected:
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
};
