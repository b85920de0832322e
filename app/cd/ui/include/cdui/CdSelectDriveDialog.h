// "Set the CD-R drive": one drive out of several, and whether the same
// drive is to be taken next time.
#pragma once

#include "shellui/DialogBases.h"

#include <string>
#include <vector>

class CQVTCdrSelectDrvDlg : public CQVTDialog {
public:
    // forSource: choosing a drive to read from rather than a recorder.
    CQVTCdrSelectDrvDlg(int forSource, CWnd* parent);

    // Filled by the caller, one entry per drive.
    std::vector<unsigned> driveIndices;
    std::vector<std::string> driveNames;
    int hideSameDriveBox = 0;
    // After Select: the engine's index and the text of the chosen drive.
    int chosenIndex = 0;
    std::string chosenName;
    int useSameDrive = 0;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSelect();
    DECLARE_MESSAGE_MAP()

private:
    int forSource_;
};
