// The song open dialog: a file dialog with the sampling rate the song is
// rendered at, written back to the caller as soon as it is clicked.
#pragma once

#include "shellui/FileDialogs.h"

class CQVTMidiOpenDialog : public CQVTFileDialog {
public:
    CQVTMidiOpenDialog(LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent);

    // 0 for 11025 Hz, 1 for 22050 Hz, 2 for 44100 Hz; set before DoModal.
    int* rateChoice = nullptr;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnRateClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    int rate_ = 0;
};
